// The window commands, driven from outside through window messages only:
// selection, Delete and Change Entry, with the mouse and the keyboard.
#include "driver_session.hpp"

namespace quorvex::driver {
namespace {

// The label that opens the trace line of a freed record. Expected lines are built from it as
// Line(kDHeap, address) and compared as text, so the blanks at its end count.
constexpr char kDHeap[] = "DHeap>:  ";

// Posted keys are taken after any sent message: the checks below wait for
// what a key does rather than for the key.
template <typename Condition>
bool Eventually(Condition&& condition) {
    return WaitUntil(3000, std::forward<Condition>(condition));
}

}  // namespace

// Runs as one story: what one check leaves in the lists is the start of the next, so steps can't
// be reordered or dropped alone. It expects no methods at the start and ends with the methods
// Alpha and setX and the variables X and Y.
void CheckSelectionAndDelete(Session& s, const std::string& folder) {
    Checks& checks = s.Check();
    for (const char* name : {"Alpha", "Beta", "Gamma"}) s.AddMethod(name, "", "");
    checks.Expect(s.Methods() == std::vector<std::string>{"Alpha", "Beta", "Gamma"}, "three methods added");

    // Taken before the refused Delete. The text compared after Beta is gone therefore also shows
    // that neither that Delete nor the double-click traced anything.
    std::size_t mark = s.Mark();
    checks.ExpectText(s.Status(), "", "the status line is empty before any selection");
    s.Delete();
    checks.ExpectText(s.Status(), kDeleteWarning, "Delete before any double-click shows the warning");

    const HWND methods = s.Item(kMethodList);
    // The item data is the record's address. It has to be read now, since the entry is gone once
    // Delete has run.
    const LRESULT beta = ItemData(methods, 1);
    s.DoubleClick(kMethodList, 1);
    checks.ExpectText(s.Status(), "Beta", "a double-click shows the entry's name on the status line");
    s.Delete();
    checks.Expect(s.Methods() == std::vector<std::string>{"Alpha", "Gamma"},
                  "Delete removes exactly that entry " + Joined(s.Methods()));
    checks.ExpectText(s.Status(), "", "and empties the status line");
    checks.ExpectText(s.OutputSince(mark, 20), Line(kDHeap, beta), "and traces the freed record's address");
    // A fresh mark leaves Beta's line out, so the second Delete must add no output at all.
    mark = s.Mark();
    s.Delete();
    checks.ExpectText(s.Status(), kDeleteWarning, "Delete again shows the warning");
    checks.Expect(s.Methods().size() == 2 && s.OutputSince(mark).empty(), "and removes nothing");

    // A confirmed add ends the selection, though the name stays shown.
    s.DoubleClick(kMethodList, 0);
    s.AddMethod("Delta", "", "");
    checks.ExpectText(s.Status(), "Alpha", "a confirmed add leaves the selected name on the status line");
    s.Delete();
    // Delta stands between Alpha and Gamma because the list is sorted, not kept in the order of
    // adding.
    checks.Expect(s.Status() == kDeleteWarning && s.Methods() == std::vector<std::string>{"Alpha", "Delta", "Gamma"},
                  "but Delete after it shows the warning and removes nothing " + Joined(s.Methods()));
    s.DoubleClick(kMethodList, 0);
    s.AddVariable("Y", 0, "1", false, false);
    s.Delete();
    checks.Expect(s.Status() == kDeleteWarning && s.Methods().size() == 3 &&
                      s.Variables() == std::vector<std::string>{"Y"},
                  "so does a confirmed Add Variable " + Joined(s.Methods()) + " " + Joined(s.Variables()));

    // A cancelled add leaves the selection as it was, for either dialog.
    for (const auto& [button, caption, cancel] :
         {std::tuple{kAddMethod, "Add Method", kMethodCancel}, std::tuple{kAddVariable, "Add Variable", kVariableCancel}}) {
        // Also the number of entries that must be left. The first round starts from Alpha, Delta,
        // Gamma, takes Gamma at index 2 and leaves two; the second takes Delta at index 1 and
        // leaves one.
        const int last = static_cast<int>(s.Methods().size()) - 1;
        const std::string name = s.Methods().back();
        s.DoubleClick(kMethodList, last);
        const HWND dialog = s.OpenDialog(button, caption);
        if (dialog) Session::Click(dialog, cancel);
        s.WaitGone(dialog);
        s.Delete();
        const std::vector<std::string> left = s.Methods();
        checks.Expect(dialog && IndexOf(methods, name) < 0 && left.size() == static_cast<std::size_t>(last),
                      std::string("after a cancelled ") + caption + ", Delete removes the entry selected before (" +
                          name + ") " + Joined(left));
    }

    // A double-click with no selected entry selects nothing.
    SendMessageA(methods, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // The notification is sent by hand because a real double-click would first select the entry
    // under the mouse, and the case tested is a list without a selection.
    SendMessageA(s.Main(), WM_COMMAND, MAKEWPARAM(kMethodList, LBN_DBLCLK), reinterpret_cast<LPARAM>(methods));
    s.Delete();
    checks.Expect(s.Status() == kDeleteWarning && s.Methods() == std::vector<std::string>{"Alpha"},
                  "a double-click while the list has no selected entry selects nothing " + Joined(s.Methods()));

    // The variable and its accessors go their own ways.
    mark = s.Mark();
    // The flags ask for both accessors, so this one call makes three records: the variable, getX
    // and setX.
    s.AddVariable("X", 0, "0", true, true);
    const LRESULT getX = ItemData(methods, IndexOf(methods, "getX"));
    const LRESULT setX = ItemData(methods, IndexOf(methods, "setX"));
    checks.ExpectText(s.OutputSince(mark, 40), Line(kGHeap, getX) + Line(kGHeap, setX),
                      "variable X with get and set traces both accessors, the getter first");
    // getX is selected first on purpose. If that selection outlived the double-click on X, Delete
    // would remove the getter alone and the lists below would differ.
    s.DoubleClick(kMethodList, IndexOf(methods, "getX"));
    s.DoubleClick(kVariableList, 0);
    checks.ExpectText(s.Status(), "X", "a double-click in the other list replaces the selection");
    mark = s.Mark();
    // Read before Delete for the same reason as Beta's address; getX and setX were read above.
    const LRESULT x = ItemData(s.Item(kVariableList), 0);
    s.Delete();
    checks.Expect(s.Variables() == std::vector<std::string>{"Y"} && s.Methods() == std::vector<std::string>{"Alpha"},
                  "deleting variable X removes getX and setX too " + Joined(s.Methods()));
    checks.ExpectText(s.OutputSince(mark, 60), Line(kDHeap, x) + Line(kDHeap, getX) + Line(kDHeap, setX),
                      "and traces the variable's record, then its accessors'");
    const std::string file = s.Build(folder, "Point");
    // The last condition, that Alpha's procedure is there, keeps an empty or missing file from
    // passing the three searches that must find nothing.
    checks.Expect(file.find("getX") == std::string::npos && file.find("setX") == std::string::npos &&
                      file.find("[edi].X") == std::string::npos && file.find("Poin_Alpha_Funct") != std::string::npos,
                  "BUILD writes neither getX nor setX");

    s.AddVariable("X", 0, "0", true, true);
    // The new getX has a new record, so its address is read again rather than taken from the one
    // deleted above.
    const LRESULT getX2 = ItemData(methods, IndexOf(methods, "getX"));
    mark = s.Mark();
    s.DoubleClick(kMethodList, IndexOf(methods, "getX"));
    s.Delete();
    checks.Expect(s.Methods() == std::vector<std::string>{"Alpha", "setX"} &&
                      s.Variables() == std::vector<std::string>{"X", "Y"},
                  "a derived accessor is deleted like any method, its variable stays " + Joined(s.Methods()));
    checks.ExpectText(s.OutputSince(mark, 20), Line(kDHeap, getX2), "with the address its \"GHeap>:  \" line gave");
}

// Del and Enter in a list, F2 anywhere: Delete Entry and Change Entry from
// the keyboard alone.
void CheckEntryKeys(Session& s) {
    Checks& checks = s.Check();
    // Each method gets its own name as its description, so that the dialog opened on Alpha can be
    // checked in two fields.
    for (const char* name : {"Alpha", "Beta", "Gamma"}) s.AddMethod(name, "", name);
    const HWND methods = s.Item(kMethodList);
    FocusControl(s, methods);
    // Home first gives a known start, whatever entry had the caret after the adds; Down then goes
    // from Alpha to Beta.
    PressKey(s, methods, VK_HOME);
    PressKey(s, methods, VK_DOWN);
    checks.Expect(Eventually([&] { return s.Status() == "Beta"; }), "Down in the method list selects Beta");
    PressKey(s, methods, VK_DELETE);
    // The wait stands first in the condition, so the status line is read after the deletion has
    // been seen.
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
    // Cancelled, so Alpha is still there unchanged for F2 to open next.
    Session::Click(dialog, kMethodCancel);
    s.WaitGone(dialog);
    checks.Expect(s.WaitForFocus(methods), "CANCLE gives the focus back to the list");

    PressKey(s, methods, VK_F2);
    dialog = s.WaitForDialog("Change Method");
    // Without the dialog the steps below have nothing to act on, so the function ends here once
    // the failure is recorded.
    if (!checks.Expect(dialog != nullptr, "F2 opens Change Entry too")) return;
    SetTextOf(GetDlgItem(dialog, kMethodName), "Omega");
    Session::Click(dialog, kMethodOk);
    s.WaitGone(dialog);
    checks.Expect(s.Methods() == std::vector<std::string>{"Gamma", "Omega"} && s.Status() == "Omega",
                  "OK puts Omega in Alpha's place, sorted and selected " + Joined(s.Methods()));

    const HWND className = s.Item(kClassName);
    SetTextOf(className, "Shape");
    FocusControl(s, className);
    PressKey(s, className, VK_DELETE);
    // There is no change to wait for when the right outcome is that nothing happens, so the key
    // gets a fixed time. Omega is still selected, so a Del that reached the list would have an
    // entry to remove.
    Sleep(300);
    checks.Expect(s.Methods().size() == 2, "Del in the class name field deletes no entry");
}

}  // namespace quorvex::driver
