// The window commands, driven from outside through window messages only:
// the two Add dialogs, double-click selection and Delete, Tab in the main
// window, the worked example built through the window, and BUILD's folders.
#include "driver_commands.hpp"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "driver_support.hpp"

#ifndef QUORVEX_FIXTURES
#error "QUORVEX_FIXTURES names the folder of the expected class files"
#endif

namespace quorvex::driver {
namespace {

// Main window
constexpr int kClassName = 6001, kParentName = 6051, kSavePath = 6002, kStatus = 7004;
constexpr int kMethodList = 7001, kVariableList = 7002;
constexpr int kBuild = 8001, kAddMethod = 8002, kAddVariable = 8003, kQuit = 8005, kDelete = 8007;
// Add Method
constexpr int kMethodName = 6011, kProtoList = 6012, kDescription = 6013;
constexpr int kDwordButton = 8011, kWordButton = 8012, kByteButton = 8013, kMethodOk = 8014, kMethodCancel = 8015;
// Add Variable
constexpr int kVariableName = 6021, kInitialValue = 6022;
constexpr int kDwordRadio = 7031, kWordRadio = 7032, kByteRadio = 7033, kGetBox = 7034, kSetBox = 7035;
constexpr int kVariableOk = 8019, kVariableCancel = 8020;

// The fields are compared with these texts byte for byte, so the leading blanks count. The dialogs
// write them into the field itself, where they stand as its text until something replaces them.
constexpr char kMethodWarning[] = "    [ YOU MUST PROVIDE A METHOD NAME! ]";
constexpr char kNameWarning[] = "  [ YOU MUST ENTER A VARIABLE NAME ]";
constexpr char kValueWarning[] = "  [ YOU MUST ENTER AN INITIAL VALUE ]";
constexpr char kDeleteWarning[] = "[ Entry Not Valid, Reselect Data To Remove ]";
// Labels of the trace lines that carry a record's address: the GHeap one is written when an
// accessor's record is made, the DHeap one when Delete frees a record. Line puts the address and
// the line end behind them.
constexpr char kGHeap[] = "GHeap>:  ";
constexpr char kDHeap[] = "DHeap>:  ";

// unsigned long has 32 bits on Windows, so the upper half of a 64-bit LRESULT is dropped. 0x12AB0
// gives "00012AB0H": eight digits and the H, nine characters that fit the buffer with their
// terminator.
std::string Hex(LRESULT value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lXH", static_cast<unsigned long>(value));
    return text;
}

// With one of the nine-character heap labels a line has 9 + 9 + 2 = 20 bytes, which is where the
// 20, 40 and 60 that callers give to OutputSince come from.
std::string Line(const std::string& label, LRESULT value) { return label + Hex(value) + "\r\n"; }

// Changes ASCII letters only, which is enough for the warnings: retyped in lower case, they show
// whether a dialog compares them without regard to case.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Shows a list in a check's message; an empty list gives "[]".
std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
    return "[" + out + "]";
}

// LB_GETTEXT across processes answers in UTF-16; every text here is ASCII.
std::vector<std::string> ListTexts(HWND list) {
    // A list box that does not answer gives no texts: the count is then 0 or LB_ERR, which is -1,
    // and the loop does not run.
    std::vector<std::string> texts;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        wchar_t text[512] = {};
        const LRESULT length = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        std::string narrow;
        // The cast keeps the low byte of each UTF-16 unit. The limit of 511 keeps the copy within
        // the buffer, and LB_ERR as a length leaves the text empty.
        for (LRESULT i = 0; i < length && i < 511; ++i) narrow += static_cast<char>(text[i]);
        texts.push_back(narrow);
    }
    return texts;
}

// The record address that the entry carries.
LRESULT ItemData(HWND list, int index) { return SendMessageA(list, LB_GETITEMDATA, index, 0); }

// Gives the first entry that matches, case included, or -1. A -1 passed on to DoubleClick clears
// the list's selection, since LB_SETCURSEL takes it to mean no entry.
int IndexOf(const std::vector<std::string>& texts, const std::string& text) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int>(i);
    return -1;
}

// Reads the list anew on each call: the lists are sorted, so an add or a delete shifts positions,
// and an index kept from before may name another entry.
int IndexOf(HWND list, const std::string& text) { return IndexOf(ListTexts(list), text); }

// Binary mode keeps the line ends as they are, for the byte comparisons with the fixtures. A file
// that cannot be opened gives the empty string; callers read that as "nothing was written" and so
// make sure that a fixture's text is not empty before they compare it.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder beside the driver's screenshots, as a Windows path.
std::string OutputFolder(const std::string& name) {
    // The folder lies in the current directory. The result of CreateDirectoryA is not looked at,
    // so a folder left by an earlier run is used again with the files in it; a check that needs a
    // file absent deletes it first.
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    const std::string folder = std::string(current) + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// A Quorvex.exe of its own and its main window once the splash has gone.
class Session {
public:
    // app_ is made from the program before the body runs. The wait ends when the main window is
    // visible and no splash is. Until then main_ stays null and Ready gives false, which also
    // holds when the program did not start or 20 seconds went by, so callers ask Ready before they
    // use the window.
    Session(Checks& checks, const std::string& program, const std::string& what) : checks_(checks), app_(program) {
        std::printf("# %s\n", what.c_str());
        if (!checks.Expect(app_.Started(), "Quorvex.exe starts")) return;
        // The unsigned subtraction keeps the elapsed time right even when GetTickCount wraps round
        // to 0 between the two readings.
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(10)) {
            const HWND main = FindProcessWindow(app_.Id(), "QUORVEX");
            const HWND splash = FindProcessWindow(app_.Id(), "Splash_Class");
            // Taken once, at the first sight of the splash: right is 0 only while no rectangle was
            // read. It has to be kept, because the splash is hidden or gone by the time the main
            // window counts as ready.
            if (splash && IsWindowVisible(splash) && splashRect_.right == 0) GetWindowRect(splash, &splashRect_);
            if (main && IsWindowVisible(main) && !(splash && IsWindowVisible(splash))) {
                main_ = main;
                break;
            }
        }
        checks.Expect(main_ != nullptr, "the main window appears");
    }
    // Where the splash stood while it was up.
    RECT SplashRect() const { return splashRect_; }

    // A menu command through its file dialogs and boxes: see ThroughFileDialogs.
    std::vector<std::string> ThroughFiles(WPARAM command, const std::vector<std::string>& paths,
                                          const std::function<int(HWND)>& answer = {}) {
        return ThroughFileDialogs(app_.Id(), main_, command, paths, answer);
    }
    // One Session owns one running program; a copy would stand for the same process twice.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Ready() const { return main_ != nullptr; }
    HWND Main() const { return main_; }
    HWND Item(int id) const { return GetDlgItem(main_, id); }
    AppProcess& App() { return app_; }
    Checks& Check() { return checks_; }

    std::string Status() const { return TextOf(Item(kStatus)); }
    std::vector<std::string> Methods() const { return ListTexts(Item(kMethodList)); }
    std::vector<std::string> Variables() const { return ListTexts(Item(kVariableList)); }

    // The control with the keyboard focus in the program's thread.
    HWND Focus() const {
        // The focus belongs to the input state of the program's own thread, and GetFocus would
        // answer for the driver's thread only. cbSize has to be set before the call; if the call
        // fails, the zeroed structure gives a null handle.
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &thread);
        return thread.hwndFocus;
    }
    // Posted messages and closing dialogs move the focus a little later, so this polls for up to
    // three seconds instead of looking once.
    bool WaitForFocus(HWND control) const {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(10))
            if (Focus() == control) return true;
        return false;
    }

    // The trace written since the mark, once it holds at least `expected`
    // bytes or a moment has passed.
    std::size_t Mark() const { return app_.Output().size(); }
    std::string OutputSince(std::size_t mark, std::size_t expected = 0) const {
        // The wait is for the length of the whole trace, hence mark + expected. The pause after it
        // gives lines that should not be there time to arrive, so a check that expects an empty
        // text or a fixed number of lines can fail on extra ones.
        app_.WaitForOutput(mark + expected, 3000);
        Sleep(100);
        return app_.Output().substr(mark);
    }

    // Posted: the dialog's modal loop runs inside the command.
    HWND OpenDialog(int button, const char* caption) {
        PostMessageA(Item(button), BM_CLICK, 0, 0);
        return WaitForDialog(caption);
    }
    HWND WaitForDialog(const char* caption) const {
        // Gives null after ten seconds without a visible dialog of that caption, so callers test
        // the handle before they fill in fields.
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(10)) {
            const HWND dialog = FindProcessDialog(app_.Id(), caption);
            if (dialog && IsWindowVisible(dialog)) return dialog;
        }
        return nullptr;
    }
    // The dialog goes before its command has added the record; a message
    // sent to the main window is taken only once the command has returned.
    bool WaitGone(HWND dialog) const {
        // An enabled main window shows that the modal state has ended. A null dialog counts as
        // gone, since IsWindow is false for it, and then only the main window is waited for; some
        // callers come here with the null of a dialog that never opened. False means that five
        // seconds went by or that the window did not answer.
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(10)) {
            if (IsWindow(dialog) || !IsWindowEnabled(main_)) continue;
            DWORD_PTR ignored = 0;
            return SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored) != 0;
        }
        return false;
    }
    // Still up a moment later, with the main window still disabled.
    bool StaysOpen(HWND dialog) const {
        // A dialog that is about to end gets 300 milliseconds to do so; without the pause a check
        // could find it still there and pass too early.
        Sleep(300);
        return IsWindow(dialog) && IsWindowVisible(dialog) && !IsWindowEnabled(main_);
    }

    // Enters a method as a user does, with the PROTO list as text, such as ", :DWORD, :DWORD".
    // False means that the dialog did not open or did not close; after a refused name it stays
    // open and keeps the main window disabled.
    bool AddMethod(const std::string& name, const std::string& proto, const std::string& description) {
        const HWND dialog = OpenDialog(kAddMethod, "Add Method");
        if (!dialog) return false;
        SetTextOf(GetDlgItem(dialog, kMethodName), name);
        SetTextOf(GetDlgItem(dialog, kProtoList), proto);
        SetTextOf(GetDlgItem(dialog, kDescription), description);
        Click(dialog, kMethodOk);
        return WaitGone(dialog);
    }

    // typeRadio 0 leaves the type as the dialog opens with it.
    bool AddVariable(const std::string& name, int typeRadio, const std::string& value, bool get, bool set) {
        const HWND dialog = OpenDialog(kAddVariable, "Add Variable");
        if (!dialog) return false;
        SetTextOf(GetDlgItem(dialog, kVariableName), name);
        if (typeRadio) Click(dialog, typeRadio);
        SetTextOf(GetDlgItem(dialog, kInitialValue), value);
        // A click toggles a check box, so these two lines set the boxes only because the dialog
        // opens with both clear, which CheckAddVariableDialog verifies.
        if (get) Click(dialog, kGetBox);
        if (set) Click(dialog, kSetBox);
        Click(dialog, kVariableOk);
        return WaitGone(dialog);
    }

    // A click whose handler returns can be sent.
    static void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

    // LB_SETCURSEL changes the highlight without telling the parent, so the window learns of the
    // entry only from the LBN_DBLCLK that is sent here in the list's name. ClickEntry is the one
    // to use where LBN_SELCHANGE matters.
    void DoubleClick(int listId, int index) {
        const HWND list = Item(listId);
        SendMessageA(list, LB_SETCURSEL, index, 0);
        SendMessageA(main_, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    }
    void Delete() { SendMessageA(Item(kDelete), BM_CLICK, 0, 0); }

    // BUILD into the folder; gives the file's bytes.
    std::string Build(const std::string& folder, const std::string& className) {
        const std::string path = folder + "\\" + className + ".asm";
        // The old file is deleted first, so bytes read afterwards come from this BUILD, and an
        // empty result means that it wrote nothing. BuildAnswering leaves an older file in place,
        // for the checks that build over hand edits.
        DeleteFileA(path.c_str());
        SetTextOf(Item(kClassName), className);
        SetTextOf(Item(kSavePath), folder);
        // Some classes built here have warnings: Yes writes them as they are.
        SendAnswering(app_.Id(), Item(kBuild), BM_CLICK, 0, 0, [](HWND) { return IDYES; });
        return ReadBytes(path);
    }

    void SaveScreenshot(HWND window, const char* path) const {
        Sleep(300);  // let it finish painting
        RECT rect{};
        GetWindowRect(window, &rect);
        // Takes what the screen shows inside the window's rectangle, so the window has to be in
        // front for a useful picture.
        CaptureScreen(rect).SaveBmp(path);
    }

    // QUIT, then the whole trace once the process has ended.
    std::string Quit() {
        // A start value other than 0, so that it cannot pass for a successful end by itself. IDNO
        // lets the window close without saving when it asks about unsaved work. main_ is cleared
        // afterwards, which makes Ready false, as the handle no longer names a window of this
        // session.
        DWORD exitCode = 12345;
        CloseAnswering(app_, Item(kQuit), BM_CLICK, 0, IDNO, exitCode);
        checks_.Expect(exitCode == 0, "QUIT ends the process with exit code 0");
        main_ = nullptr;
        return app_.Output();
    }

private:
    // Held by reference: the Checks has to outlive the session.
    Checks& checks_;
    AppProcess app_;
    HWND main_ = nullptr;
    RECT splashRect_{};
};

// How a dialog is left without OK. The first four end it like CANCLE; Esc
// and Enter, which the dialog manager turns into commands 2 and 1, do
// nothing.
enum class Leave { Cancel, CloseBox, AltF4, Close, Esc, Enter };

// closes is the outcome that CheckLeavingWithoutOk expects: true if the dialog must end, false if
// it must stay open with its fields untouched.
struct LeaveWay {
    Leave way;
    const char* name;
    bool closes;
};

constexpr LeaveWay kLeaveWays[] = {
    {Leave::Cancel, "CANCLE", true},     {Leave::CloseBox, "the close box", true},
    {Leave::AltF4, "Alt+F4", true},      {Leave::Close, "WM_CLOSE", true},
    {Leave::Esc, "Esc", false},          {Leave::Enter, "Enter", false},
};

// The keys are posted to a field rather than sent, so that they pass through the dialog's message
// loop, where the dialog manager looks at them. A sent key would go straight to the field's own
// procedure and prove nothing about Esc, Enter or Alt+F4.
void LeaveDialog(HWND dialog, Leave way, int cancelId, int fieldId) {
    const HWND field = GetDlgItem(dialog, fieldId);
    switch (way) {
    case Leave::Cancel: Session::Click(dialog, cancelId); break;
    case Leave::CloseBox: PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    // Alt held: the context bit, with F4's scan code.
    case Leave::AltF4: PostMessageA(field, WM_SYSKEYDOWN, VK_F4, (1 << 29) | (0x3E << 16) | 1); break;
    case Leave::Close: PostMessageA(dialog, WM_CLOSE, 0, 0); break;
    // Bits 16 to 23 of the lParam hold the scan code and the low word holds the repeat count: Esc
    // gives 0x00010001, and Enter below gives 0x001C0001.
    case Leave::Esc: PostMessageA(field, WM_KEYDOWN, VK_ESCAPE, (0x01 << 16) | 1); break;
    case Leave::Enter: PostMessageA(field, WM_KEYDOWN, VK_RETURN, (0x1C << 16) | 1); break;
    }
}

// Every way out but OK, after the dialog was filled in: the list stays as
// it was, no trace is written and the focus is back on the button.
void CheckLeavingWithoutOk(Session& s, int button, const char* caption, int nameField, int cancelId,
                           int listId, int typeButton) {
    Checks& checks = s.Check();
    for (const LeaveWay& way : kLeaveWays) {
        // The list and the mark are taken before the dialog opens, so that anything added by the
        // opening, the filling or the leaving would show.
        const std::vector<std::string> before = ListTexts(s.Item(listId));
        const std::size_t mark = s.Mark();
        const HWND dialog = s.OpenDialog(button, caption);
        if (!checks.Expect(dialog != nullptr, std::string(caption) + " opens for " + way.name)) return;
        SetTextOf(GetDlgItem(dialog, nameField), "Filled");
        // Each dialog has only one of these two fields. GetDlgItem gives null for the other, which
        // lets one loop fill both dialogs.
        for (const int id : {kInitialValue, kDescription})
            if (const HWND other = GetDlgItem(dialog, id)) SetTextOf(other, "1");
        Session::Click(dialog, typeButton);
        LeaveDialog(dialog, way.way, cancelId, nameField);
        if (way.closes) {
            checks.Expect(s.WaitGone(dialog), std::string(way.name) + " ends the " + caption + " dialog");
        } else {
            checks.Expect(s.StaysOpen(dialog) && TextOf(GetDlgItem(dialog, nameField)) == "Filled",
                          std::string(way.name) + " leaves the " + caption + " dialog open and unchanged");
            // Esc and Enter have left the dialog up. CANCLE ends it here, or the main window would
            // stay disabled and the next way could not open its dialog.
            Session::Click(dialog, cancelId);
            s.WaitGone(dialog);
        }
        const std::vector<std::string> after = ListTexts(s.Item(listId));
        checks.Expect(after == before, std::string(way.name) + ": the list is unchanged " + Joined(after));
        checks.ExpectText(s.OutputSince(mark), "", std::string(way.name) + ": no trace");
        checks.Expect(s.WaitForFocus(s.Item(button)),
                      std::string(way.name) + ": the focus is back on \"" + caption + "\"");
    }
}

void CheckTab(Session& s) {
    Checks& checks = s.Check();
    const HWND className = s.Item(kClassName);
    const HWND parentName = s.Item(kParentName);
    // This holds only in a fresh session, before anything else moves the focus. The steps below
    // start from this field, hence the early return.
    if (!checks.Expect(s.WaitForFocus(className), "the class name field has the focus at start")) return;
    SetTextOf(parentName, "Shape");
    PostMessageA(className, WM_KEYDOWN, VK_TAB, (0x0F << 16) | 1);
    checks.Expect(s.WaitForFocus(parentName), "Tab in the class name field moves the focus to the parent field");
    // EM_GETSEL packs the start of the selection into the low word and its end into the high word;
    // the five letters of "Shape" give 0 and 5.
    checks.Expect(SendMessageA(parentName, EM_GETSEL, 0, 0) == MAKELONG(0, 5), "and selects its text");
    // IsDialogMessageA reads Shift from the thread's key state, which
    // posted keys do not change: Shift+Tab is sent as the WM_NEXTDLGCTL with
    // wParam 1 that IsDialogMessageA sends for it.
    PostMessageA(s.Main(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(s.Item(kAddMethod)), TRUE);
    checks.Expect(s.WaitForFocus(s.Item(kAddMethod)), "WM_NEXTDLGCTL with a control's handle gives it the focus");
    // With lParam 0 the wParam is a direction, and 1 means the previous control; with lParam TRUE,
    // as above, it is the handle of the control to focus.
    PostMessageA(s.Main(), WM_NEXTDLGCTL, 1, 0);
    checks.Expect(s.WaitForFocus(parentName), "Shift+Tab from \"Add Method\" moves the focus to the parent field");
    PostMessageA(s.Main(), WM_NEXTDLGCTL, 1, 0);
    checks.Expect(s.WaitForFocus(className), "and Shift+Tab again back to the class name field");
    PostMessageA(s.Main(), WM_NEXTDLGCTL, 1, 0);
    checks.Expect(s.WaitForFocus(s.Item(kDelete)), "and on from the first tab stop round to the last, \"Delete\"");
}

// One press of a type button on a PROTO list that already has some length: entry is the text that
// the button adds, and appended says whether it is expected to fit.
struct OverflowCase {
    std::size_t length;
    int button;
    const char* entry;
    bool appended;
};

// Goes through the refusals, the type buttons and the cuts in one session whose lists start empty.
// The mark is set before the first dialog, so the last check can say that these steps traced
// nothing but BUILD's method count.
void CheckAddMethodDialog(Session& s, const std::string& folder) {
    Checks& checks = s.Check();
    const std::size_t mark = s.Mark();
    HWND dialog = s.OpenDialog(kAddMethod, "Add Method");
    if (!checks.Expect(dialog != nullptr, "\"Add Method\" opens the Add Method dialog")) return;
    checks.Expect(!IsWindowEnabled(s.Main()), "the main window is disabled meanwhile");
    const HWND name = GetDlgItem(dialog, kMethodName);
    const HWND proto = GetDlgItem(dialog, kProtoList);

    Session::Click(dialog, kMethodOk);
    checks.ExpectText(TextOf(name), kMethodWarning, "OK with an empty name writes the warning into the name field");
    checks.Expect(s.StaysOpen(dialog), "and the dialog stays open");
    // The warning now stands in the field as if it were a name; a dialog that looked only for an
    // empty field would accept it and add a method of that name.
    Session::Click(dialog, kMethodOk);
    checks.Expect(s.StaysOpen(dialog) && TextOf(name) == kMethodWarning, "OK again on the warning changes nothing");
    // The comparison with the warning takes no account of case, and what is written back is the
    // text in capitals.
    SetTextOf(name, Lower(kMethodWarning));
    Session::Click(dialog, kMethodOk);
    checks.Expect(s.StaysOpen(dialog) && TextOf(name) == kMethodWarning,
                  "OK on the warning retyped in lower case is refused with the warning");

    // The presses build on each other: list is the whole field after the press, not what the one
    // button added.
    const struct {
        int button;
        const char* list;
    } presses[] = {{kDwordButton, ", :DWORD"}, {kWordButton, ", :DWORD, :WORD"}, {kByteButton, ", :DWORD, :WORD, :BYTE"}};
    for (const auto& press : presses) {
        Session::Click(dialog, press.button);
        checks.ExpectText(TextOf(proto), press.list, "the type buttons in turn build the PROTO list");
    }

    // The list is read back into 128 bytes: an entry that would not fit
    // leaves the field as it was, and a longer text is never cut.
    const OverflowCase overflows[] = {
        {119, kDwordButton, ", :DWORD", true},  {120, kDwordButton, ", :DWORD", false},
        {120, kWordButton, ", :WORD", true},    {121, kByteButton, ", :BYTE", false},
        {200, kWordButton, ", :WORD", false},
    };
    // An entry for DWORD has 8 characters, one for WORD or BYTE has 7, and 128 bytes hold 127
    // characters and the terminator. So 119 + 8 and 120 + 7 make 127 and fit, while 120 + 8 and
    // 121 + 7 make 128 and do not.
    for (const OverflowCase& overflow : overflows) {
        const std::string text(overflow.length, 'p');
        SetTextOf(proto, text);
        Session::Click(dialog, overflow.button);
        const std::string expected = overflow.appended ? text + overflow.entry : text;
        const std::string shown = TextOf(proto);
        checks.Expect(shown == expected, std::to_string(overflow.length) + " characters and \"" + overflow.entry +
                                             "\": " + (overflow.appended ? "appended" : "left unchanged") + " (" +
                                             std::to_string(shown.size()) + " characters)");
    }
    Session::Click(dialog, kMethodCancel);
    checks.Expect(s.WaitGone(dialog), "CANCLE ends the dialog");
    checks.Expect(s.Methods().empty(), "and adds nothing");
    checks.Expect(s.WaitForFocus(s.Item(kAddMethod)), "the focus is back on \"Add Method\"");

    CheckLeavingWithoutOk(s, kAddMethod, "Add Method", kMethodName, kMethodCancel, kMethodList, kWordButton);

    // The reads cut at the record's fields: 31, 63 and 127 characters.
    const std::string longName = "N123456789012345678901234567890_cut_here";  // 40
    // Ten entries of 7 characters. The cut at 63 falls after the ninth, 9 * 7 = 63, so the class
    // file still gets a PROTO list of whole entries.
    std::string longProto;
    for (int i = 0; i < 10; ++i) longProto += ", :BYTE";  // 70
    const std::string longDescription(127, 'd');
    dialog = s.OpenDialog(kAddMethod, "Add Method");
    if (!dialog) return;
    SetTextOf(GetDlgItem(dialog, kMethodName), longName);
    SetTextOf(GetDlgItem(dialog, kProtoList), longProto);
    // The field is given 131 characters; the last four, "-cut", are the ones expected to be
    // missing from the class file.
    SetTextOf(GetDlgItem(dialog, kDescription), longDescription + "-cut");
    Session::Click(dialog, kMethodOk);
    checks.Expect(s.WaitGone(dialog), "OK with a name ends the dialog");
    checks.Expect(s.WaitForFocus(s.Item(kAddMethod)), "the focus is back on \"Add Method\" after OK");
    checks.Expect(s.AddMethod("Bare", "", ""), "a method with no PROTO list and no description is accepted");
    // The list is sorted, so Bare comes first though it was added second.
    const std::vector<std::string> methods = s.Methods();
    checks.Expect(methods == std::vector<std::string>{"Bare", longName.substr(0, 31)},
                  "a 40-character name keeps its first 31 " + Joined(methods));

    const std::string file = s.Build(folder, "Cutting");
    const std::string cutProto = longProto.substr(0, 63);
    // The searched text ends in the line feed, so a PROTO list that went on past its cut would not
    // match. The first :DWORD stands before the list that was entered; with an empty list it
    // stands alone, as the check on Bare shows.
    checks.Expect(file.find("   Cutt_" + longName.substr(0, 31) + "Pto    TYPEDEF  PROTO  :DWORD" + cutProto + "\n") !=
                      std::string::npos,
                  "a 70-character PROTO list keeps its first 63 in the class file");
    checks.Expect(file.find("CMETHOD " + longName.substr(0, 31) + "    ; " + longDescription + "\n") != std::string::npos,
                  "a longer description keeps its first 127");
    checks.Expect(file.find("   Cutt_BarePto    TYPEDEF  PROTO  :DWORD\n") != std::string::npos &&
                      file.find("      CMETHOD Bare    ; \n") != std::string::npos,
                  "the empty PROTO list and description are written as empty texts");
    // 24 bytes are one such line: 13 for the label, 9 for the number and 2 for the line end.
    checks.ExpectText(s.OutputSince(mark, 24), "Meth COunt:  00000002H\r\n", "the only trace is BUILD's method count");
}

void CheckAddVariableDialog(Session& s, const std::string& folder) {
    Checks& checks = s.Check();
    HWND dialog = s.OpenDialog(kAddVariable, "Add Variable");
    if (!checks.Expect(dialog != nullptr, "\"Add Variable\" opens the Add Variable dialog")) return;
    // dialog is captured by reference, so checked and freshState read whichever dialog the
    // variable holds when they are called: the first one now, and a new one near the end, where
    // freshState is asked again.
    const auto checked = [&](int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0); };
    const auto freshState = [&] {
        return checked(kDwordRadio) == BST_CHECKED && checked(kWordRadio) == 0 && checked(kByteRadio) == 0 &&
               checked(kGetBox) == 0 && checked(kSetBox) == 0 && TextOf(GetDlgItem(dialog, kVariableName)).empty() &&
               TextOf(GetDlgItem(dialog, kInitialValue)).empty();
    };
    checks.Expect(freshState(), "it opens with DWORD chosen, both boxes clear and both fields empty");
    const HWND name = GetDlgItem(dialog, kVariableName);
    const HWND value = GetDlgItem(dialog, kInitialValue);

    // OK looks at the name before the value and stops at the first one missing, so with both
    // fields empty the value field has to stay empty.
    Session::Click(dialog, kVariableOk);
    checks.Expect(TextOf(name) == kNameWarning && TextOf(value).empty() && s.StaysOpen(dialog),
                  "OK with both fields empty warns in the name field only (\"" + TextOf(name) + "\", \"" +
                      TextOf(value) + "\")");
    SetTextOf(name, "Count");
    Session::Click(dialog, kVariableOk);
    checks.Expect(TextOf(name) == "Count" && TextOf(value) == kValueWarning && s.StaysOpen(dialog),
                  "with a name, OK warns in the empty value field (\"" + TextOf(value) + "\")");
    SetTextOf(value, Lower(kValueWarning));
    Session::Click(dialog, kVariableOk);
    checks.Expect(s.StaysOpen(dialog) && TextOf(value) == kValueWarning,
                  "OK on the value warning in lower case is refused with the warning");
    // The value is made a good one here, so that the refusal can only come from the name.
    SetTextOf(name, Lower(kNameWarning));
    SetTextOf(value, "1");
    Session::Click(dialog, kVariableOk);
    checks.Expect(s.StaysOpen(dialog) && TextOf(name) == kNameWarning && TextOf(value) == "1",
                  "OK on the name warning in lower case is refused with the warning");
    Session::Click(dialog, kVariableCancel);
    checks.Expect(s.WaitGone(dialog) && s.Variables().empty(), "CANCLE ends it and adds nothing");

    CheckLeavingWithoutOk(s, kAddVariable, "Add Variable", kVariableName, kVariableCancel, kVariableList, kWordRadio);

    // Each choice of boxes gives its accessors, traced getter first.
    const struct {
        const char* name;
        // 0 clicks no type button and so takes DWORD, the type the dialog opens with.
        int typeRadio;
        const char* value;
        bool get, set;
        // The methods expected for the chosen boxes, in the order of their trace lines; empty when
        // neither box is clicked.
        std::vector<std::string> accessors;
    } choices[] = {
        {"Plain", 0, "1", false, false, {}},
        {"OnlySet", kWordRadio, "2", false, true, {"setOnlySet"}},
        {"Both", kByteRadio, "3", true, true, {"getBoth", "setBoth"}},
    };
    for (const auto& choice : choices) {
        // A new mark for each variable, so that the lines of one are not counted for the next.
        const std::size_t mark = s.Mark();
        const std::vector<std::string> methodsBefore = s.Methods();
        checks.Expect(s.AddVariable(choice.name, choice.typeRadio, choice.value, choice.get, choice.set),
                      std::string("variable ") + choice.name + " is confirmed");
        checks.Expect(s.WaitForFocus(s.Item(kAddVariable)), "the focus is back on \"Add Variable\"");
        std::string expectedTrace;
        // The addresses cannot be known beforehand. They are read from the list entries of the
        // accessors after the add and must then be the ones in the trace; a variable without
        // accessors expects an empty trace.
        for (const std::string& accessor : choice.accessors)
            expectedTrace += Line(kGHeap, ItemData(s.Item(kMethodList), IndexOf(s.Item(kMethodList), accessor)));
        // The count is compared as a difference, because the accessors of earlier variables stay
        // in the list.
        checks.Expect(s.Methods().size() == methodsBefore.size() + choice.accessors.size(),
                      std::string(choice.name) + " adds " + std::to_string(choice.accessors.size()) +
                          " accessors " + Joined(s.Methods()));
        checks.ExpectText(s.OutputSince(mark, expectedTrace.size()), expectedTrace,
                          std::string(choice.name) + ": one \"GHeap>:  \" line per accessor with its address");
    }

    // The previous dialog chose BYTE and both boxes.
    dialog = s.OpenDialog(kAddVariable, "Add Variable");
    if (!dialog) return;
    checks.Expect(freshState(), "the next opening starts at DWORD with both boxes clear");
    const std::string longName = "V123456789012345678901234567890_cut_here";  // 40
    SetTextOf(GetDlgItem(dialog, kVariableName), longName);
    SetTextOf(GetDlgItem(dialog, kInitialValue), "12345678901234567890");
    Session::Click(dialog, kVariableOk);
    checks.Expect(s.WaitGone(dialog), "OK ends it");
    const std::vector<std::string> variables = s.Variables();
    checks.Expect(variables == std::vector<std::string>{"Both", "OnlySet", "Plain", longName.substr(0, 31)},
                  "the variables, sorted; a 40-character name keeps 31 " + Joined(variables));

    const std::string file = s.Build(folder, "Vars");
    // A variable shows in two places of the class file: as a field without a value, marked "?",
    // and as a line with its initial value. For the variable with the long name only the value is
    // looked for, the first 15 of its 20 digits.
    const struct {
        const char* what;
        std::string line;
    } lines[] = {
        {"no type clicked gives dd", "      Plain     dd    ?\n"},
        {"WORD gives dw", "      OnlySet     dw    ?\n"},
        {"BYTE gives db", "      Both     db    ?\n"},
        {"and its initial value with db", "      db 3\n"},
        {"a 20-character initial value keeps 15", "      dd 123456789012345\n"},
        {"the setter of a WORD variable takes a WORD", "   Vars_setOnlySetPto    TYPEDEF  PROTO  :DWORD, :WORD\n"},
    };
    for (const auto& line : lines)
        checks.Expect(file.find(line.line) != std::string::npos, std::string("class file: ") + line.what);
}

// A long chain in one session: what one part leaves in the lists is where the next one starts, so
// the expected lists follow from the order of the steps and change if a step is moved.
void CheckSelectionAndDelete(Session& s, const std::string& folder) {
    Checks& checks = s.Check();
    for (const char* name : {"Alpha", "Beta", "Gamma"}) s.AddMethod(name, "", "");
    checks.Expect(s.Methods() == std::vector<std::string>{"Alpha", "Beta", "Gamma"}, "three methods added");

    std::size_t mark = s.Mark();
    checks.ExpectText(s.Status(), "", "the status line is empty before any selection");
    s.Delete();
    checks.ExpectText(s.Status(), kDeleteWarning, "Delete before any double-click shows the warning");

    const HWND methods = s.Item(kMethodList);
    // Read while the entry is still there: once it is deleted, the list can no longer give the
    // address that the trace is compared with.
    const LRESULT beta = ItemData(methods, 1);
    s.DoubleClick(kMethodList, 1);
    checks.ExpectText(s.Status(), "Beta", "a double-click shows the entry's name on the status line");
    s.Delete();
    checks.Expect(s.Methods() == std::vector<std::string>{"Alpha", "Gamma"},
                  "Delete removes exactly that entry " + Joined(s.Methods()));
    checks.ExpectText(s.Status(), "", "and empties the status line");
    checks.ExpectText(s.OutputSince(mark, 20), Line(kDHeap, beta), "and traces the freed record's address");
    mark = s.Mark();
    // The first Delete ended the selection too, so a second one has nothing to act on, although
    // Alpha and Gamma are still listed.
    s.Delete();
    checks.ExpectText(s.Status(), kDeleteWarning, "Delete again shows the warning");
    checks.Expect(s.Methods().size() == 2 && s.OutputSince(mark).empty(), "and removes nothing");

    // A confirmed add ends the selection, though the name stays shown.
    s.DoubleClick(kMethodList, 0);
    // The status line and the selection are separate: the add ends the selection but leaves the
    // text. The next Delete makes this visible, since it gives the warning instead of removing
    // Alpha.
    s.AddMethod("Delta", "", "");
    checks.ExpectText(s.Status(), "Alpha", "a confirmed add leaves the selected name on the status line");
    s.Delete();
    checks.Expect(s.Status() == kDeleteWarning && s.Methods() == std::vector<std::string>{"Alpha", "Delta", "Gamma"},
                  "but Delete after it shows the warning and removes nothing " + Joined(s.Methods()));
    // Alpha is selected again, so that Delete would have something to remove if Add Variable did
    // not end the selection.
    s.DoubleClick(kMethodList, 0);
    s.AddVariable("Y", 0, "1", false, false);
    s.Delete();
    checks.Expect(s.Status() == kDeleteWarning && s.Methods().size() == 3 &&
                      s.Variables() == std::vector<std::string>{"Y"},
                  "so does a confirmed Add Variable " + Joined(s.Methods()) + " " + Joined(s.Variables()));

    // A cancelled add leaves the selection as it was, for either dialog.
    for (const auto& [button, caption, cancel] :
         {std::tuple{kAddMethod, "Add Method", kMethodCancel}, std::tuple{kAddVariable, "Add Variable", kVariableCancel}}) {
        // At this point the list is Alpha, Delta, Gamma. The turn for Add Method removes Gamma,
        // the one for Add Variable removes Delta, and Alpha is left for the checks below. last is
        // both the index of the entry and the number of entries left once it is gone.
        const int last = static_cast<int>(s.Methods().size()) - 1;
        const std::string name = s.Methods().back();
        s.DoubleClick(kMethodList, last);
        const HWND dialog = s.OpenDialog(button, caption);
        if (dialog) Session::Click(dialog, cancel);
        // Also run when the dialog did not open: WaitGone takes null as gone, and the condition
        // below then fails on dialog.
        s.WaitGone(dialog);
        s.Delete();
        const std::vector<std::string> left = s.Methods();
        // The name is looked up as well as the count, so that the removal of another entry would
        // not pass.
        checks.Expect(dialog && IndexOf(methods, name) < 0 && left.size() == static_cast<std::size_t>(last),
                      std::string("after a cancelled ") + caption + ", Delete removes the entry selected before (" +
                          name + ") " + Joined(left));
    }

    // A double-click with no selected entry selects nothing.
    SendMessageA(methods, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // The notification is made by hand, as a double-click with the mouse on an entry would select
    // that entry first.
    SendMessageA(s.Main(), WM_COMMAND, MAKEWPARAM(kMethodList, LBN_DBLCLK), reinterpret_cast<LPARAM>(methods));
    s.Delete();
    checks.Expect(s.Status() == kDeleteWarning && s.Methods() == std::vector<std::string>{"Alpha"},
                  "a double-click while the list has no selected entry selects nothing " + Joined(s.Methods()));

    // The variable and its accessors go their own ways.
    mark = s.Mark();
    s.AddVariable("X", 0, "0", true, true);
    // Read before the variable is deleted, for two uses: the trace of the add here and the trace
    // of the deletion further on.
    const LRESULT getX = ItemData(methods, IndexOf(methods, "getX"));
    const LRESULT setX = ItemData(methods, IndexOf(methods, "setX"));
    checks.ExpectText(s.OutputSince(mark, 40), Line(kGHeap, getX) + Line(kGHeap, setX),
                      "variable X with get and set traces both accessors, the getter first");
    // Two double-clicks in different lists: the window has one selection for both, so the later
    // one counts and Delete acts on the variable. X sorts before Y and so has index 0.
    s.DoubleClick(kMethodList, IndexOf(methods, "getX"));
    s.DoubleClick(kVariableList, 0);
    checks.ExpectText(s.Status(), "X", "a double-click in the other list replaces the selection");
    mark = s.Mark();
    const LRESULT x = ItemData(s.Item(kVariableList), 0);
    s.Delete();
    // Y and Alpha are left from earlier steps; they show that nothing else went along with X.
    checks.Expect(s.Variables() == std::vector<std::string>{"Y"} && s.Methods() == std::vector<std::string>{"Alpha"},
                  "deleting variable X removes getX and setX too " + Joined(s.Methods()));
    // Three lines of 20 bytes. Their order is checked as well: the variable, then the getter, then
    // the setter.
    checks.ExpectText(s.OutputSince(mark, 60), Line(kDHeap, x) + Line(kDHeap, getX) + Line(kDHeap, setX),
                      "and traces the variable's record, then its accessors'");
    const std::string file = s.Build(folder, "Point");
    // The last condition proves that a file was written at all; an empty text would pass the three
    // before it.
    checks.Expect(file.find("getX") == std::string::npos && file.find("setX") == std::string::npos &&
                      file.find("[edi].X") == std::string::npos && file.find("Poin_Alpha_Funct") != std::string::npos,
                  "BUILD writes neither getX nor setX");

    // The same variable again, with new records. This time the getter is deleted by itself, which
    // must leave both the setter and X.
    s.AddVariable("X", 0, "0", true, true);
    const LRESULT getX2 = ItemData(methods, IndexOf(methods, "getX"));
    mark = s.Mark();
    s.DoubleClick(kMethodList, IndexOf(methods, "getX"));
    s.Delete();
    checks.Expect(s.Methods() == std::vector<std::string>{"Alpha", "setX"} &&
                      s.Variables() == std::vector<std::string>{"X", "Y"},
                  "a derived accessor is deleted like any method, its variable stays " + Joined(s.Methods()));
    checks.ExpectText(s.OutputSince(mark, 20), Line(kDHeap, getX2), "with the address its \"GHeap>:  \" line gave");
}

// Rests the mouse on the control; gives the text of the tooltip that shows,
// and where it stood. A screenshot takes the main window with the tip.
std::string HoverTip(Session& s, HWND control, RECT* shown = nullptr, const char* screenshot = "");

// Point with Move and X as a user enters them, compared with the fixtures
// that the command-line generator writes from examples/point*.json.
void CheckWorkedExample(Session& s, const std::string& folder) {
    // Needs a fresh session: the trace is compared from its very beginning, and an entry from an
    // earlier step would add lines and change the method count.
    Checks& checks = s.Check();
    SetTextOf(s.Item(kClassName), "Point");
    HWND dialog = s.OpenDialog(kAddMethod, "Add Method");
    if (!checks.Expect(dialog != nullptr, "Add Method opens")) return;
    SetTextOf(GetDlgItem(dialog, kMethodName), "Move");
    Session::Click(dialog, kDwordButton);
    Session::Click(dialog, kDwordButton);
    SetTextOf(GetDlgItem(dialog, kDescription), "Moves the point");
    checks.ExpectText(TextOf(GetDlgItem(dialog, kProtoList)), ", :DWORD, :DWORD", "DWORD twice");
    s.SaveScreenshot(dialog, "add-method.bmp");
    Session::Click(dialog, kMethodOk);
    s.WaitGone(dialog);

    dialog = s.OpenDialog(kAddVariable, "Add Variable");
    if (!checks.Expect(dialog != nullptr, "Add Variable opens")) return;
    SetTextOf(GetDlgItem(dialog, kVariableName), "X");
    SetTextOf(GetDlgItem(dialog, kInitialValue), "0");
    Session::Click(dialog, kGetBox);
    Session::Click(dialog, kSetBox);
    s.SaveScreenshot(dialog, "add-variable.bmp");
    Session::Click(dialog, kVariableOk);
    s.WaitGone(dialog);

    // The order in the list does not follow case: Move stands between getX and setX, where plain
    // character codes would put it first.
    const HWND methods = s.Item(kMethodList);
    checks.Expect(s.Methods() == std::vector<std::string>{"getX", "Move", "setX"} &&
                      s.Variables() == std::vector<std::string>{"X"},
                  "the lists hold getX, Move, setX and X " + Joined(s.Methods()) + " " + Joined(s.Variables()));
    // In list order: getX, Move, setX, then the variable X. The indexes 0 to 3 are used again
    // below for the expected trace lines, and the addresses are read now because closing the
    // program frees the records.
    const LRESULT records[] = {ItemData(methods, 0), ItemData(methods, 1), ItemData(methods, 2),
                               ItemData(s.Item(kVariableList), 0)};
    // Move has no line of its own here, as adding a method by hand is not traced; only its release
    // at the end is.
    const std::string derived = Line(kGHeap, records[0]) + Line(kGHeap, records[2]);
    checks.ExpectText(s.OutputSince(0, derived.size()), derived, "two \"GHeap>:  \" lines: getX, then setX");
    s.DoubleClick(kMethodList, 1);
    checks.ExpectText(s.Status(), "Move", "a double-click on Move shows its name");
    s.SaveScreenshot(s.Main(), "main-window-entries.bmp");

    // Without Shape.asm in the folder the status line notes what was not checked.
    DeleteFileA((folder + "\\Shape.asm").c_str());
    // The note names the folder that was searched, which is the save folder of this BUILD.
    const std::string skipped = ", note: the checks against the members of the ancestors were skipped: Shape.asm was "
                                "not found (looked in " + folder + ")";
    // The same class is built twice, without a parent and then with Shape; note is what the status
    // line adds behind the path. Build deletes Point.asm before each press, so the second BUILD
    // does not meet the first one's file.
    const struct {
        const char* parent;
        const char* fixture;
        std::string note;
    } builds[] = {{"", "point.asm", ""}, {"Shape", "point_shape.asm", skipped}};
    // Grows along with the program's own trace: two lines for the accessors, one for each BUILD
    // and at last one for each freed record. It is compared from the start of the output, so a
    // line too many anywhere shows.
    std::string trace = derived;
    for (const auto& build : builds) {
        SetTextOf(s.Item(kParentName), build.parent);
        const std::string file = s.Build(folder, "Point");
        const std::string expected = ReadBytes(std::string(QUORVEX_FIXTURES) + "/" + build.fixture);
        // The test for an empty fixture comes first: if the fixture could not be read and BUILD
        // wrote nothing, both texts would be empty and equal.
        checks.Expect(!expected.empty() && file == expected,
                      std::string("BUILD writes Point.asm byte for byte as ") + build.fixture + " (" +
                          std::to_string(file.size()) + " of " + std::to_string(expected.size()) + " bytes)");
        checks.ExpectText(s.Status(), "File Written! " + folder + "\\Point.asm" + build.note,
                          "the status line after BUILD");
        trace += "Meth COunt:  00000003H\r\n";
    }
    // Called for its screenshot; the text it gives is not used here.
    HoverTip(s, s.Item(kStatus), nullptr, "status-tip.bmp");
    checks.ExpectText(s.OutputSince(0, trace.size()), trace, "BUILD traces the method count 3");

    trace += Line("MFree>:  ", records[0]) + Line("MFree>:  ", records[1]) + Line("MFree>:  ", records[2]) +
             Line("VFree>:  ", records[3]);
    // Quit gives the trace after the process has ended, so the lines written while closing are in
    // it. The methods come first, in list order, and the variable after them.
    checks.ExpectText(s.Quit(), trace, "closing frees getX, Move, setX, then X, at their traced addresses");
}

// The files in a folder, "." and ".." left out.
std::vector<std::string> FolderEntries(const std::string& folder) {
    // Subfolders would be listed too. A folder that does not exist gives an empty list just like
    // an empty one, so a caller who has to tell them apart asks for the folder's attributes.
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// Folders on C: for BUILD: one of 200 characters and, beside it, a decoy
// named by its first 127 characters, where a save folder cut to 127
// characters would put the file.
struct BuildFolders {
    // Members are initialised in the order they are declared, and the later ones are built from
    // the earlier, so the order must stay. base has 15 characters and \Long has 5, which leaves
    // 200 - 15 - 5 = 180 for the filling. Make does not create missing.
    const std::string base = "C:\\QuorvexBuild";
    const std::string longFolder = base + "\\Long" + std::string(200 - base.size() - 5, 'x');
    const std::string decoy = longFolder.substr(0, 127);
    const std::string missing = base + "\\Missing";

    // RemoveDirectoryA takes only an empty folder: the files go first, then the two folders, and
    // base last. The results are not looked at, since on a first run there is nothing to remove.
    void Remove() const {
        for (const std::string& folder : {longFolder, decoy}) {
            for (const std::string& name : FolderEntries(folder)) DeleteFileA((folder + "\\" + name).c_str());
            RemoveDirectoryA(folder.c_str());
        }
        RemoveDirectoryA(base.c_str());
    }
    // CreateDirectoryA fails on a folder that exists, so what an earlier run left is removed
    // first. base has to come before the two folders inside it, and && stops at the first one that
    // fails.
    bool Make() const {
        Remove();
        return CreateDirectoryA(base.c_str(), nullptr) && CreateDirectoryA(longFolder.c_str(), nullptr) &&
               CreateDirectoryA(decoy.c_str(), nullptr);
    }
};

// BUILD uses the folder the label shows, whole, and says when it cannot
// write: a missing folder, or a path past MAX_PATH (259 characters and the
// terminator).
void CheckBuildFolders(Session& s) {
    Checks& checks = s.Check();
    const BuildFolders folders;
    // Without these folders the checks below would fail for a reason that has nothing to do with
    // BUILD, so the function ends here.
    if (!checks.Expect(folders.Make(), "folders of " + std::to_string(folders.longFolder.size()) + " and " +
                                           std::to_string(folders.decoy.size()) + " characters are made under " +
                                           folders.base))
        return;
    checks.Expect(s.AddMethod("Move", ", :DWORD, :DWORD", "Moves the point") && s.AddVariable("X", 0, "0", true, true),
                  "the worked example is entered");
    // An empty parent keeps the note about unchecked ancestors off the status line, which is
    // compared whole below.
    SetTextOf(s.Item(kParentName), "");
    const std::size_t mark = s.Mark();

    const std::string file = s.Build(folders.longFolder, "Point");
    const std::string expected = ReadBytes(std::string(QUORVEX_FIXTURES) + "/point.asm");
    checks.Expect(!expected.empty() && file == expected,
                  "BUILD into the 200-character folder writes Point.asm there, byte for byte as point.asm (" +
                      std::to_string(file.size()) + " bytes)");
    checks.ExpectText(s.Status(), "File Written! " + folders.longFolder + "\\Point.asm", "the status line");
    checks.Expect(FolderEntries(folders.decoy).empty(),
                  "and nothing goes into the folder named by its first 127 characters " +
                      Joined(FolderEntries(folders.decoy)));
    checks.ExpectText(TextOf(s.Item(kSavePath)), folders.longFolder, "the save path still shows the whole folder");

    const std::vector<std::string> methods = s.Methods();
    // The result of Build is not used: it would be empty for any failure, and the status line is
    // what tells them apart.
    s.Build(folders.missing, "Point");
    // "Write Failed! " has 14 characters, so a size of more than 15 means that at least two
    // characters of reason follow. The wording of the reason is left open.
    checks.Expect(s.Status().starts_with("Write Failed! ") && s.Status().size() > 15,
                  "BUILD into a missing folder says \"Write Failed!\" and why (\"" + s.Status() + "\")");
    checks.Expect(GetFileAttributesA(folders.missing.c_str()) == INVALID_FILE_ATTRIBUTES,
                  "creates neither the folder nor the file");
    // A failed BUILD must leave the input in the window, so that the path can be mended and BUILD
    // pressed again.
    checks.Expect(TextOf(s.Item(kClassName)) == "Point" && TextOf(s.Item(kSavePath)) == folders.missing &&
                      s.Methods() == methods && s.Variables() == std::vector<std::string>{"X"},
                  "and leaves the fields and the lists as they were");

    // 200 + 1 + name + 4 characters.
    const std::string fits(54, 'F');
    // 200 + 1 + 54 + 4 = 259 is the longest path that fits MAX_PATH with its terminator; one
    // letter more makes 260.
    const std::string tooLong(55, 'T');
    s.Build(folders.longFolder, fits);
    checks.ExpectText(s.Status(), "File Written! " + folders.longFolder + "\\" + fits + ".asm",
                      "a path of 259 characters is written");
    s.Build(folders.longFolder, tooLong);
    checks.ExpectText(s.Status(), "Write Failed! The path is longer than 259 characters.",
                      "a path of 260 characters is not");
    // Two builds wrote into this folder, Point and the name of 54 letters. The listing shows that
    // the name of 55 letters left nothing behind, not even under a shortened name.
    const std::vector<std::string> written = FolderEntries(folders.longFolder);
    checks.Expect(written.size() == 2 && IndexOf(written, fits + ".asm") >= 0 && IndexOf(written, "Point.asm") >= 0,
                  "the long folder holds Point.asm and the 259-character path's file only " + Joined(written));

    // Three methods: Move, getX and setX. Four builds ran since the mark, two that wrote and two
    // that failed, which makes 4 * 24 = 96 bytes.
    const std::string count = "Meth COunt:  00000003H\r\n";
    checks.ExpectText(s.OutputSince(mark, 4 * count.size()), count + count + count + count,
                      "each BUILD traces the method count, whether or not it writes");
    // These folders lie at the root of the drive and not in the driver's current directory, so
    // they are taken away again at the end.
    folders.Remove();
}


// Types into the control as the keyboard does, replacing any selection.
void Type(HWND control, const std::string& text) {
    // The cast to unsigned char keeps a character above 127 from being sign-extended into a wrong
    // wParam. A text that was selected is replaced by the first character, and the rest follow it.
    for (const char c : text) SendMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Whether the control has the focus with its whole text selected.
bool SelectedWhole(Session& s, HWND control) {
    // The selection has to run from 0 to the length of the text. An empty field with the focus
    // passes as well, as both ends are then 0.
    const LRESULT selection = SendMessageA(control, EM_GETSEL, 0, 0);
    return s.WaitForFocus(control) && LOWORD(selection) == 0 && HIWORD(selection) == TextOf(control).size();
}

// A click on a list entry, with the messages the mouse gives; the list
// reports LBN_SELCHANGE. They are sent, not posted: a message sent to check
// that posted ones were handled overtakes them, and the click was then
// sometimes seen through before the list had it.
void ClickEntry(Session& s, int listId, int index) {
    const HWND list = s.Item(listId);
    const LRESULT height = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    // The middle of the entry's row, counted from the top of the list: with rows 16 pixels high,
    // index 2 gives 16 * 2 + 8 = 40. This holds only while the list is not scrolled and the entry
    // is in view.
    const LPARAM at = MAKELPARAM(8, static_cast<int>(height) * index + static_cast<int>(height) / 2);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(list, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_NORMAL, 5000, &ignored);
    SendMessageTimeoutA(list, WM_LBUTTONUP, 0, at, SMTO_NORMAL, 5000, &ignored);
}

// A key posted to a control, so that it passes through the message loop.
void PressKey(Session& s, HWND control, WPARAM key) {
    PostMessageA(control, WM_KEYDOWN, key, 1);
    // Bits 30 and 31 say that the key was down and is now released, as they do in the message of a
    // real key going up.
    PostMessageA(control, WM_KEYUP, key, 0xC0000001);
    DWORD_PTR ignored = 0;
    // An answer shows that the window's thread takes messages, not that the key was handled: a
    // sent message can overtake a posted one. Callers therefore wait for the effect of the key.
    SendMessageTimeoutA(s.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
}

void FocusControl(Session& s, HWND control) {
    // Used in place of SetFocus, which works only for windows of the calling thread. TRUE says
    // that wParam is the handle of the control.
    PostMessageA(s.Main(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    s.WaitForFocus(control);
}

constexpr int kChangeEntry = 1110;
constexpr char kClassWarning[] = "  [ You Must Provide A Class Name Before Build ]";

HWND OpenChangeEntry(Session& s, const char* caption) {
    // Change Entry acts on the selected entry, so one has to be selected before. The command is
    // posted because its dialog runs inside it, and a sent one would not return until the dialog
    // ends.
    PostMessageA(s.Main(), WM_COMMAND, kChangeEntry, 0);
    return s.WaitForDialog(caption);
}

// Moves the mouse as a user does, so that the window under it sees it.
void MoveMouse(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 over the screen, whatever its size. On a screen 1024
    // pixels wide x = 512 gives 512 * 65535 / 1023 = 32799, and the last pixel, 1023, gives 65535.
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

// A tooltip's text without the line breaks that wrap it.
std::string Unwrapped(std::string text) {
    // Takes out only the line break characters, so the result equals the original text if the
    // wrapping added nothing else; the checks rely on that when they compare it with a folder or a
    // status.
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

// Gives an empty text if no tip shows within five seconds; shown is then left as it was, and
// WithinScreen refuses a rectangle that is still zeroed. screenshot must not be null: its first
// character tells whether a picture is wanted.
std::string HoverTip(Session& s, HWND control, RECT* shown, const char* screenshot) {
    RECT rect{};
    GetWindowRect(control, &rect);
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    MoveMouse(x - 2, y);
    std::string text;
    int step = 0;
    WaitUntil(5000, [&] {
        // The first three polls move the mouse to x, x + 1 and x + 2, real movements over the
        // control that make the tooltip start its delay. After that the mouse rests, as a tip
        // shows only once it stands still.
        if (step < 3) MoveMouse(x + step++, y);
        const HWND tip = FindProcessWindow(s.App().Id(), "tooltips_class32");
        if (!tip || !IsWindowVisible(tip)) return false;
        text = TextOf(tip);
        if (shown) GetWindowRect(tip, shown);
        if (*screenshot) {
            Sleep(300);  // let it finish painting
            RECT window{}, tipRect{}, both{};
            GetWindowRect(s.Main(), &window);
            GetWindowRect(tip, &tipRect);
            // The picture covers both rectangles, since a tip may reach beyond the edge of the
            // main window.
            UnionRect(&both, &window, &tipRect);
            CaptureScreen(both).SaveBmp(screenshot);
        }
        return true;
    });
    // Moved to the corner of the screen so that the tip goes away and a later call starts with the
    // mouse outside the control.
    MoveMouse(0, 0);
    return text;
}

// Opens the File menu as Alt+F does and takes the window with it; Esc then
// closes the menu and leaves the menu bar.
void SaveFileMenuPicture(Session& s, const char* path) {
    // The lParam of SC_KEYMENU is the letter that goes with Alt. The message is posted, as an open
    // menu runs a loop of its own until it closes.
    PostMessageA(s.Main(), WM_SYSCOMMAND, SC_KEYMENU, 'f');
    HWND popup = nullptr;
    // #32768 is the window class that Windows gives its menus. The condition also stores the
    // handle in popup, which is used after the wait.
    WaitUntil(3000, [&] { return (popup = FindProcessWindow(s.App().Id(), "#32768")) && IsWindowVisible(popup); });
    if (!popup) return;
    Sleep(300);
    RECT window{}, menu{}, both{};
    GetWindowRect(s.Main(), &window);
    GetWindowRect(popup, &menu);
    UnionRect(&both, &window, &menu);
    CaptureScreen(both).SaveBmp(path);
    for (int i = 0; i < 2; ++i) {
        PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, (0x01 << 16) | 1);
        // The scan code of Esc and the repeat count, with bits 30 and 31 set for the release:
        // 0xC0000000 + 0x00010000 + 1.
        PostMessageA(popup, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    }
    WaitUntil(3000, [&] { return !IsWindowVisible(popup); });
}

// One fault a user met, replayed through window messages: gives whether the
// window now does the sound thing, and says what was seen.
struct Fault {
    const char* what;
    // A plain function pointer, so the lambdas of the table capture nothing and get what they need
    // as arguments. seen takes what the window showed and goes into the message of the check,
    // whether or not the replay succeeds.
    bool (*replay)(Session& s, const std::string& folder, std::string& seen);
    // Such a row also runs in a session that replays only the rows with this set, so it must not
    // need a class left by another row before it.
    bool alsoAtHighDpi = false;  // replayed again with the screen at 144 dots per inch
};

// The dots per inch the screen is set to for this run of the driver.
int screenDpi = 96;

// MulDiv rounds to the nearest whole number: at 144 dots per inch the splash's 320 by 167 pixels
// become 480 by 251, the height from 250.5.
int AtScreenDpi(int pixels) { return MulDiv(pixels, screenDpi, 96); }

// The screen, from the desktop window's rectangle.
RECT Screen() {
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    return screen;
}

// The last condition refuses a rectangle without width, such as a zeroed one that was not filled
// because no tip or box appeared; the other four alone would take it as within the screen.
bool WithinScreen(const RECT& rect) {
    const RECT screen = Screen();
    return rect.left >= screen.left && rect.top >= screen.top && rect.right <= screen.right &&
           rect.bottom <= screen.bottom && rect.right > rect.left;
}

std::string Describe(const RECT& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") " +
           std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top);
}

constexpr WPARAM kOpen = 1011, kSaveDescription = 1012, kNew = 1013, kSaveDescriptionAs = 1014;
constexpr WPARAM kAbout = 1900;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A box's text without the breaks the window put into long lines, each
// after a blank.
std::string Unbroken(std::string text) {
    // Takes out the line feed and keeps the blank before it. Breaks that follow another character
    // stay, so a text with two line feeds after a colon can still be searched for as it is.
    for (std::size_t at = text.find(" \n"); at != std::string::npos; at = text.find(" \n", at + 1)) text.erase(at + 1, 1);
    return text;
}

// The match is made on the unbroken text, so an expected part may run across a break that the
// window put in.
bool AnyContains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts)
        if (Contains(Unbroken(text), part)) return true;
    return false;
}

std::string AllOf(const std::vector<std::string>& texts) {
    std::string all;
    // Each text is cut to 300 characters before it is escaped. This shortens only the message; the
    // checks themselves search the whole texts.
    for (const std::string& text : texts) all += (all.empty() ? "" : " | ") + Checks::Escaped(text.substr(0, 300));
    return all;
}

// Replaces an existing file. The stream is a temporary that closes at the end of the statement, so
// the bytes are written out before the program is told to open the file.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Needed where a path put together with "/" is handed to the program's file dialog, as that of
// point.json is.
std::string WindowsPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string Fixture(const std::string& name) { return WindowsPath(std::string(QUORVEX_FIXTURES) + "/" + name); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Changes the first match only. A text that does not contain from comes back unchanged, and
    // the replay built on it would then fail in its own check.
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Opens the file as the class of the window, past any question about the
// class it held; gives the boxes shown.
std::vector<std::string> OpenFile(Session& s, const std::string& path) { return s.ThroughFiles(kOpen, {path}); }

// BUILD into the folder with the class name, answering its boxes in turn.
std::vector<std::string> BuildAnswering(Session& s, const std::string& folder, const std::string& className,
                                        std::vector<int> answers, RECT* lastBox = nullptr) {
    // Unlike Build, this leaves a file of that name in place, so that BUILD meets the earlier
    // version with its hand edits.
    SetTextOf(s.Item(kClassName), className);
    SetTextOf(s.Item(kSavePath), folder);
    std::size_t next = 0;
    return SendAnswering(s.App().Id(), s.Item(kBuild), BM_CLICK, 0, 0, [&](HWND box) {
        if (lastBox) GetWindowRect(box, lastBox);
        // The answers are used up in the order the boxes appear, and a box beyond them gets OK.
        // {IDYES, IDOK}, for example, says Yes to the first box and OK to the second.
        return next < answers.size() ? answers[next++] : IDOK;
    });
}

// Selects the method or variable and opens Change Entry on it.
HWND ChangeEntryOf(Session& s, int listId, const std::string& name, const char* captionPart) {
    // The click makes the list report LBN_SELCHANGE, which selects the entry for the window;
    // LB_SETCURSEL alone would only highlight it.
    ClickEntry(s, listId, IndexOf(s.Item(listId), name));
    return OpenChangeEntry(s, captionPart);
}

// A description whose many long texts are cut as it is opened.
std::string DescriptionOfLongTexts() {
    // Sixty methods, each with a name of more than 40 characters and a description of 140, over
    // the limits of 31 and 127. The number stands at the front of the name, so the names still
    // differ after the cut.
    std::string json = "{\"class\": \"Wide\", \"methods\": [";
    for (int i = 0; i < 60; ++i)
        json += std::string(i ? "," : "") + "{\"name\": \"M" + std::to_string(i) + std::string(40, 'W') +
                "\", \"description\": \"" + std::string(140, 'W') + "\"}";
    return json + "]}";
}

// The rows run from top to bottom in one session and build on each other: the method Area added in
// the row of group 2 is counted and changed by later ones, and the class Point opened further down
// is worked on by the rows after it. Moving a row or running it alone changes what it finds. A
// replay must also leave no dialog open, as the main window is disabled while one is up.
const Fault kFaults[] = {
    {"1. BUILD without a class name selects the warning, so typing \"Shape\" replaces it",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND name = s.Item(kClassName);
         SetTextOf(name, "");
         SendMessageA(s.Item(kBuild), BM_CLICK, 0, 0);
         const bool selected = SelectedWhole(s, name);
         // Typing is the proof of the selection: if the warning were not selected, the letters
         // would be put into it instead of replacing it.
         Type(name, "Shape");
         seen = TextOf(name);
         return selected && seen == "Shape";
     }},
    {"1. a class name that still begins with the warning is refused with it, and makes no file",
     [](Session& s, const std::string& folder, std::string& seen) {
         const std::string file = s.Build(folder, std::string(kClassWarning) + "Shape");
         // CheckFaults puts seen between quotation marks, so the quotes in the middle close the
         // first text and open the next one.
         seen = TextOf(s.Item(kClassName)) + "\", status \"" + s.Status();
         // Four things are asked: no file, the warning alone in the field, the whole of it
         // selected, and the reason on the status line.
         return file.empty() && TextOf(s.Item(kClassName)) == kClassWarning && SelectedWhole(s, s.Item(kClassName)) &&
                s.Status() == "Not Written! No Class Name";
     }},
    {"1. the method name warning is selected, refused with text behind it, and typed over",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND dialog = s.OpenDialog(kAddMethod, "Add Method");
         if (!dialog) return false;
         const HWND name = GetDlgItem(dialog, kMethodName);
         Session::Click(dialog, kMethodOk);
         const bool selected = SelectedWhole(s, name);
         // A warning with text behind it is what a user gets who goes on typing at the end of the
         // field; it must not pass as a name.
         SetTextOf(name, std::string(kMethodWarning) + "Area");
         Session::Click(dialog, kMethodOk);
         const bool refused = s.StaysOpen(dialog) && TextOf(name) == kMethodWarning && SelectedWhole(s, name);
         Type(name, "Area");
         seen = TextOf(name);
         // The dialog is closed before the result is given: left open, it would keep the main
         // window disabled for the rows that follow.
         Session::Click(dialog, kMethodCancel);
         s.WaitGone(dialog);
         return selected && refused && seen == "Area";
     }},
    {"1. the initial value warning is selected, refused with text behind it, and typed over",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND dialog = s.OpenDialog(kAddVariable, "Add Variable");
         if (!dialog) return false;
         const HWND value = GetDlgItem(dialog, kInitialValue);
         // A name is needed to get as far as the value, since OK checks the name first.
         SetTextOf(GetDlgItem(dialog, kVariableName), "V");
         Session::Click(dialog, kVariableOk);
         const bool selected = SelectedWhole(s, value);
         SetTextOf(value, std::string(kValueWarning) + "5");
         Session::Click(dialog, kVariableOk);
         const bool refused = s.StaysOpen(dialog) && TextOf(value) == kValueWarning;
         Type(value, "5");
         seen = TextOf(value);
         Session::Click(dialog, kVariableCancel);
         s.WaitGone(dialog);
         return selected && refused && seen == "5";
     }},
    {"2. after \"File Written!\", a BUILD without a name or without methods says it wrote nothing",
     [](Session& s, const std::string& folder, std::string& seen) {
         s.AddMethod("Area", ", :DWORD", "Gives the area");
         s.Build(folder, "Shape");
         // First a BUILD that works, so that the two that write nothing have an old success
         // message to replace.
         const bool written = s.Status() == "File Written! " + folder + "\\Shape.asm";
         seen = s.Status();
         SetTextOf(s.Item(kClassName), "");
         SendMessageA(s.Item(kBuild), BM_CLICK, 0, 0);
         const bool noName = s.Status() == "Not Written! No Class Name";
         seen += "\", \"" + s.Status();
         // With Area deleted the class has no method, which is the second reason for BUILD to
         // write nothing. Area is added back at the end, because the rows of groups 4 and 6 count
         // on it.
         s.DoubleClick(kMethodList, IndexOf(s.Item(kMethodList), "Area"));
         s.Delete();
         s.Build(folder, "Shape");
         seen += "\", \"" + s.Status();
         const bool noMethods = s.Status() == "Not Written! No Methods Listed";
         s.AddMethod("Area", ", :DWORD", "Gives the area");
         return written && noName && noMethods;
     }},
    {"3. double-click Length, click Size: Delete removes Size, the one highlighted",
     [](Session& s, const std::string&, std::string& seen) {
         s.AddVariable("Length", 0, "1", false, false);
         s.AddVariable("Size", 0, "2", false, false);
         // Two ways of selecting in a row, and the later one has to win: the status line, the
         // highlight and Delete must agree on Size. Length stays in the list and is expected again
         // in the row on Depth.
         s.DoubleClick(kVariableList, IndexOf(s.Item(kVariableList), "Length"));
         ClickEntry(s, kVariableList, IndexOf(s.Item(kVariableList), "Size"));
         const std::string status = s.Status();
         s.Delete();
         seen = status + "\", " + Joined(s.Variables()) + " \"";
         return status == "Size" && s.Variables() == std::vector<std::string>{"Length"};
     }},
    {"4. deleting variable X removes getX and setX, so the file reads no missing field",
     [](Session& s, const std::string& folder, std::string& seen) {
         s.AddVariable("X", 0, "0", true, true);
         ClickEntry(s, kVariableList, IndexOf(s.Item(kVariableList), "X"));
         s.Delete();
         const std::string file = s.Build(folder, "Shape");
         seen = Joined(s.Methods());
         // An empty file would also contain no [edi].X, so the check asks as well that something
         // was written.
         return s.Methods() == std::vector<std::string>{"Area"} && !file.empty() &&
                file.find("[edi].X") == std::string::npos;
     }},
    {"5. \"Write Failed!\" says why; names that cannot be file names make no file",
     [](Session& s, const std::string& folder, std::string& seen) {
         s.Build(folder + "\\Missing", "Shape");
         seen = s.Status();
         bool sound = s.Status().starts_with("Write Failed! ") && s.Status().size() > 15;
         // A folder of its own, so that anything written under one of these names shows in the
         // listing. The names hold a colon, a question mark, a device name that Windows reserves
         // and a dot at the end.
         const std::string names = OutputFolder("names");
         for (const char* name : {"a:b", "a?b", "CON", "Shape."}) {
             s.Build(names, name);
             seen += "\", \"" + s.Status();
             // sound gathers the results, so a name that fails does not keep the others from being
             // tried.
             sound = sound && s.Status().starts_with("Not Written! Class Name: ");
         }
         seen += "\", files " + Joined(FolderEntries(names)) + " \"";
         return sound && FolderEntries(names).empty();
     }},
    {"6. Change Entry opens Area filled in; CANCLE changes nothing, OK replaces it in place",
     [](Session& s, const std::string& folder, std::string& seen) {
         const HWND methods = s.Item(kMethodList);
         ClickEntry(s, kMethodList, IndexOf(methods, "Area"));
         // The address tells more than the name: after CANCLE the entry must still carry the same
         // record, not a new one with equal texts.
         const LRESULT record = ItemData(methods, IndexOf(methods, "Area"));
         HWND dialog = OpenChangeEntry(s, "Change Method");
         if (!dialog) return false;
         seen = TextOf(GetDlgItem(dialog, kMethodName)) + "|" + TextOf(GetDlgItem(dialog, kProtoList)) + "|" +
                TextOf(GetDlgItem(dialog, kDescription));
         const bool filled = seen == "Area|, :DWORD|Gives the area";
         // Something has to be changed before CANCLE, or an unchanged list would prove nothing.
         SetTextOf(GetDlgItem(dialog, kMethodName), "Changed");
         Session::Click(dialog, kMethodCancel);
         s.WaitGone(dialog);
         const bool unchanged = s.Methods() == std::vector<std::string>{"Area"} && ItemData(methods, 0) == record;
         dialog = OpenChangeEntry(s, "Change Method");
         if (!dialog) return false;
         SetTextOf(GetDlgItem(dialog, kMethodName), "Perimeter");
         SetTextOf(GetDlgItem(dialog, kProtoList), ", :WORD");
         Session::Click(dialog, kMethodOk);
         s.WaitGone(dialog);
         const std::string file = s.Build(folder, "Shape");
         seen += "\", " + Joined(s.Methods()) + " \"";
         return filled && unchanged && s.Methods() == std::vector<std::string>{"Perimeter"} &&
                file.find("Shap_PerimeterPto    TYPEDEF  PROTO  :DWORD, :WORD\n") != std::string::npos;
     }},
    {"6. Change Entry on variable Depth shows its type and accessors; OK re-derives them",
     [](Session& s, const std::string&, std::string& seen) {
         // The type and the boxes differ from those of a fresh dialog, so a dialog that was not
         // filled in from the variable cannot pass.
         s.AddVariable("Depth", kWordRadio, "7", false, true);
         ClickEntry(s, kVariableList, IndexOf(s.Item(kVariableList), "Depth"));
         const HWND dialog = OpenChangeEntry(s, "Change Variable");
         if (!dialog) return false;
         const auto checked = [&](int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
         const bool filled = TextOf(GetDlgItem(dialog, kVariableName)) == "Depth" &&
                             TextOf(GetDlgItem(dialog, kInitialValue)) == "7" && checked(kWordRadio) &&
                             !checked(kDwordRadio) && !checked(kGetBox) && checked(kSetBox);
         SetTextOf(GetDlgItem(dialog, kVariableName), "Height");
         // The box is clear, so the click asks for a getter as well. The new name has to reach
         // both accessors: setDepth goes, and getHeight and setHeight stand in the list.
         Session::Click(dialog, kGetBox);
         Session::Click(dialog, kVariableOk);
         s.WaitGone(dialog);
         seen = Joined(s.Methods()) + " " + Joined(s.Variables());
         return filled && s.Methods() == std::vector<std::string>{"getHeight", "Perimeter", "setHeight"} &&
                s.Variables() == std::vector<std::string>{"Height", "Length"};
     }},
    {"7. the save path label shortens a long path in the middle; the status line names the whole file",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND label = s.Item(kSavePath);
         const std::string folder = OutputFolder(std::string(60, 'p'));
         s.Build(folder, "Shape");
         seen = s.Status();
         s.SaveScreenshot(s.Main(), "main-window-long-path.bmp");
         const std::string tip = HoverTip(s, label);
         seen += "\", tooltip \"" + tip;
         // The label holds the whole path and only its drawing is shortened, which is why TextOf
         // still gives the full folder while the style asks for the ellipsis. The mask is needed
         // because the ellipsis styles share bits.
         return (GetWindowLongA(label, GWL_STYLE) & SS_ELLIPSISMASK) == SS_PATHELLIPSIS &&
                TextOf(label) == folder && s.Status() == "File Written! " + folder + "\\Shape.asm" && Unwrapped(tip) == folder;
     }},
    {"third round 1. Open says Move's TYPEDEF, changed by hand, and its procedure disagree; a change of Move's "
     "PROTO list then conflicts at line 33 of Point.asm and of the new file",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("third");
         const std::string file = folder + "\\Point.asm";
         // Adds a fourth entry to the first such line alone, the TYPEDEF of Move, so that it no
         // longer agrees with the procedure. The box leaves out the leading :DWORD: four entries
         // in the file are three in the message.
         WriteBytes(file, Replaced(ReadBytes(Fixture("point.asm")), ":DWORD, :DWORD, :DWORD\n",
                                   ":DWORD, :DWORD, :DWORD, :SDWORD\n"));
         const std::vector<std::string> opened = OpenFile(s, file);
         const HWND dialog = ChangeEntryOf(s, kMethodList, "Move", "Method");
         if (!dialog) return false;
         const std::string shown = TextOf(GetDlgItem(dialog, kProtoList));
         SetTextOf(GetDlgItem(dialog, kProtoList), ", :WORD");
         Session::Click(dialog, kMethodOk);
         s.WaitGone(dialog);
         const std::vector<std::string> built = BuildAnswering(s, folder, "Point", {IDYES, IDOK});
         seen = AllOf(opened) + "\", shown \"" + shown + "\", " + AllOf(built);
         return AnyContains(opened, "method Move: its TYPEDEF (line 33) takes (:DWORD, :DWORD, :SDWORD), its "
                                    "procedure (line 159) (:DWORD, :DWORD)") &&
                AnyContains(built, "line 33 of Point.asm (<declarations>) meets line 33 of the new file");
     }},
    {"third round 2. BUILD, Yes, over a hand-filled Point.asm without Move tells of the kept Poin_Move_Funct",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("third");
         const std::string file = folder + "\\Point.asm";
         WriteBytes(file, ReadBytes(Fixture("point_filled.asm")));
         // Opening the filled file makes the class in the window the one of the file. Then only
         // Move is taken out of it, while its procedure is still in the file that BUILD meets.
         OpenFile(s, file);
         ClickEntry(s, kMethodList, IndexOf(s.Item(kMethodList), "Move"));
         s.Delete();
         const std::vector<std::string> built = BuildAnswering(s, folder, "Point", {IDYES, IDOK});
         seen = s.Status() + "\", " + AllOf(built);
         // One procedure is counted, that of Move: it stays in the file though the class no longer
         // has the method.
         return s.Status() == "File Written! " + file + ", keeping 1 procedure of no method" &&
                AnyContains(built, "[kept-procedure] Poin_Move_Funct: ");
     }},
    {"third round 3. a class name of 40 characters draws the long-class-name warning; No writes nothing",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("third");
         const std::string name(40, 'L');
         // A file left by an earlier run would make the last condition fail although No wrote
         // nothing.
         DeleteFileA((folder + "\\" + name + ".asm").c_str());
         const std::vector<std::string> built = BuildAnswering(s, folder, name, {IDNO});
         seen = AllOf(built);
         return AnyContains(built, "[long-class-name] class " + name + ": ") &&
                GetFileAttributesA((folder + "\\" + name + ".asm").c_str()) == INVALID_FILE_ATTRIBUTES;
     }},
    {"third round 4. a method getX beside the getter of X is named as the lists show it, not by a JSON path",
     [](Session& s, const std::string&, std::string& seen) {
         // The class still holds the variable X with its getter from the Point.asm opened before,
         // so this method gets the same name as the derived one.
         s.AddMethod("getX", "", "mine");
         // No leaves the folder as it was; only the wording of the box matters here.
         const std::vector<std::string> built = BuildAnswering(s, OutputFolder("third"), "Point", {IDNO});
         seen = AllOf(built);
         return AnyContains(built, "is also method getX") && !AnyContains(built, "methods[") &&
                !AnyContains(built, "variables[");
     }},
    {"third round 5. the class Gr\xF6\xDF" "e and the variable na\xEFve reach the warning box in the window's code page",
     [](Session& s, const std::string&, std::string& seen) {
         s.AddVariable("na\xEFve", 0, "0", false, false);
         // The literal is split before the e, which would otherwise be read as another digit of
         // \xDF. The bytes \xF6, \xDF and \xEF are ö, ß and ï in Windows code page 1252; their
         // UTF-8 forms begin with \xC3, which must not turn up in the box.
         const std::vector<std::string> built = BuildAnswering(s, OutputFolder("third"), "Gr\xF6\xDF" "e", {IDNO});
         seen = AllOf(built);
         return AnyContains(built, "class Gr\xF6\xDF" "e: the class name \"Gr\xF6\xDF" "e\"") &&
                AnyContains(built, "('\xF6')") &&
                AnyContains(built, "variable na\xEFve: ") && !AnyContains(built, "\xC3");
     }},
    {"third round 6. Open names the line where a file stops being a class file, and an empty file as empty",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("third");
         // A changed heading in an otherwise whole class file gives a refusal at a known line, 24.
         // The empty file has no line to name and gets a message of its own.
         WriteBytes(folder + "\\Banner.asm", Replaced(ReadBytes(Fixture("point.asm")), "; CLASS METHOD PROTOS\n",
                                                       "; CLASS METHOD PROTOTYPES\n"));
         WriteBytes(folder + "\\Empty.asm", "");
         const std::vector<std::string> banner = OpenFile(s, folder + "\\Banner.asm");
         const std::vector<std::string> empty = OpenFile(s, folder + "\\Empty.asm");
         seen = AllOf(banner) + "\", \"" + AllOf(empty);
         return AnyContains(banner, "is not a class file:\n\nline 24: expected the line \"; CLASS METHOD PROTOS\"") &&
                AnyContains(empty, "is not a class file:\n\nthe file is empty");
     }},
    {"third round 7. Open with unsaved work asks first: Cancel opens nothing, Yes saves the description, then "
     "opens; with nothing unsaved it asks nothing",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("third");
         const std::string saved = folder + "\\Saved.json";
         // The file is deleted first, so "Kept" found in it later can only come from the save in
         // this replay.
         DeleteFileA(saved.c_str());
         SetTextOf(s.Item(kClassName), "Unsaved");
         s.AddMethod("Kept", "", "");
         // Makes a callback that presses the same button on whatever box shows. button is copied
         // into it, so the callback may outlive the call that made it.
         const auto answering = [](int button) { return [button](HWND) { return button; }; };
         // No path is given: after Cancel no file dialog should open, so there is none to fill in.
         const std::vector<std::string> cancelled = s.ThroughFiles(kOpen, {}, answering(IDCANCEL));
         const bool kept = IndexOf(s.Methods(), "Kept") >= 0 && TextOf(s.Item(kClassName)) == "Unsaved";
         const std::string point = WindowsPath(std::string(QUORVEX_EXAMPLES) + "/point.json");
         // Two file dialogs follow the Yes: the first takes the path of the description to save,
         // the second the file to open. The three methods counted next are those of the opened
         // class, while "Kept" must be in the saved file.
         const std::vector<std::string> yes = s.ThroughFiles(kOpen, {saved, point}, answering(IDYES));
         const bool savedFirst = Contains(ReadBytes(saved), "\"Kept\"") && s.Methods().size() == 3;
         const std::vector<std::string> again = s.ThroughFiles(kOpen, {point});
         seen = AllOf(cancelled) + "\", kept " + std::to_string(kept) + ", \"" + AllOf(yes) + "\", saved first " +
                std::to_string(savedFirst) + ", then " + std::to_string(again.size()) + " boxes \"";
         // Three openings, three counts of boxes: one when cancelled, one when answered with Yes,
         // and none when the class had not been changed.
         return cancelled.size() == 1 && Contains(cancelled[0], "not saved") && kept && yes.size() == 1 &&
                savedFirst && again.empty();
     }},
    {"third round 8. with Y highlighted in Variables and the focus in Methods, Del deletes nothing",
     [](Session& s, const std::string&, std::string& seen) {
         s.AddVariable("Y", 0, "1", true, false);
         // The highlight is in one list and the focus in the other, so Del could be taken to mean
         // either; nothing may be deleted then.
         ClickEntry(s, kVariableList, IndexOf(s.Item(kVariableList), "Y"));
         FocusControl(s, s.Item(kMethodList));
         PressKey(s, s.Item(kMethodList), VK_DELETE);
         // The key may still be waiting when PressKey returns, and here there is no effect to wait
         // for, so a pause comes before the look at the lists.
         Sleep(300);
         seen = Joined(s.Variables()) + " " + Joined(s.Methods()) + " \"" + s.Status();
         return IndexOf(s.Variables(), "Y") >= 0 && IndexOf(s.Methods(), "getY") >= 0;
     }},
    {"third round 9. the focus is back where it was after About and after Open's refusal",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND parent = s.Item(kParentName);
         FocusControl(s, parent);
         PostMessageA(s.Main(), WM_COMMAND, kAbout, 0);
         const HWND about = s.WaitForDialog("About");
         // If About never showed, the handle is null: nothing is posted, and WaitGone only waits
         // for the main window.
         if (about) PostMessageA(about, WM_CLOSE, 0, 0);
         s.WaitGone(about);
         const bool afterAbout = s.WaitForFocus(parent);
         const HWND methods = s.Item(kMethodList);
         FocusControl(s, methods);
         const std::string notes = OutputFolder("third") + "\\Notes.asm";
         WriteBytes(notes, "; notes\n");
         // One line that is no class file brings up the refusal. After its box is answered the
         // focus has to be on the list again, not on some first field.
         OpenFile(s, notes);
         const bool afterRefusal = s.WaitForFocus(methods);
         seen = "after About " + std::to_string(afterAbout) + ", after the refusal " + std::to_string(afterRefusal);
         return afterAbout && afterRefusal;
     }},
    {"third round 10. Change Entry opens \"Change Method\" and \"Change Variable\", their controls as they are",
     [](Session& s, const std::string&, std::string& seen) {
         bool sound = true;
         seen.clear();
         for (const auto& [list, name, caption, field, cancel] :
              {std::tuple{kMethodList, "Move", "Change Method", kProtoList, kMethodCancel},
               std::tuple{kVariableList, "X", "Change Variable", kInitialValue, kVariableCancel}}) {
             const HWND dialog = ChangeEntryOf(s, list, name, caption);
             seen += std::string(caption) + (dialog ? " opened; " : " not found; ");
             // The caption is compared whole here, where ChangeEntryOf is elsewhere given only a
             // part of it. The controls are looked up by the numbers they have in the Add dialogs,
             // which must still lead to them.
             sound = sound && dialog && TextOf(dialog) == caption && GetDlgItem(dialog, field) &&
                     GetDlgItem(dialog, cancel);
             // sound is already false at this point; the loop goes on so that the other dialog is
             // tried too.
             if (!dialog) continue;
             Session::Click(dialog, cancel);
             s.WaitGone(dialog);
         }
         return sound;
     }},
    {"third round 11. the box of texts cut by Open stays within the screen, its texts shortened in the middle",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string file = OutputFolder("third") + "\\wide.json";
         WriteBytes(file, DescriptionOfLongTexts());
         RECT box{};
         std::vector<std::string> boxes;
         s.ThroughFiles(kOpen, {file}, [&](HWND shown) {
             // The No button tells the question about unsaved work from the box that is meant
             // here. So boxes takes in only what came without that button, and exactly one such
             // box is expected.
             if (GetDlgItem(shown, IDNO)) return IDNO;  // the class held before is not kept
             GetWindowRect(shown, &box);
             boxes.push_back(MessageBoxText(shown));
             return IDOK;
         });
         seen = Describe(box) + " on " + Describe(Screen()) + ", " + (boxes.empty() ? "" : Checks::Escaped(boxes[0].substr(0, 200)));
         // \x85 is the ellipsis in Windows code page 1252 and shows that a text was shortened; "
         // more" shows that the box did not list all sixty methods.
         return boxes.size() == 1 && WithinScreen(box) && Contains(boxes[0], "\x85") && Contains(boxes[0], " more");
     },
     true},
    {"third round 12. the tooltip of a 156-character save folder wraps within the screen",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND label = s.Item(kSavePath);
         std::string folder = "C:\\";
         while (folder.size() < 156) folder += "Folder" + std::to_string(folder.size()) + "\\";
         // The loop may go past 156 characters, and this cuts back to exactly that. No such folder
         // has to exist, since the label only shows the text and nothing is built here.
         folder.resize(156);
         SetTextOf(label, folder);
         RECT shown{};
         const std::string tip = HoverTip(s, label, &shown);
         seen = Checks::Escaped(tip) + "\", " + Describe(shown) + " on " + Describe(Screen()) + " \"";
         // The tip must hold a line feed, which shows that it was wrapped, and must still give the
         // folder whole once the breaks are taken out.
         return Unwrapped(tip) == folder && Contains(tip, "\n") && WithinScreen(shown);
     },
     true},
    {"third round 13. the splash picture is drawn at the screen's scale",
     [](Session& s, const std::string&, std::string& seen) {
         const RECT splash = s.SplashRect();
         seen = Describe(splash) + " at " + std::to_string(screenDpi) + " dots per inch";
         return splash.right - splash.left == AtScreenDpi(320) && splash.bottom - splash.top == AtScreenDpi(167);
     },
     true},
    {"fourth round 2. the status line's tooltip holds a long note whole",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth_a");
         // Without Shape.asm the note about the skipped checks appears, which gives a status long
         // enough to try the tooltip on.
         DeleteFileA((folder + "\\Shape.asm").c_str());
         SetTextOf(s.Item(kParentName), "Shape");
         s.Build(folder, "Point");
         const std::string status = s.Status();
         const std::string tip = HoverTip(s, s.Item(kStatus));
         // The parent is taken out again before the result is given, so the rows that follow do
         // not start with one.
         SetTextOf(s.Item(kParentName), "");
         seen = Checks::Escaped(tip) + "\", status \"" + status;
         return Contains(status, "was not found (looked in " + folder + ")") && Unwrapped(tip) == status;
     }},
    {"fourth round 9. BUILD, Yes, over hand edits says that it kept them",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth_a");
         const std::string file = folder + "\\Point.asm";
         WriteBytes(file, ReadBytes(Fixture("point_filled.asm")));
         OpenFile(s, file);
         // A new method makes the class differ from the file on the disk, so BUILD has something
         // to write while the lines filled in by hand must stay.
         s.AddMethod("Grow", "", "Grows the point");
         const std::vector<std::string> built = BuildAnswering(s, folder, "Point", {IDYES});
         seen = s.Status() + "\", " + AllOf(built);
         return s.Status() == "File Written! " + file + ", keeping your hand edits";
     }},
    {"fourth round 10. an error on the status line goes once the class changes",
     [](Session& s, const std::string&, std::string& seen) {
         SetTextOf(s.Item(kClassName), "");
         SendMessageA(s.Item(kBuild), BM_CLICK, 0, 0);
         seen = s.Status();
         Type(s.Item(kClassName), "P");
         const bool typed = s.Status().empty();
         s.AddMethod("Mended", "", "");
         // Nothing is selected, since the add just before ended any selection, so Delete gives its
         // warning. The add of a variable then changes the class, and that must clear the warning.
         s.Delete();
         seen += "\", then \"" + s.Status();
         const bool warned = s.Status() == kDeleteWarning;
         s.AddVariable("Mending", 0, "1", false, false);
         seen += "\", then \"" + s.Status();
         return typed && warned && s.Status().empty();
     }},
    {"fourth round 10. after BUILD, End and Down in a list with nothing highlighted move on from the caret entry",
     [](Session& s, const std::string& folder, std::string& seen) {
         const HWND methods = s.Item(kMethodList);
         bool sound = true;
         seen.clear();
         // target is -1 for the last entry and otherwise the distance from the caret: Down from
         // entry 0 goes to 1, and End in a list of five entries goes to 4.
         for (const auto& [key, name, target] : {std::tuple{VK_END, "End", -1}, std::tuple{VK_DOWN, "Down", 1}}) {
             ClickEntry(s, kMethodList, 0);
             s.AddMethod(std::string("zz") + name, "", "");  // last: the caret stays on the first entry
             s.Build(folder, "Keys");
             FocusControl(s, methods);
             const LRESULT caret = SendMessageA(methods, LB_GETCARETINDEX, 0, 0);
             const LRESULT expected = target < 0 ? SendMessageA(methods, LB_GETCOUNT, 0, 0) - 1 : caret + target;
             PressKey(s, methods, key);
             WaitUntil(3000, [&] { return SendMessageA(methods, LB_GETCURSEL, 0, 0) == expected; });
             const LRESULT shown = SendMessageA(methods, LB_GETCURSEL, 0, 0);
             seen += std::string(name) + " from " + std::to_string(caret) + " to " + std::to_string(shown) + ", \"" +
                     s.Status() + "\"; ";
             // The status line must name the entry too: the highlight alone would not show that
             // the window took it as its selection.
             sound = sound && shown == expected && s.Status() == s.Methods()[static_cast<std::size_t>(expected)];
         }
         return sound;
     }},
    {"fourth round 8. the title names the file and shows unsaved work; Open starts in the save folder; Save "
     "Description saves again without a dialog, Save Description As asks; New asks, then empties the class",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth_a8");
         const std::string title = " - Quorvex for MASM 32";
         WriteBytes(folder + "\\Fourth.asm", ReadBytes(Fixture("point.asm")));
         for (const char* name : {"\\Fourth.json", "\\Other.json"}) DeleteFileA((folder + name).c_str());
         SetTextOf(s.Item(kSavePath), folder);
         // Only a file name, without a folder: it opens only if the dialog starts in the save
         // folder set in the line before.
         OpenFile(s, "Fourth.asm");
         std::vector<std::string> titles{TextOf(s.Main())};
         SaveFileMenuPicture(s, "file-menu.bmp");
         s.AddMethod("Grow", "", "");
         titles.push_back(TextOf(s.Main()));
         // The class came from a class file, so there is no description yet to write to, and this
         // first save asks for a path. The next one has Fourth.json and must not ask.
         s.ThroughFiles(kSaveDescription, {folder + "\\Fourth.json"});
         titles.push_back(TextOf(s.Main()));
         SetTextOf(s.Item(kParentName), "Base");
         titles.push_back(TextOf(s.Main()));
         DWORD_PTR ignored = 0;  // sent: a dialog would keep it from returning
         const bool quiet = SendMessageTimeoutA(s.Main(), WM_COMMAND, kSaveDescription, 0, SMTO_NORMAL, 5000, &ignored);
         titles.push_back(TextOf(s.Main()));
         // That the command returned does not prove a save; the parent changed since the first one
         // has to be in the file.
         const bool savedAgain = Contains(ReadBytes(folder + "\\Fourth.json"), "\"Base\"");
         s.ThroughFiles(kSaveDescriptionAs, {folder + "\\Other.json"});
         titles.push_back(TextOf(s.Main()));
         // A change that is not saved, without which New would have nothing to ask about.
         SetTextOf(s.Item(kClassName), "Changed");
         const auto answering = [](int button) { return [button](HWND) { return button; }; };
         // Cancel comes first and must keep the class; only then does No let it go.
         const std::vector<std::string> kept = s.ThroughFiles(kNew, {}, answering(IDCANCEL));
         const bool keptClass = TextOf(s.Item(kClassName)) == "Changed";
         const std::vector<std::string> emptied = s.ThroughFiles(kNew, {}, answering(IDNO));
         titles.push_back(TextOf(s.Main()));
         seen = Joined(titles) + ", saved again " + std::to_string(quiet && savedAgain) + ", New asked \"" +
                AllOf(kept) + "\" and \"" + AllOf(emptied) + "\", then class \"" + TextOf(s.Item(kClassName)) +
                "\" " + Joined(s.Methods()) + " " + Joined(s.Variables()) + " path " + TextOf(s.Item(kSavePath));
         // In the order of the steps: opened, method added, saved, parent changed, saved again,
         // saved under another name, emptied. The last title names no file and so has no dash.
         const std::vector<std::string> expected = {"Fourth.asm" + title,  "*Fourth.asm" + title,
                                                    "Fourth.json" + title, "*Fourth.json" + title,
                                                    "Fourth.json" + title, "Other.json" + title,
                                                    "Quorvex for MASM 32"};
         // New empties the name, the methods and the variables but leaves the save path, so the
         // next class goes into the same folder.
         return titles == expected && quiet && savedAgain && kept.size() == 1 && Contains(kept[0], "not saved") &&
                keptClass && emptied.size() == 1 && TextOf(s.Item(kClassName)).empty() && s.Methods().empty() &&
                s.Variables().empty() && TextOf(s.Item(kSavePath)) == folder;
     }},
    {"fourth round 3. Open of Circle.asm, whose Draw still has the list Shape's Draw had, says so; BUILD then "
     "writes Draw with Shape's list, and Open says nothing more",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth");
         const std::string file = folder + "\\Circle.asm";
         // The ancestor is written next to the class file, where Open finds it and can compare the
         // two lists of Draw.
         WriteBytes(folder + "\\Shape.asm", ReadBytes(Fixture("../cli/inputs/ancestors/Shape.asm")));
         WriteBytes(file, ReadBytes(Fixture("../cli/inputs/circle_old_parent.asm")));
         const std::vector<std::string> opened = OpenFile(s, file);
         BuildAnswering(s, folder, "Circle", {IDYES});
         // lpTHIS is the object itself; A is the argument that Shape's Draw has and the old
         // override lacked.
         const bool rewritten = Contains(ReadBytes(file), "Circ_Draw_Funct  PROC uses edi lpTHIS:DWORD, A:DWORD\n");
         // Opened once more after the rewriting, the file agrees with its ancestor, so no box may
         // show.
         const std::vector<std::string> again = OpenFile(s, file);
         seen = AllOf(opened) + "\", status \"" + s.Status() + "\", rewritten " + std::to_string(rewritten) + ", then " +
                std::to_string(again.size()) + " boxes \"";
         return AnyContains(opened, "Circle.asm no longer matches its ancestors:") &&
                AnyContains(opened, "Draw: the file's override has the PROTO list \"\", the ancestor's is \", :DWORD\"") &&
                rewritten && again.empty();
     }},
    {"fourth round 7. the boxes speak the window's words: the kept procedure's method is no longer in the class, "
     "the parent-member warning points to Edit > Override Method, a refused file is not one Quorvex wrote",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth");
         const std::string point = folder + "\\Point.asm";
         WriteBytes(point, ReadBytes(Fixture("point_filled.asm")));
         OpenFile(s, point);
         ClickEntry(s, kMethodList, IndexOf(s.Item(kMethodList), "Move"));
         s.Delete();
         const std::vector<std::string> kept = BuildAnswering(s, folder, "Point", {IDYES, IDOK});
         s.AddMethod("Area", "", "");
         DeleteFileA((folder + "\\Shape.asm").c_str());
         // A class Shape with the method Area is built first, so that Shape.asm exists and holds
         // it. The same class, renamed Circle and given the parent Shape, then has an Area of its
         // own beside the parent's, which is what the warning is about.
         BuildAnswering(s, folder, "Shape", {});
         SetTextOf(s.Item(kParentName), "Shape");
         const std::vector<std::string> member = BuildAnswering(s, folder, "Circle", {IDNO});
         SetTextOf(s.Item(kParentName), "");
         WriteBytes(folder + "\\Notes.asm", "hello\n");
         const std::vector<std::string> refused = OpenFile(s, folder + "\\Notes.asm");
         seen = AllOf(kept) + "\", \"" + AllOf(member) + "\", \"" + AllOf(refused);
         // The phrases that must not appear are searched for in the boxes of the three cases
         // together.
         std::vector<std::string> all = kept;
         all.insert(all.end(), member.begin(), member.end());
         all.insert(all.end(), refused.begin(), refused.end());
         return AnyContains(kept, "Poin_Move_Funct: its method is no longer in the class") &&
                AnyContains(member, "method Area: ") &&
                AnyContains(member, "delete it, then choose it in Edit > Override Method to override Shape's method") &&
                AnyContains(refused, "not a class file that Quorvex wrote") && !AnyContains(all, "in the description") &&
                !AnyContains(all, "\"override\": true") && !AnyContains(all, "of quorvex");
     }},
};

// Goes on after a row that failed, so one run reports on the later ones too; a row that starts
// from what the failed one left may then fail as well. highDpiOnly replays just the marked rows.
void CheckFaults(Session& s, const std::string& folder, bool highDpiOnly = false) {
    for (const Fault& fault : kFaults) {
        if (highDpiOnly && !fault.alsoAtHighDpi) continue;
        std::string seen;
        const bool sound = fault.replay(s, folder, seen);
        s.Check().Expect(sound, std::string(fault.what) + " (\"" + seen + "\")");
    }
}

// Posted keys are taken after any sent message: the checks below wait for
// what a key does rather than for the key.
template <typename Condition>
bool Eventually(Condition&& condition) {
    return WaitUntil(3000, std::forward<Condition>(condition));
}

// Del and Enter in a list, F2 anywhere: Delete Entry and Change Entry from
// the keyboard alone.
void CheckEntryKeys(Session& s) {
    Checks& checks = s.Check();
    // The description repeats the name, so the dialog opened later shows in two fields whether it
    // was filled from the right entry.
    for (const char* name : {"Alpha", "Beta", "Gamma"}) s.AddMethod(name, "", name);
    const HWND methods = s.Item(kMethodList);
    FocusControl(s, methods);
    // Home goes to Alpha wherever the caret was before, so that Down is certain to reach Beta.
    PressKey(s, methods, VK_HOME);
    PressKey(s, methods, VK_DOWN);
    checks.Expect(Eventually([&] { return s.Status() == "Beta"; }), "Down in the method list selects Beta");
    PressKey(s, methods, VK_DELETE);
    checks.Expect(Eventually([&] { return s.Methods() == std::vector<std::string>{"Alpha", "Gamma"}; }) &&
                      s.Status().empty(),
                  "Del in the list deletes Beta " + Joined(s.Methods()));

    // Nothing is highlighted after the deletion, the caret is on Gamma: the
    // first key moves from there, as from a highlighted entry.
    PressKey(s, methods, VK_UP);
    checks.Expect(Eventually([&] { return s.Status() == "Alpha"; }),
                  "Up then moves from Gamma, under the caret, to Alpha (\"" + s.Status() + "\")");
    PressKey(s, methods, VK_RETURN);
    HWND dialog = s.WaitForDialog("Change Method");
    checks.Expect(dialog && TextOf(GetDlgItem(dialog, kMethodName)) == "Alpha" &&
                      TextOf(GetDlgItem(dialog, kDescription)) == "Alpha",
                  "Enter on Alpha opens Change Entry filled with Alpha (\"" +
                      (dialog ? TextOf(GetDlgItem(dialog, kMethodName)) : std::string("no dialog")) + "\")");
    if (!dialog) return;
    Session::Click(dialog, kMethodCancel);
    s.WaitGone(dialog);
    checks.Expect(s.WaitForFocus(methods), "CANCLE gives the focus back to the list");

    // No new selection is needed: Alpha, chosen before Enter, is still selected after the
    // cancelled dialog.
    PressKey(s, methods, VK_F2);
    dialog = s.WaitForDialog("Change Method");
    if (!checks.Expect(dialog != nullptr, "F2 opens Change Entry too")) return;
    SetTextOf(GetDlgItem(dialog, kMethodName), "Omega");
    Session::Click(dialog, kMethodOk);
    s.WaitGone(dialog);
    // The new name sorts behind Gamma, so the entry moves from first to last, and the selection
    // has to go with it.
    checks.Expect(s.Methods() == std::vector<std::string>{"Gamma", "Omega"} && s.Status() == "Omega",
                  "OK puts Omega in Alpha's place, sorted and selected " + Joined(s.Methods()));

    const HWND className = s.Item(kClassName);
    SetTextOf(className, "Shape");
    FocusControl(s, className);
    // In a text field Del belongs to the text. The pause gives a wrong deletion time to show, as
    // there is no effect to wait for.
    PressKey(s, className, VK_DELETE);
    Sleep(300);
    checks.Expect(s.Methods().size() == 2, "Del in the class name field deletes no entry");
}

// QUIT, Alt+F4 and File > Exit ask about unsaved work as Open does:
// Cancel keeps the window, Yes saves a description first; after a BUILD
// that wrote the class nothing is asked.
void CheckClosing(Checks& checks, const std::string& program) {
    const std::string folder = OutputFolder("closing");
    const std::string saved = folder + "\\Closing.json";
    DeleteFileA(saved.c_str());
    {
        // The first program is closed inside this block, so its Session is gone before the second
        // one starts.
        Session s(checks, program, "fourth round 1. closing with unsaved work");
        if (!s.Ready()) return;
        SetTextOf(s.Item(kClassName), "Closing");
        s.AddMethod("Kept", "", "");
        DWORD exitCode = 0;
        const std::vector<std::string> quit = CloseAnswering(s.App(), s.Item(kQuit), BM_CLICK, 0, IDCANCEL, exitCode);
        checks.Expect(quit.size() == 1 && Contains(quit[0], "not saved") && Contains(quit[0], "keep the window open"),
                      "QUIT asks about the unsaved class (\"" + AllOf(quit) + "\")");
        // 12345 is the value expected while the process is still running: Cancel must not end it.
        // exitCode was 0 before the call, so the number can only have come from CloseAnswering.
        checks.Expect(exitCode == 12345 && IsWindowVisible(s.Main()) && s.Methods() == std::vector<std::string>{"Kept"},
                      "Cancel keeps the window and the class " + Joined(s.Methods()));
        // SC_CLOSE is the system command that Alt+F4 turns into. The path in the last argument is
        // for the save dialog that follows the Yes.
        const std::vector<std::string> altF4 =
            CloseAnswering(s.App(), s.Main(), WM_SYSCOMMAND, SC_CLOSE, IDYES, exitCode, {saved});
        checks.Expect(altF4.size() == 1 && exitCode == 0 && Contains(ReadBytes(saved), "\"Kept\""),
                      "Alt+F4 asks too; Yes saves the description, then the process ends with code 0 (" +
                          std::to_string(exitCode) + ")");
    }
    Session s(checks, program, "fourth round 1. closing after BUILD");
    if (!s.Ready()) return;
    s.AddMethod("Built", "", "");
    s.Build(folder, "Closed");
    DWORD exitCode = 0;
    // IDCANCEL is the answer in case a question appears after all: it would keep the window open,
    // so both the list of boxes and the exit code would show it.
    const std::vector<std::string> exit = CloseAnswering(s.App(), s.Main(), WM_COMMAND, 1010, IDCANCEL, exitCode);
    checks.Expect(exit.empty() && exitCode == 0,
                  "after BUILD wrote the class File > Exit asks nothing and ends the process (\"" + AllOf(exit) + "\")");
}

}  // namespace

void CheckFaultsAtDpi(Checks& checks, const std::string& program, int dpi) {
    // Only notes the scale for the expected sizes; the screen itself has to be at that scale
    // before the call. The value stays set afterwards.
    screenDpi = dpi;
    Session s(checks, program, "the faults a user met at " + std::to_string(dpi) + " dots per inch, replayed");
    if (s.Ready()) CheckFaults(s, OutputFolder("built"), true);
}

// Each block runs a program of its own: its Session goes at the closing brace, so the next check
// starts with empty lists, a new trace and the focus where the program puts it. The folder is
// shared, and Build deletes the file it is about to write, so what one check built there does not
// disturb the next.
void CheckWindowCommands(Checks& checks, const std::string& program) {
    const std::string folder = OutputFolder("built");
    {
        // CheckTab has to come first, as it looks at where the focus is at the start. It adds no
        // entry, so CheckAddMethodDialog still finds the lists empty.
        Session s(checks, program, "Tab in the main window; the Add Method dialog");
        if (s.Ready()) {
            CheckTab(s);
            CheckAddMethodDialog(s, folder);
        }
    }
    {
        Session s(checks, program, "the Add Variable dialog");
        if (s.Ready()) CheckAddVariableDialog(s, folder);
    }
    {
        Session s(checks, program, "selection and Delete");
        if (s.Ready()) CheckSelectionAndDelete(s, folder);
    }
    {
        Session s(checks, program, "the worked example through the window");
        if (s.Ready()) CheckWorkedExample(s, folder);
    }
    {
        Session s(checks, program, "BUILD into a long folder, a missing folder and up to MAX_PATH");
        if (s.Ready()) CheckBuildFolders(s);
    }
    {
        Session s(checks, program, "the faults a user met, replayed");
        if (s.Ready()) CheckFaults(s, folder);
    }
    {
        Session s(checks, program, "Delete and Change Entry from the keyboard");
        if (s.Ready()) CheckEntryKeys(s);
    }
    // Needs no block here, as CheckClosing starts and ends its two sessions itself.
    CheckClosing(checks, program);
}

}  // namespace quorvex::driver
