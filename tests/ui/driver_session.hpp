// What the parts of the window commands' checks share: a Quorvex.exe of its own
// with its main window, the controls' numbers, and the helpers more than one
// part uses.
#pragma once

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "driver_checks.hpp"
#include "driver_support.hpp"

#if !defined(QUORVEX_FIXTURES) || !defined(QUORVEX_EXAMPLES)
#error "QUORVEX_FIXTURES and QUORVEX_EXAMPLES name the folders of the expected class files and of the examples"
#endif

namespace quorvex::driver {

// Main window
constexpr int kClassName = 6001, kParentName = 6051, kSavePath = 6002, kStatus = 7004;

constexpr int kMethodList = 7001, kVariableList = 7002;

constexpr int kBuild = 8001, kAddMethod = 8002, kAddVariable = 8003, kQuit = 8005, kBrowsePath = 8006, kDelete = 8007;

// Add Method
constexpr int kMethodName = 6011, kProtoList = 6012, kDescription = 6013;

constexpr int kDwordButton = 8011, kWordButton = 8012, kByteButton = 8013, kMethodOk = 8014, kMethodCancel = 8015;

// Add Variable
constexpr int kVariableName = 6021, kInitialValue = 6022;

constexpr int kDwordRadio = 7031, kWordRadio = 7032, kByteRadio = 7033, kGetBox = 7034, kSetBox = 7035;

constexpr int kVariableOk = 8019, kVariableCancel = 8020;

// The menu commands
constexpr WPARAM kOpen = 1011, kSaveDescription = 1012, kNew = 1013, kSaveDescriptionAs = 1014;
constexpr WPARAM kChangeEntry = 1110, kOverrideMethod = 1112, kAbstractClass = 1113, kAbout = 1900;

// Add Method's Abstract box; Override Method
constexpr int kAbstractBox = 8016;
constexpr int kOverrideList = 6031, kOverrideDescription = 6032, kOverrideOk = 8021;

constexpr char kMethodWarning[] = "    [ YOU MUST PROVIDE A METHOD NAME! ]";

constexpr char kValueWarning[] = "  [ YOU MUST ENTER AN INITIAL VALUE ]";

constexpr char kDeleteWarning[] = "[ Entry Not Valid, Reselect Data To Remove ]";

constexpr char kGHeap[] = "GHeap>:  ";

inline std::string Hex(LRESULT value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lXH", static_cast<unsigned long>(value));
    return text;
}

inline std::string Line(const std::string& label, LRESULT value) { return label + Hex(value) + "\r\n"; }

// The record address that the entry carries.
inline LRESULT ItemData(HWND list, int index) { return SendMessageA(list, LB_GETITEMDATA, index, 0); }

inline int IndexOf(const std::vector<std::string>& texts, const std::string& text) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int>(i);
    return -1;
}

inline int IndexOf(HWND list, const std::string& text) { return IndexOf(ListTexts(list), text); }

// A file of tests/fixtures, or of examples, as a Windows path.
inline std::string Fixture(const std::string& name) { return WindowsPath(std::string(QUORVEX_FIXTURES) + "/" + name); }
inline std::string Example(const std::string& name) { return WindowsPath(std::string(QUORVEX_EXAMPLES) + "/" + name); }

// A Quorvex.exe of its own and its main window once the splash has gone.
class Session {
public:
    Session(Checks& checks, const std::string& program, const std::string& what) : checks_(checks), app_(program) {
        std::printf("# %s\n", what.c_str());
        if (!checks.Expect(app_.Started(), "Quorvex.exe starts")) return;
        main_ = WaitForMainWindow(app_.Id(), &splashRect_);
        checks.Expect(main_ != nullptr, "the main window appears");
    }
    // Where the splash stood while it was up.
    RECT SplashRect() const { return splashRect_; }

    // A menu command through its file dialogs and boxes: see ThroughFileDialogs.
    std::vector<std::string> ThroughFiles(WPARAM command, const std::vector<std::string>& paths,
                                          const std::function<int(HWND)>& answer = {}) {
        return ThroughFileDialogs(app_.Id(), main_, command, paths, answer);
    }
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
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &thread);
        return thread.hwndFocus;
    }
    bool WaitForFocus(HWND control) const {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(10))
            if (Focus() == control) return true;
        return false;
    }

    // The trace written since the mark, once it holds at least `expected`
    // bytes or a moment has passed.
    std::size_t Mark() const { return app_.Output().size(); }
    std::string OutputSince(std::size_t mark, std::size_t expected = 0) const {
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
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(10)) {
            const HWND dialog = FindProcessDialog(app_.Id(), caption);
            if (dialog && IsWindowVisible(dialog)) return dialog;
        }
        return nullptr;
    }
    // The dialog goes before its command has added the record; a message
    // sent to the main window is taken only once the command has returned.
    bool WaitGone(HWND dialog) const {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(10)) {
            if (IsWindow(dialog) || !IsWindowEnabled(main_)) continue;
            DWORD_PTR ignored = 0;
            return SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored) != 0;
        }
        return false;
    }
    // Still up a moment later, with the main window still disabled.
    bool StaysOpen(HWND dialog) const {
        Sleep(300);
        return IsWindow(dialog) && IsWindowVisible(dialog) && !IsWindowEnabled(main_);
    }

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
        if (get) Click(dialog, kGetBox);
        if (set) Click(dialog, kSetBox);
        Click(dialog, kVariableOk);
        return WaitGone(dialog);
    }

    // A click whose handler returns can be sent.
    static void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

    void DoubleClick(int listId, int index) {
        const HWND list = Item(listId);
        SendMessageA(list, LB_SETCURSEL, index, 0);
        SendMessageA(main_, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    }
    void Delete() { SendMessageA(Item(kDelete), BM_CLICK, 0, 0); }

    // BUILD into the folder; gives the file's bytes.
    std::string Build(const std::string& folder, const std::string& className) {
        const std::string path = folder + "\\" + className + ".asm";
        DeleteFileA(path.c_str());
        SetTextOf(Item(kClassName), className);
        SetTextOf(Item(kSavePath), folder);
        // Some classes built here have warnings: Yes writes them as they are.
        SendAnswering(app_.Id(), Item(kBuild), BM_CLICK, 0, 0, [](HWND) { return IDYES; });
        return ReadBytes(path);
    }

    // QUIT, then the whole trace once the process has ended.
    std::string Quit() {
        DWORD exitCode = 12345;
        CloseAnswering(app_, Item(kQuit), BM_CLICK, 0, IDNO, exitCode);
        checks_.Expect(exitCode == 0, "QUIT ends the process with exit code 0");
        main_ = nullptr;
        return app_.Output();
    }

private:
    Checks& checks_;
    AppProcess app_;
    HWND main_ = nullptr;
    RECT splashRect_{};
};

// Rests the mouse on the control; gives the text of the tooltip that shows,
// and where it stood. A screenshot takes the main window with the tip.
inline std::string HoverTip(Session& s, HWND control, RECT* shown = nullptr, const char* screenshot = "");

// The files in a folder, "." and ".." left out.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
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

// A key posted to a control, so that it passes through the message loop.
inline void PressKey(Session& s, HWND control, WPARAM key) {
    PostMessageA(control, WM_KEYDOWN, key, 1);
    PostMessageA(control, WM_KEYUP, key, 0xC0000001);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(s.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
}

// Ctrl and the key typed as a user types them: the program's shortcuts read
// Ctrl from the key state, which posted keys leave as it was.
inline void PressCtrlKey(WORD key) {
    const WORD keys[] = {VK_CONTROL, key, key, VK_CONTROL};
    INPUT inputs[4] = {};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, inputs, sizeof(INPUT));
}

inline void FocusControl(Session& s, HWND control) {
    PostMessageA(s.Main(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    s.WaitForFocus(control);
}

// Moves the mouse as a user does, so that the window under it sees it.
inline void MoveMouse(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

inline std::string HoverTip(Session& s, HWND control, RECT* shown, const char* screenshot) {
    RECT rect{};
    GetWindowRect(control, &rect);
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    // A tip of another control still fading out would be read in place of this one's.
    WaitUntil(3000, [&] { return !FindVisibleProcessWindow(s.App().Id(), "tooltips_class32"); });
    MoveMouse(x - 2, y);
    std::string text;
    int step = 0;
    WaitUntil(5000, [&] {
        if (step < 3) MoveMouse(x + step++, y);
        const HWND tip = FindVisibleProcessWindow(s.App().Id(), "tooltips_class32");
        if (!tip) return false;
        text = TextOf(tip);
        if (shown) GetWindowRect(tip, shown);
        if (*screenshot) {
            Sleep(300);  // let it finish painting
            RECT window{}, tipRect{}, both{};
            GetWindowRect(s.Main(), &window);
            GetWindowRect(tip, &tipRect);
            UnionRect(&both, &window, &tipRect);
            CaptureScreen(both).SaveBmp(screenshot);
        }
        return true;
    });
    MoveMouse(0, 0);
    return text;
}

// The dots per inch the screen is set to for this run of the driver.
inline int screenDpi = 96;

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

inline std::string AllOf(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : " | ") + Checks::Escaped(text.substr(0, 300));
    return all;
}

// The parts, each in the file named after it.
// driver_dialogs.cpp: the Add Method and Add Variable dialogs and Tab in the main window.
void CheckTab(Session& s);
void CheckAddMethodDialog(Session& s, const std::string& folder);
void CheckAddVariableDialog(Session& s, const std::string& folder);

// driver_entries.cpp: selection, Delete and Change Entry, with the mouse and the keyboard.
void CheckSelectionAndDelete(Session& s, const std::string& folder);
void CheckEntryKeys(Session& s);

// driver_build.cpp: the worked example built through the window, and BUILD's folders.
void CheckWorkedExample(Session& s, const std::string& folder);
void CheckBuildFolders(Session& s);

// driver_faults.cpp: the faults a user met, replayed.
void CheckFaults(Session& s, const std::string& folder, bool highDpiOnly = false);

// driver_closing.cpp: QUIT, Alt+F4, File > Exit and the end of the session, with unsaved work and without.
void CheckClosing(Checks& checks, const std::string& program);

// driver_class_tree.cpp: File > Classes in Folder, its tree and the class it opens.
void CheckClassTree(Session& s);

}  // namespace quorvex::driver
