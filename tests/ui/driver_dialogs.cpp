// The window commands, driven from outside through window messages only:
// the Add Method and Add Variable dialogs and Tab in the main window.
#include "driver_session.hpp"

namespace quorvex::driver {
namespace {

constexpr char kNameWarning[] = "  [ YOU MUST ENTER A VARIABLE NAME ]";

// Changes A to Z and nothing else. The checks retype a warning with it, to show that a dialog
// knows its own warning in lower case too.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// How a dialog is left without OK. The first four end it like CANCLE; Esc
// and Enter, which the dialog manager turns into commands 2 and 1, do
// nothing.
enum class Leave { Cancel, CloseBox, AltF4, Close, Esc, Enter };

struct LeaveWay {
    Leave way;
    const char* name;
    // Chooses the branch in CheckLeavingWithoutOk: wait for the dialog to go, or see that it stays
    // and then cancel it.
    bool closes;
};

constexpr LeaveWay kLeaveWays[] = {
    {Leave::Cancel, "CANCLE", true},     {Leave::CloseBox, "the close box", true},
    {Leave::AltF4, "Alt+F4", true},      {Leave::Close, "WM_CLOSE", true},
    {Leave::Esc, "Esc", false},          {Leave::Enter, "Enter", false},
};

// Posts the keys rather than sending them, because the dialog manager translates them in the
// message loop, which a sent message would bypass. They go to the name field, as typed keys go to
// the control with the focus.
void LeaveDialog(HWND dialog, Leave way, int cancelId, int fieldId) {
    const HWND field = GetDlgItem(dialog, fieldId);
    switch (way) {
    case Leave::Cancel: Session::Click(dialog, cancelId); break;
    // A click on the close box arrives at the dialog as this system command.
    case Leave::CloseBox: PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    // Alt held: the context bit, with F4's scan code.
    case Leave::AltF4: PostMessageA(field, WM_SYSKEYDOWN, VK_F4, (1 << 29) | (0x3E << 16) | 1); break;
    case Leave::Close: PostMessageA(dialog, WM_CLOSE, 0, 0); break;
    // The low word is the repeat count 1 and bits 16 to 23 hold the scan code, 0x01 for Esc and
    // 0x1C for Enter.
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
        // Taken anew for each way, so a way that does change the list fails its own check and not
        // those after it.
        const std::vector<std::string> before = ListTexts(s.Item(listId));
        const std::size_t mark = s.Mark();
        const HWND dialog = s.OpenDialog(button, caption);
        if (!checks.Expect(dialog != nullptr, std::string(caption) + " opens for " + way.name)) return;
        // Acceptable entries in the fields give the check its force: if Enter acted as OK, or a
        // way out saved, the dialog would close with a new list entry.
        SetTextOf(GetDlgItem(dialog, nameField), "Filled");
        // One loop serves both dialogs: GetDlgItem gives null for a control the dialog does not
        // have, and that field is skipped.
        for (const int id : {kInitialValue, kDescription})
            if (const HWND other = GetDlgItem(dialog, id)) SetTextOf(other, "1");
        Session::Click(dialog, typeButton);
        LeaveDialog(dialog, way.way, cancelId, nameField);
        if (way.closes) {
            checks.Expect(s.WaitGone(dialog), std::string(way.name) + " ends the " + caption + " dialog");
        } else {
            checks.Expect(s.StaysOpen(dialog) && TextOf(GetDlgItem(dialog, nameField)) == "Filled",
                          std::string(way.name) + " leaves the " + caption + " dialog open and unchanged");
            // Left through the cancel button, so that the list, trace and focus checks below apply
            // to Esc and Enter as well and the next dialog can open.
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

// length is the number of characters already in the field; appended says whether entry still fits
// behind them.
struct OverflowCase {
    std::size_t length;
    int button;
    const char* entry;
    bool appended;
};

}  // namespace

void CheckTab(Session& s) {
    Checks& checks = s.Check();
    const HWND className = s.Item(kClassName);
    const HWND parentName = s.Item(kParentName);
    if (!checks.Expect(s.WaitForFocus(className), "the class name field has the focus at start")) return;
    SetTextOf(parentName, "Shape");
    PostMessageA(className, WM_KEYDOWN, VK_TAB, (0x0F << 16) | 1);
    checks.Expect(s.WaitForFocus(parentName), "Tab in the class name field moves the focus to the parent field");
    // EM_GETSEL gives the start in the low word and the end in the high word; Shape has five
    // letters, so all selected is 0 and 5.
    checks.Expect(SendMessageA(parentName, EM_GETSEL, 0, 0) == MAKELONG(0, 5), "and selects its text");
    // IsDialogMessageA reads Shift from the thread's key state, which
    // posted keys do not change: Shift+Tab is sent as the WM_NEXTDLGCTL with
    // wParam 1 that IsDialogMessageA sends for it.
    PostMessageA(s.Main(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(s.Item(kAddMethod)), TRUE);
    checks.Expect(s.WaitForFocus(s.Item(kAddMethod)), "WM_NEXTDLGCTL with a control's handle gives it the focus");
    // With lParam 0 wParam is a direction, and 1 means the previous tab stop; with TRUE, as above,
    // it is a control's handle.
    PostMessageA(s.Main(), WM_NEXTDLGCTL, 1, 0);
    checks.Expect(s.WaitForFocus(parentName), "Shift+Tab from \"Add Method\" moves the focus to the parent field");
    PostMessageA(s.Main(), WM_NEXTDLGCTL, 1, 0);
    checks.Expect(s.WaitForFocus(className), "and Shift+Tab again back to the class name field");
    PostMessageA(s.Main(), WM_NEXTDLGCTL, 1, 0);
    checks.Expect(s.WaitForFocus(s.Item(kBrowsePath)),
                  "and on from the first tab stop round to the last, \"Browse Path\"");
}

void CheckAddMethodDialog(Session& s, const std::string& folder) {
    Checks& checks = s.Check();
    // Stands for the whole function: the last check compares the output from here on, so no dialog
    // in between may write a trace.
    const std::size_t mark = s.Mark();
    HWND dialog = s.OpenDialog(kAddMethod, "Add Method");
    if (!checks.Expect(dialog != nullptr, "\"Add Method\" opens the Add Method dialog")) return;
    checks.Expect(!IsWindowEnabled(s.Main()), "the main window is disabled meanwhile");
    const HWND name = GetDlgItem(dialog, kMethodName);
    const HWND proto = GetDlgItem(dialog, kProtoList);

    Session::Click(dialog, kMethodOk);
    checks.ExpectText(TextOf(name), kMethodWarning, "OK with an empty name writes the warning into the name field");
    checks.Expect(s.StaysOpen(dialog), "and the dialog stays open");
    // The field is no longer empty now, so OK has to recognise the warning itself or it would
    // become a method's name.
    Session::Click(dialog, kMethodOk);
    checks.Expect(s.StaysOpen(dialog) && TextOf(name) == kMethodWarning, "OK again on the warning changes nothing");
    SetTextOf(name, Lower(kMethodWarning));
    Session::Click(dialog, kMethodOk);
    checks.Expect(s.StaysOpen(dialog) && TextOf(name) == kMethodWarning,
                  "OK on the warning retyped in lower case is refused with the warning");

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
    // 127 characters and the terminator fill the 128 bytes. DWORD's entry has 8 characters, so 119
    // + 8 = 127 fits and 120 + 8 does not; the WORD and BYTE entries have 7, so 120 + 7 fits and
    // 121 + 7 does not. The text of 200 is too long before anything is added, and must come
    // through whole.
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
    // An entry has 7 characters, so the 63 that are kept are nine whole entries and the tenth is
    // lost.
    std::string longProto;
    for (int i = 0; i < 10; ++i) longProto += ", :BYTE";  // 70
    // At 127 it fills its field exactly; the -cut added below is what must vanish.
    const std::string longDescription(127, 'd');
    dialog = s.OpenDialog(kAddMethod, "Add Method");
    if (!dialog) return;
    SetTextOf(GetDlgItem(dialog, kMethodName), longName);
    SetTextOf(GetDlgItem(dialog, kProtoList), longProto);
    SetTextOf(GetDlgItem(dialog, kDescription), longDescription + "-cut");
    Session::Click(dialog, kMethodOk);
    checks.Expect(s.WaitGone(dialog), "OK with a name ends the dialog");
    checks.Expect(s.WaitForFocus(s.Item(kAddMethod)), "the focus is back on \"Add Method\" after OK");
    checks.Expect(s.AddMethod("Bare", "", ""), "a method with no PROTO list and no description is accepted");
    const std::vector<std::string> methods = s.Methods();
    // 31 characters are the N and 30 digits, so the cut drops exactly _cut_here. Bare comes first
    // though it was added second, because the list is sorted.
    checks.Expect(methods == std::vector<std::string>{"Bare", longName.substr(0, 31)},
                  "a 40-character name keeps its first 31 " + Joined(methods));

    const std::string file = s.Build(folder, "Cutting");
    const std::string cutProto = longProto.substr(0, 63);
    // Names in the class file carry the first four letters of the class here, hence Cutt_ for
    // Cutting. The line end behind cutProto matters: without it a longer list would match as well.
    checks.Expect(file.find("   Cutt_" + longName.substr(0, 31) + "Pto    TYPEDEF  PROTO  :DWORD" + cutProto + "\n") !=
                      std::string::npos,
                  "a 70-character PROTO list keeps its first 63 in the class file");
    checks.Expect(file.find("CMETHOD " + longName.substr(0, 31) + "    ; " + longDescription + "\n") != std::string::npos,
                  "a longer description keeps its first 127");
    // The blank after the semicolon is written even when no description follows it.
    checks.Expect(file.find("   Cutt_BarePto    TYPEDEF  PROTO  :DWORD\n") != std::string::npos &&
                      file.find("      CMETHOD Bare    ; \n") != std::string::npos,
                  "the empty PROTO list and description are written as empty texts");
    // 24 is the length of the expected line with its line end. It counts the two methods accepted
    // with OK; unlike accessors made for a variable, methods entered here leave no line of their
    // own.
    checks.ExpectText(s.OutputSince(mark, 24), "Meth COunt:  00000002H\r\n", "the only trace is BUILD's method count");
}

void CheckAddVariableDialog(Session& s, const std::string& folder) {
    Checks& checks = s.Check();
    HWND dialog = s.OpenDialog(kAddVariable, "Add Variable");
    if (!checks.Expect(dialog != nullptr, "\"Add Variable\" opens the Add Variable dialog")) return;
    // Captures dialog by reference, so once dialog is assigned again near the end both lambdas
    // read the new window. The handles name and value below are not renewed and belong to the
    // first.
    const auto checked = [&](int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0); };
    const auto freshState = [&] {
        return checked(kDwordRadio) == BST_CHECKED && checked(kWordRadio) == 0 && checked(kByteRadio) == 0 &&
               checked(kGetBox) == 0 && checked(kSetBox) == 0 && TextOf(GetDlgItem(dialog, kVariableName)).empty() &&
               TextOf(GetDlgItem(dialog, kInitialValue)).empty();
    };
    checks.Expect(freshState(), "it opens with DWORD chosen, both boxes clear and both fields empty");
    const HWND name = GetDlgItem(dialog, kVariableName);
    const HWND value = GetDlgItem(dialog, kInitialValue);

    // With both fields empty the name is looked at first, and the value gets no warning until a
    // name is there.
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
    SetTextOf(name, Lower(kNameWarning));
    // The value is acceptable now, so the refusal can come from the name alone.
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
        // 0 clicks no radio button, which leaves the type at the DWORD the dialog opens with.
        int typeRadio;
        const char* value;
        bool get, set;
        std::vector<std::string> accessors;
    } choices[] = {
        {"Plain", 0, "1", false, false, {}},
        {"OnlySet", kWordRadio, "2", false, true, {"setOnlySet"}},
        {"Both", kByteRadio, "3", true, true, {"getBoth", "setBoth"}},
    };
    // Both has to stay last, because the opening after the loop must follow a dialog with BYTE and
    // both boxes set.
    for (const auto& choice : choices) {
        const std::size_t mark = s.Mark();
        const std::vector<std::string> methodsBefore = s.Methods();
        checks.Expect(s.AddVariable(choice.name, choice.typeRadio, choice.value, choice.get, choice.set),
                      std::string("variable ") + choice.name + " is confirmed");
        checks.Expect(s.WaitForFocus(s.Item(kAddVariable)), "the focus is back on \"Add Variable\"");
        // Built after the variable is confirmed, since the addresses exist only then. Each
        // accessor is looked up by name, because the sorted list does not keep it at a fixed
        // place. For Plain the text stays empty.
        std::string expectedTrace;
        for (const std::string& accessor : choice.accessors)
            expectedTrace += Line(kGHeap, ItemData(s.Item(kMethodList), IndexOf(s.Item(kMethodList), accessor)));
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
    // No type is clicked for this one, so its value is later looked for on a dd line.
    SetTextOf(GetDlgItem(dialog, kInitialValue), "12345678901234567890");
    Session::Click(dialog, kVariableOk);
    checks.Expect(s.WaitGone(dialog), "OK ends it");
    const std::vector<std::string> variables = s.Variables();
    checks.Expect(variables == std::vector<std::string>{"Both", "OnlySet", "Plain", longName.substr(0, 31)},
                  "the variables, sorted; a 40-character name keeps 31 " + Joined(variables));

    // All four variables go into one class, and each line below comes from a particular one:
    // Plain, OnlySet, Both or the long name.
    const std::string file = s.Build(folder, "Vars");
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
    // Finds each line anywhere in the file; the line end in it keeps a longer value from matching,
    // such as all 20 digits.
    for (const auto& line : lines)
        checks.Expect(file.find(line.line) != std::string::npos, std::string("class file: ") + line.what);
}

}  // namespace quorvex::driver
