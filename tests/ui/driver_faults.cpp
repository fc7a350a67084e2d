// The window commands, driven from outside through window messages only:
// the faults a user met, replayed.
#include "driver_session.hpp"

namespace quorvex::driver {
namespace {

// Types into the control as the keyboard does, replacing any selection.
void Type(HWND control, const std::string& text) {
    // The cast keeps letters above 0x7F whole: where char is signed, '\xF6' would otherwise be
    // widened to a negative number instead of 0xF6. The edit control puts the first character in
    // place of the selected text and the rest behind it.
    for (const char c : text) SendMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Whether the control has the focus with its whole text selected.
bool SelectedWhole(Session& s, HWND control) {
    // EM_GETSEL gives the start of the selection in the low word and its end in the high word.
    // With "Area" wholly selected that is 0 and 4, the length of the text.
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
    // The middle of the entry's row, in the list's own coordinates: with rows 16 high, index 2
    // gives 16 * 2 + 8 = 40. The sum counts rows from the top edge, so it holds while the list is
    // not scrolled.
    const LPARAM at = MAKELPARAM(8, static_cast<int>(height) * index + static_cast<int>(height) / 2);
    DWORD_PTR ignored = 0;
    // Each send returns once the list has handled the message, or after five seconds if the window
    // hangs. The press comes before the release, as a list box needs both to finish a click.
    SendMessageTimeoutA(list, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_NORMAL, 5000, &ignored);
    SendMessageTimeoutA(list, WM_LBUTTONUP, 0, at, SMTO_NORMAL, 5000, &ignored);
}

// The whole text the window puts into the class name field. It is compared in full, so the blanks
// in front count.
constexpr char kClassWarning[] = "  [ You Must Provide A Class Name Before Build ]";

HWND OpenChangeEntry(Session& s, const char* caption) {
    // Posted, because a sent command would not return while the dialog is open, and the caller
    // still has to work in that dialog. Callers test the result for null, which means that no such
    // dialog came up.
    PostMessageA(s.Main(), WM_COMMAND, kChangeEntry, 0);
    return s.WaitForDialog(caption);
}

// A tooltip's text without the line breaks that wrap it.
std::string Unwrapped(std::string text) {
    // Carriage returns and line feeds go one by one, so either kind of break is undone. Comparing
    // the result with the original text then shows that wrapping added breaks and changed nothing
    // else.
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

// One fault a user met, replayed through window messages: gives whether the
// window now does the sound thing, and says what was seen.
struct Fault {
    // The title of the check; the numbers at its start group the replays.
    const char* what;
    // What is put into seen is printed between quotation marks by CheckFaults. That is why many
    // replays close and reopen the quotes themselves, as in "\", status \"". It is filled in on
    // success too, since the report shows it either way.
    bool (*replay)(Session& s, const std::string& folder, std::string& seen);
    bool alsoAtHighDpi = false;  // replayed again with the screen at 144 dots per inch
};

// Scales a size given for 96 dots per inch, rounding to the nearest pixel. At 144, 320 becomes
// 480, and 167 becomes 250.5 and so 251.
int AtScreenDpi(int pixels) { return MulDiv(pixels, screenDpi, 96); }

// The screen, from the desktop window's rectangle.
RECT Screen() {
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    return screen;
}

// The test for a width above zero matters: callers start from a zeroed rectangle, which would
// otherwise count as lying within the screen when no box or tooltip was ever measured.
bool WithinScreen(const RECT& rect) {
    const RECT screen = Screen();
    return rect.left >= screen.left && rect.top >= screen.top && rect.right <= screen.right &&
           rect.bottom <= screen.bottom && rect.right > rect.left;
}

// Gives position and size rather than the two corners: left 10, top 20, right 110, bottom 70 reads
// "(10, 20) 100 x 50".
std::string Describe(const RECT& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") " +
           std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top);
}

// A text's width in the dialogs' font, the bold 8-point "MS Sans Serif", at
// the screen's dots per inch.
long DialogTextWidth(const std::string& text) {
    // A memory device context is enough to measure text, so no window is needed.
    const HDC dc = CreateCompatibleDC(nullptr);
    // The negative height asks for the size of the characters without the font's internal leading,
    // which is how point sizes are counted. Eight points are 11 pixels at 96 dots per inch and 16
    // at 144.
    const HFONT font = CreateFontA(-MulDiv(8, screenDpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   0, 0, 0, 0, "MS Sans Serif");
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The earlier font goes back in first, because a font must not be deleted while it is selected
    // into a device context.
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return size.cx;
}

HWND OpenOverrideMethod(Session& s) {
    // Posted for the same reason as in OpenChangeEntry. Null comes back when the dialog doesn't
    // open, and the callers check for it.
    PostMessageA(s.Main(), WM_COMMAND, kOverrideMethod, 0);
    return s.WaitForDialog("Override Method");
}

// A box's text without the breaks the window put into long lines, each
// after a blank.
std::string Unbroken(std::string text) {
    // Takes out the line feed and keeps the blank, so "a \nb" becomes "a b". A line feed without a
    // blank before it stays, and so does the second of two after one blank, because the search
    // goes on behind the blank. Paragraph breaks in the boxes can thus still be matched.
    for (std::size_t at = text.find(" \n"); at != std::string::npos; at = text.find(" \n", at + 1)) text.erase(at + 1, 1);
    return text;
}

// Each text is unbroken first, since the phrase looked for may run across a wrapped line. An empty
// list gives false, so a check that something is not said passes when no box came up; the replays
// pair it with one that must be found.
bool AnyContains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts)
        if (Contains(Unbroken(text), part)) return true;
    return false;
}

// Changes the first place only, and gives the text back as it was if there is none. The replays
// use it to make one deliberate change to a fixture.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Opens the file as the class of the window, past any question about the
// class it held; gives the boxes shown.
std::vector<std::string> OpenFile(Session& s, const std::string& path) { return s.ThroughFiles(kOpen, {path}); }

// BUILD into the folder with the class name, answering its boxes in turn.
std::vector<std::string> BuildAnswering(Session& s, const std::string& folder, const std::string& className,
                                        std::vector<int> answers, RECT* lastBox = nullptr) {
    SetTextOf(s.Item(kClassName), className);
    SetTextOf(s.Item(kSavePath), folder);
    // Counts the boxes answered so far. With {IDYES, IDOK} the first box gets Yes and the second
    // OK; boxes beyond the list get OK, so an empty list answers OK to everything.
    std::size_t next = 0;
    return SendAnswering(s.App().Id(), s.Item(kBuild), BM_CLICK, 0, 0, [&](HWND box) {
        if (lastBox) GetWindowRect(box, lastBox);
        return next < answers.size() ? answers[next++] : IDOK;
    });
}

// Opens a hand-filled Point.asm in the folder, deletes Move and BUILDs over
// the file, keeping the hand edits; gives the boxes shown.
std::vector<std::string> BuildWithoutMove(Session& s, const std::string& folder) {
    const std::string file = folder + "\\Point.asm";
    // Written anew on each call, as the BUILD at the end overwrites it and the next caller needs
    // the hand-filled file again.
    WriteBytes(file, ReadBytes(Fixture("point_filled.asm")));
    OpenFile(s, file);
    // Delete acts on the selected entry, so Move is clicked first. The file had to be opened
    // before that, since opening fills the lists.
    ClickEntry(s, kMethodList, IndexOf(s.Item(kMethodList), "Move"));
    s.Delete();
    return BuildAnswering(s, folder, "Point", {IDYES, IDOK});
}

// Selects the method or variable and opens Change Entry on it.
HWND ChangeEntryOf(Session& s, int listId, const std::string& name, const char* captionPart) {
    // Change Entry works on the selected entry, so the click has to come before the command.
    ClickEntry(s, listId, IndexOf(s.Item(listId), name));
    return OpenChangeEntry(s, captionPart);
}

// A description whose many long texts are cut as it is opened.
std::string DescriptionOfLongTexts() {
    std::string json = "{\"class\": \"Wide\", \"methods\": [";
    // The number in each name keeps the sixty names distinct, and the forty letters behind it make
    // them long: M59 has 43 characters. Every entry but the first puts its comma in front, which
    // keeps the JSON valid at both ends.
    for (int i = 0; i < 60; ++i)
        json += std::string(i ? "," : "") + "{\"name\": \"M" + std::to_string(i) + std::string(40, 'W') +
                "\", \"description\": \"" + std::string(140, 'W') + "\"}";
    return json + "]}";
}

// The replays run from top to bottom in one window, and many build on what earlier ones left: Area
// comes from the first replay numbered 2 and is expected by those numbered 4 and 6, and Length
// from 3 is still listed when Depth is changed. A new replay must leave such entries alone. Those
// marked for the high-DPI run are also run without the others, so they have to set up what they
// need themselves.
const Fault kFaults[] = {
    {"1. BUILD without a class name selects the warning, so typing \"Shape\" replaces it",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND name = s.Item(kClassName);
         SetTextOf(name, "");
         // Sent, so BUILD has finished and the warning is in the field when the next line looks at
         // the selection.
         SendMessageA(s.Item(kBuild), BM_CLICK, 0, 0);
         const bool selected = SelectedWhole(s, name);
         Type(name, "Shape");
         seen = TextOf(name);
         // Typing gives exactly "Shape" only if the first letter replaced the whole warning; any
         // rest of it would show in the text.
         return selected && seen == "Shape";
     }},
    {"1. a class name that still begins with the warning is refused with it, and makes no file",
     [](Session& s, const std::string& folder, std::string& seen) {
         // Puts "Shape" behind the warning, as happens when a user types without clearing the
         // field. Build gives the text of the file, so an empty result stands for no file.
         const std::string file = s.Build(folder, std::string(kClassWarning) + "Shape");
         seen = TextOf(s.Item(kClassName)) + "\", status \"" + s.Status();
         return file.empty() && TextOf(s.Item(kClassName)) == kClassWarning && SelectedWhole(s, s.Item(kClassName)) &&
                s.Status() == "Not Written! No Class Name";
     }},
    {"1. the method name warning is selected, refused with text behind it, and typed over",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND dialog = s.OpenDialog(kAddMethod, "Add Method");
         if (!dialog) return false;
         const HWND name = GetDlgItem(dialog, kMethodName);
         // OK with the name still empty is what brings up the warning.
         Session::Click(dialog, kMethodOk);
         const bool selected = SelectedWhole(s, name);
         SetTextOf(name, std::string(kMethodWarning) + "Area");
         Session::Click(dialog, kMethodOk);
         // Three things make a refusal: the dialog stays open, the added "Area" is gone from the
         // field, and the warning is selected again so that typing replaces it.
         const bool refused = s.StaysOpen(dialog) && TextOf(name) == kMethodWarning && SelectedWhole(s, name);
         Type(name, "Area");
         seen = TextOf(name);
         // Cancelled, so this trial name doesn't get into the list; later replays compare the list
         // of methods exactly.
         Session::Click(dialog, kMethodCancel);
         s.WaitGone(dialog);
         return selected && refused && seen == "Area";
     }},
    {"1. the initial value warning is selected, refused with text behind it, and typed over",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND dialog = s.OpenDialog(kAddVariable, "Add Variable");
         if (!dialog) return false;
         const HWND value = GetDlgItem(dialog, kInitialValue);
         // The name is filled in so that the missing initial value is the one thing left to
         // refuse.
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
         // BUILD needs a method to write a file, and the replay starts from a success so that
         // "File Written!" is there to be replaced.
         s.AddMethod("Area", ", :DWORD", "Gives the area");
         s.Build(folder, "Shape");
         const bool written = s.Status() == "File Written! " + folder + "\\Shape.asm";
         seen = s.Status();
         SetTextOf(s.Item(kClassName), "");
         SendMessageA(s.Item(kBuild), BM_CLICK, 0, 0);
         const bool noName = s.Status() == "Not Written! No Class Name";
         seen += "\", \"" + s.Status();
         s.DoubleClick(kMethodList, IndexOf(s.Item(kMethodList), "Area"));
         s.Delete();
         // The class name is given again here, so the empty method list is the reason left for not
         // writing.
         s.Build(folder, "Shape");
         seen += "\", \"" + s.Status();
         const bool noMethods = s.Status() == "Not Written! No Methods Listed";
         // Puts Area back with the same PROTO list and description, as the replays numbered 4 and
         // 6 look for exactly these.
         s.AddMethod("Area", ", :DWORD", "Gives the area");
         return written && noName && noMethods;
     }},
    {"3. double-click Length, click Size: Delete removes Size, the one highlighted",
     [](Session& s, const std::string&, std::string& seen) {
         s.AddVariable("Length", 0, "1", false, false);
         s.AddVariable("Size", 0, "2", false, false);
         // The double-click and the click pick different entries. Delete must follow the click,
         // the later of the two; if it still went by the double-click, Length would be gone and
         // Size would stay.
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
         // The file must not be empty, or the search for a leftover "[edi].X" would pass on a
         // BUILD that wrote nothing.
         return s.Methods() == std::vector<std::string>{"Area"} && !file.empty() &&
                file.find("[edi].X") == std::string::npos;
     }},
    {"5. \"Write Failed!\" says why; names that cannot be file names make no file",
     [](Session& s, const std::string& folder, std::string& seen) {
         s.Build(folder + "\\Missing", "Shape");
         seen = s.Status();
         // "Write Failed! " is 14 characters long, so a length above 15 asks for a reason of at
         // least two characters behind it.
         bool sound = s.Status().starts_with("Write Failed! ") && s.Status().size() > 15;
         // A folder of its own, so that listing it shows any file made, under whatever name. On
         // NTFS, for instance, a name like "a:b" can leave a file called "a", and CON names a
         // device rather than a file.
         const std::string names = OutputFolder("names");
         for (const char* name : {"a:b", "a?b", "CON", "Shape."}) {
             s.Build(names, name);
             seen += "\", \"" + s.Status();
             sound = sound && s.Status().starts_with("Not Written! Class Name: ");
         }
         seen += "\", files " + Joined(FolderEntries(names)) + " \"";
         return sound && FolderEntries(names).empty();
     }},
    {"6. Change Entry opens Area filled in; CANCLE changes nothing, OK replaces it in place",
     [](Session& s, const std::string& folder, std::string& seen) {
         const HWND methods = s.Item(kMethodList);
         ClickEntry(s, kMethodList, IndexOf(methods, "Area"));
         // The address of the record behind the entry. If it is the same after CANCLE, the entry
         // was not deleted and added again.
         const LRESULT record = ItemData(methods, IndexOf(methods, "Area"));
         HWND dialog = OpenChangeEntry(s, "Change Method");
         if (!dialog) return false;
         // Joins the three fields with bars, so one comparison covers them all and a mismatch
         // shows in the report.
         seen = TextOf(GetDlgItem(dialog, kMethodName)) + "|" + TextOf(GetDlgItem(dialog, kProtoList)) + "|" +
                TextOf(GetDlgItem(dialog, kDescription));
         const bool filled = seen == "Area|, :DWORD|Gives the area";
         SetTextOf(GetDlgItem(dialog, kMethodName), "Changed");
         Session::Click(dialog, kMethodCancel);
         s.WaitGone(dialog);
         const bool unchanged = s.Methods() == std::vector<std::string>{"Area"} && ItemData(methods, 0) == record;
         // Opened a second time, as the first dialog was used up by the cancelled change.
         dialog = OpenChangeEntry(s, "Change Method");
         if (!dialog) return false;
         SetTextOf(GetDlgItem(dialog, kMethodName), "Perimeter");
         SetTextOf(GetDlgItem(dialog, kProtoList), ", :WORD");
         Session::Click(dialog, kMethodOk);
         s.WaitGone(dialog);
         const std::string file = s.Build(folder, "Shape");
         seen += "\", " + Joined(s.Methods()) + " \"";
         // The prefix is the first four letters of the class name, so Shape gives "Shap_". The
         // list entered, ", :WORD", stands behind a first :DWORD that the window adds itself,
         // which is why the entered list begins with a comma.
         return filled && unchanged && s.Methods() == std::vector<std::string>{"Perimeter"} &&
                file.find("Shap_PerimeterPto    TYPEDEF  PROTO  :DWORD, :WORD\n") != std::string::npos;
     }},
    {"6. Change Entry on variable Depth shows its type and accessors; OK re-derives them",
     [](Session& s, const std::string&, std::string& seen) {
         s.AddVariable("Depth", kWordRadio, "7", false, true);
         ClickEntry(s, kVariableList, IndexOf(s.Item(kVariableList), "Depth"));
         const HWND dialog = OpenChangeEntry(s, "Change Variable");
         if (!dialog) return false;
         const auto checked = [&](int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
         // The word type was chosen, with a set accessor and no get accessor, so both the boxes
         // that must be on and those that must be off are checked.
         const bool filled = TextOf(GetDlgItem(dialog, kVariableName)) == "Depth" &&
                             TextOf(GetDlgItem(dialog, kInitialValue)) == "7" && checked(kWordRadio) &&
                             !checked(kDwordRadio) && !checked(kGetBox) && checked(kSetBox);
         SetTextOf(GetDlgItem(dialog, kVariableName), "Height");
         // Clicking turns the get box on while the set box stays on. After OK both accessors must
         // carry the new name, with nothing left of setDepth.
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
         // A folder name of sixty letters makes the path too long for the label, whatever comes
         // before it.
         const std::string folder = OutputFolder(std::string(60, 'p'));
         s.Build(folder, "Shape");
         seen = s.Status();
         SaveScreenshot(s.Main(), "main-window-long-path.bmp");
         const std::string tip = HoverTip(s, label);
         seen += "\", tooltip \"" + tip;
         // The ellipsis style changes only how a static control is drawn. Its text is still the
         // whole path, which is what the comparison with the folder relies on.
         return (GetWindowLongA(label, GWL_STYLE) & SS_ELLIPSISMASK) == SS_PATHELLIPSIS &&
                TextOf(label) == folder && s.Status() == "File Written! " + folder + "\\Shape.asm" && Unwrapped(tip) == folder;
     }},
    {"third round 1. Open says Move's TYPEDEF, changed by hand, and its procedure disagree; a change of Move's "
     "PROTO list then conflicts at line 33 of Point.asm and of the new file",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("third");
         const std::string file = folder + "\\Point.asm";
         // Adds a parameter to the first matching list, Move's TYPEDEF, and leaves the procedure
         // alone, so the two disagree. The message leaves out the first :DWORD of the line, so
         // four types in the file are reported as three.
         WriteBytes(file, Replaced(ReadBytes(Fixture("point.asm")), ":DWORD, :DWORD, :DWORD\n",
                                   ":DWORD, :DWORD, :DWORD, :SDWORD\n"));
         const std::vector<std::string> opened = OpenFile(s, file);
         const HWND dialog = ChangeEntryOf(s, kMethodList, "Move", "Method");
         if (!dialog) return false;
         const std::string shown = TextOf(GetDlgItem(dialog, kProtoList));
         // Now the file's line has been changed by hand and the new file's line by this edit.
         // Neither can simply replace the other, and that is the conflict BUILD must report.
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
         const std::vector<std::string> built = BuildWithoutMove(s, folder);
         seen = s.Status() + "\", " + AllOf(built);
         // The status line must give the count, and a box must name the procedure itself.
         return s.Status() == "File Written! " + file + ", keeping 1 procedure of no method" &&
                AnyContains(built, "[kept-procedure] Poin_Move_Funct: ");
     }},
    {"third round 3. a class name of 40 characters draws the long-class-name warning; No writes nothing",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("third");
         const std::string name(40, 'L');
         // A file left by an earlier run would look like one written after No, so it is removed
         // before BUILD.
         DeleteFileA((folder + "\\" + name + ".asm").c_str());
         const std::vector<std::string> built = BuildAnswering(s, folder, name, {IDNO});
         seen = AllOf(built);
         return AnyContains(built, "[long-class-name] class " + name + ": ") &&
                GetFileAttributesA((folder + "\\" + name + ".asm").c_str()) == INVALID_FILE_ATTRIBUTES;
     }},
    {"third round 4. a method getX beside the getter of X is named as the lists show it, not by a JSON path",
     [](Session& s, const std::string&, std::string& seen) {
         // Adds just the method; the variable X and its getter come from the class the window
         // already holds.
         s.AddMethod("getX", "", "mine");
         const std::vector<std::string> built = BuildAnswering(s, OutputFolder("third"), "Point", {IDNO});
         seen = AllOf(built);
         return AnyContains(built, "is also method getX") && !AnyContains(built, "methods[") &&
                !AnyContains(built, "variables[");
     }},
    {"third round 5. the class Gr\xF6\xDF" "e and the variable na\xEFve reach the warning box in the window's code page",
     [](Session& s, const std::string&, std::string& seen) {
         s.AddVariable("na\xEFve", 0, "0", false, false);
         // The name is split into two literals because a hex escape takes every hex digit that
         // follows: "\xDFe" would be read as one escape, not as the letter and an "e".
         const std::vector<std::string> built = BuildAnswering(s, OutputFolder("third"), "Gr\xF6\xDF" "e", {IDNO});
         seen = AllOf(built);
         // In UTF-8 these accented letters all begin with the byte C3. Its absence shows that the
         // text was put into the window's code page and not shown as raw UTF-8.
         return AnyContains(built, "class Gr\xF6\xDF" "e: the class name \"Gr\xF6\xDF" "e\"") &&
                AnyContains(built, "('\xF6')") &&
                AnyContains(built, "variable na\xEFve: ") && !AnyContains(built, "\xC3");
     }},
    {"third round 6. Open names the line where a file stops being a class file, and an empty file as empty",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("third");
         // Changes a single heading line in an otherwise whole class file, so the line number in
         // the refusal can be checked exactly.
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
         // Removed first, so that finding "Kept" in the file later proves that this run saved it.
         DeleteFileA(saved.c_str());
         SetTextOf(s.Item(kClassName), "Unsaved");
         s.AddMethod("Kept", "", "");
         // Makes a handler that gives the same button to every box, whatever the box says.
         const auto answering = [](int button) { return [button](HWND) { return button; }; };
         // No paths are handed over, because after Cancel no file dialog should come up.
         const std::vector<std::string> cancelled = s.ThroughFiles(kOpen, {}, answering(IDCANCEL));
         const bool kept = IndexOf(s.Methods(), "Kept") >= 0 && TextOf(s.Item(kClassName)) == "Unsaved";
         const std::string point = Example("point.json");
         // Two paths in the order the dialogs need them: first where to save the description, then
         // which file to open.
         const std::vector<std::string> yes = s.ThroughFiles(kOpen, {saved, point}, answering(IDYES));
         // Both halves must hold: the old class went into the saved file, and the window now shows
         // the three methods of the opened one.
         const bool savedFirst = Contains(ReadBytes(saved), "\"Kept\"") && s.Methods().size() == 3;
         const std::vector<std::string> again = s.ThroughFiles(kOpen, {point});
         seen = AllOf(cancelled) + "\", kept " + std::to_string(kept) + ", \"" + AllOf(yes) + "\", saved first " +
                std::to_string(savedFirst) + ", then " + std::to_string(again.size()) + " boxes \"";
         return cancelled.size() == 1 && Contains(cancelled[0], "not saved") && kept && yes.size() == 1 &&
                savedFirst && again.empty();
     }},
    {"third round 8. with Y highlighted in Variables and the focus in Methods, Del deletes nothing",
     [](Session& s, const std::string&, std::string& seen) {
         // Made with a getter, so a wrong deletion of the variable would show in both lists.
         s.AddVariable("Y", 0, "1", true, false);
         ClickEntry(s, kVariableList, IndexOf(s.Item(kVariableList), "Y"));
         FocusControl(s, s.Item(kMethodList));
         PressKey(s, s.Item(kMethodList), VK_DELETE);
         // Nothing should happen, so there is no state to wait for and the key gets a fixed time
         // to be handled.
         Sleep(300);
         seen = Joined(s.Variables()) + " " + Joined(s.Methods()) + " \"" + s.Status();
         return IndexOf(s.Variables(), "Y") >= 0 && IndexOf(s.Methods(), "getY") >= 0;
     }},
    {"third round 9. the focus is back where it was after About and after Open's refusal",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND parent = s.Item(kParentName);
         FocusControl(s, parent);
         // Posted, as About is a dialog too and a sent command would not come back until it
         // closed.
         PostMessageA(s.Main(), WM_COMMAND, kAbout, 0);
         const HWND about = s.WaitForDialog("About");
         if (about) PostMessageA(about, WM_CLOSE, 0, 0);
         s.WaitGone(about);
         const bool afterAbout = s.WaitForFocus(parent);
         const HWND methods = s.Item(kMethodList);
         FocusControl(s, methods);
         const std::string notes = OutputFolder("third") + "\\Notes.asm";
         // Any text without the layout of a class file will do here: what matters is the box of
         // the refusal and where the focus goes after it.
         WriteBytes(notes, "; notes\n");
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
             // The caption is compared whole because the search also takes a part of one, as when
             // Move is opened above with just "Method". The field checked differs between the two
             // dialogs, so the wrong dialog would fail.
             sound = sound && dialog && TextOf(dialog) == caption && GetDlgItem(dialog, field) &&
                     GetDlgItem(dialog, cancel);
             // Goes on with the other dialog instead of returning, so the report tells about both.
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
             // A No button marks the question about the unsaved class. It is answered without
             // being measured, so that box and boxes describe the notice about the cut texts
             // alone.
             if (GetDlgItem(shown, IDNO)) return IDNO;  // the class held before is not kept
             GetWindowRect(shown, &box);
             boxes.push_back(MessageBoxText(shown));
             return IDOK;
         });
         seen = Describe(box) + " on " + Describe(Screen()) + ", " + (boxes.empty() ? "" : Checks::Escaped(boxes[0].substr(0, 200)));
         // In Windows code page 1252 the byte 85 is the ellipsis, the sign that a text was
         // shortened.
         return boxes.size() == 1 && WithinScreen(box) && Contains(boxes[0], "\x85") && Contains(boxes[0], " more");
     },
     true},
    {"third round 12. the tooltip of a 156-character save folder wraps within the screen",
     [](Session& s, const std::string&, std::string& seen) {
         const HWND label = s.Item(kSavePath);
         // The path need not exist, since it is only shown and not built into. Each part carries
         // the length reached so far: "C:\\" gives "Folder3\\", then come "Folder11\\" and
         // "Folder20\\". The parts therefore differ, and a piece lost or repeated by the wrapping
         // would be noticed.
         std::string folder = "C:\\";
         while (folder.size() < 156) folder += "Folder" + std::to_string(folder.size()) + "\\";
         // The loop may run past 156, so the end is cut to get exactly that length.
         folder.resize(156);
         SetTextOf(label, folder);
         RECT shown{};
         const std::string tip = HoverTip(s, label, &shown);
         seen = Checks::Escaped(tip) + "\", " + Describe(shown) + " on " + Describe(Screen()) + " \"";
         // A break is asked for as well, since a tooltip left on one line would equal the folder
         // just the same.
         return Unwrapped(tip) == folder && Contains(tip, "\n") && WithinScreen(shown);
     },
     true},
    {"third round 13. the splash picture is drawn at the screen's scale",
     [](Session& s, const std::string&, std::string& seen) {
         const RECT splash = s.SplashRect();
         seen = Describe(splash) + " at " + std::to_string(screenDpi) + " dots per inch";
         // The size at 96 dots per inch is 320 x 167, so at 144 the picture must measure 480 x
         // 251.
         return splash.right - splash.left == AtScreenDpi(320) && splash.bottom - splash.top == AtScreenDpi(167);
     },
     true},
    {"fourth round 2. the status line's tooltip holds a long note whole",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth_a");
         // The parent's file must be missing from the folder, as the long note says where it was
         // looked for.
         DeleteFileA((folder + "\\Shape.asm").c_str());
         SetTextOf(s.Item(kParentName), "Shape");
         s.Build(folder, "Point");
         const std::string status = s.Status();
         const std::string tip = HoverTip(s, s.Item(kStatus));
         // Cleared before anything is judged, so later replays don't build with a parent that
         // can't be found.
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
         // A new method makes the new file differ from the one on disk, so BUILD has something to
         // merge with the hand edits.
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
         // One letter is enough to count as a change of the class, and the error about the missing
         // name must then go.
         Type(s.Item(kClassName), "P");
         const bool typed = s.Status().empty();
         s.AddMethod("Mended", "", "");
         // A confirmed add ends the selection, so this Delete is refused and puts the warning on
         // the status line. The variable added next has to clear it.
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
         // A target of -1 stands for the last entry, and any other is a step from the caret. With
         // five entries and the caret on the first, End must reach index 4 and Down index 1.
         for (const auto& [key, name, target] : {std::tuple{VK_END, "End", -1}, std::tuple{VK_DOWN, "Down", 1}}) {
             ClickEntry(s, kMethodList, 0);
             s.AddMethod(std::string("zz") + name, "", "");  // last: the caret stays on the first entry
             s.Build(folder, "Keys");
             FocusControl(s, methods);
             // Read after BUILD, when nothing is highlighted, so the caret is the one thing that
             // can tell the keys where to start.
             const LRESULT caret = SendMessageA(methods, LB_GETCARETINDEX, 0, 0);
             const LRESULT expected = target < 0 ? SendMessageA(methods, LB_GETCOUNT, 0, 0) - 1 : caret + target;
             PressKey(s, methods, key);
             // The result is dropped on purpose: the index is read again below, so that a miss is
             // reported with the entry reached.
             WaitUntil(3000, [&] { return SendMessageA(methods, LB_GETCURSEL, 0, 0) == expected; });
             const LRESULT shown = SendMessageA(methods, LB_GETCURSEL, 0, 0);
             seen += std::string(name) + " from " + std::to_string(caret) + " to " + std::to_string(shown) + ", \"" +
                     s.Status() + "\"; ";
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
         // The save folder is set before the file is opened by its bare name. That name can be
         // found only if the file dialog starts in this folder.
         SetTextOf(s.Item(kSavePath), folder);
         OpenFile(s, "Fourth.asm");
         // One title is noted after each step, and the whole row is compared at the end. A star in
         // front stands for unsaved work.
         std::vector<std::string> titles{TextOf(s.Main())};
         MenuPicture(s.App().Id(), s.Main(), 'f', "file-menu.bmp");
         s.AddMethod("Grow", "", "");
         titles.push_back(TextOf(s.Main()));
         s.ThroughFiles(kSaveDescription, {folder + "\\Fourth.json"});
         titles.push_back(TextOf(s.Main()));
         // A change made after the first save brings the star back, and gives the second save a
         // word to look for in the file.
         SetTextOf(s.Item(kParentName), "Base");
         titles.push_back(TextOf(s.Main()));
         DWORD_PTR ignored = 0;  // sent: a dialog would keep it from returning
         // The result is zero if the command has not returned within five seconds, as it would not
         // with a dialog open; quiet is then false.
         const bool quiet = SendMessageTimeoutA(s.Main(), WM_COMMAND, kSaveDescription, 0, SMTO_NORMAL, 5000, &ignored);
         titles.push_back(TextOf(s.Main()));
         const bool savedAgain = Contains(ReadBytes(folder + "\\Fourth.json"), "\"Base\"");
         s.ThroughFiles(kSaveDescriptionAs, {folder + "\\Other.json"});
         titles.push_back(TextOf(s.Main()));
         // New asks only about unsaved work, so the class is changed first. Cancel must then keep
         // that name, and No must drop it.
         SetTextOf(s.Item(kClassName), "Changed");
         const auto answering = [](int button) { return [button](HWND) { return button; }; };
         const std::vector<std::string> kept = s.ThroughFiles(kNew, {}, answering(IDCANCEL));
         const bool keptClass = TextOf(s.Item(kClassName)) == "Changed";
         const std::vector<std::string> emptied = s.ThroughFiles(kNew, {}, answering(IDNO));
         titles.push_back(TextOf(s.Main()));
         seen = Joined(titles) + ", saved again " + std::to_string(quiet && savedAgain) + ", New asked \"" +
                AllOf(kept) + "\" and \"" + AllOf(emptied) + "\", then class \"" + TextOf(s.Item(kClassName)) +
                "\" " + Joined(s.Methods()) + " " + Joined(s.Variables()) + " path " + TextOf(s.Item(kSavePath));
         const std::vector<std::string> expected = {"Fourth.asm" + title,  "*Fourth.asm" + title,
                                                    "Fourth.json" + title, "*Fourth.json" + title,
                                                    "Fourth.json" + title, "Other.json" + title,
                                                    "Quorvex for MASM 32"};
         // New empties the name and both lists but leaves the save path, which belongs to the
         // window and not to the class.
         return titles == expected && quiet && savedAgain && kept.size() == 1 && Contains(kept[0], "not saved") &&
                keptClass && emptied.size() == 1 && TextOf(s.Item(kClassName)).empty() && s.Methods().empty() &&
                s.Variables().empty() && TextOf(s.Item(kSavePath)) == folder;
     }},
    {"fourth round 3. Open of Circle.asm, whose Draw still has the list Shape's Draw had, says so; BUILD then "
     "writes Draw with Shape's list, and Open says nothing more",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth");
         const std::string file = folder + "\\Circle.asm";
         // Shape.asm goes into the same folder, where the parent of Circle is looked for.
         WriteBytes(folder + "\\Shape.asm", ReadBytes(Fixture("../cli/inputs/ancestors/Shape.asm")));
         WriteBytes(file, ReadBytes(Fixture("../cli/inputs/circle_old_parent.asm")));
         const std::vector<std::string> opened = OpenFile(s, file);
         BuildAnswering(s, folder, "Circle", {IDYES});
         // Shape's list ", :DWORD" becomes a named parameter, A:DWORD, behind the lpTHIS that each
         // procedure of a class takes.
         const bool rewritten = Contains(ReadBytes(file), "Circ_Draw_Funct  PROC uses edi lpTHIS:DWORD, A:DWORD\n");
         const std::vector<std::string> again = OpenFile(s, file);
         seen = AllOf(opened) + "\", status \"" + s.Status() + "\", rewritten " + std::to_string(rewritten) + ", then " +
                std::to_string(again.size()) + " boxes \"";
         return AnyContains(opened, "Circle.asm no longer matches its ancestors:") &&
                AnyContains(opened, "Draw: the file's override has the PROTO list \"\", the ancestor's is \", :DWORD\"") &&
                rewritten && again.empty();
     }},
    {"fourth round 4. Override Method: Ctrl+M opens it with OK the default; a long PROTO list shows as the "
     "documentation line does and scrolls sideways to its end; a double-click chooses, Esc cancels, Enter confirms; "
     "the focus goes back where it was and the new override is highlighted",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth");
         std::string longList;
         // Seven parameters make the entry wider than the list, which the sideways scrolling
         // needs.
         for (int i = 0; i < 7; ++i) longList += ", :DWORD";
         OpenFile(s, Example("point.json"));
         DeleteFileA((folder + "\\Shape.asm").c_str());
         s.AddMethod("Paint", longList, "");
         s.AddMethod("Erase", "", "");
         // Writes the parent with Paint and Erase into the folder. Only then can a class that
         // names Shape as its parent find methods to override.
         BuildAnswering(s, folder, "Shape", {IDYES});
         SetTextOf(s.Item(kClassName), "Ring");
         const HWND parent = s.Item(kParentName);
         SetTextOf(parent, "Shape");
         FocusControl(s, parent);
         PressCtrlKey('M');
         HWND dialog = s.WaitForDialog("Override Method");
         if (!dialog) {
             seen = "Ctrl+M opened no dialog; status " + s.Status();
             return false;
         }
         const HWND list = GetDlgItem(dialog, kOverrideList);
         // Skips the comma and blank the list begins with, so the entry reads "Paint (:DWORD,
         // :DWORD" and so on, with the parent named at the end.
         const std::string paint = "Paint (" + longList.substr(2) + ")  from Shape";
         const int index = IndexOf(ListTexts(list), paint);
         // The low four bits of a button's style hold its type; the other bits have to be masked
         // off before comparing.
         const bool okDefault = (GetWindowLongA(GetDlgItem(dialog, kOverrideOk), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
         RECT client{};
         GetClientRect(list, &client);
         const LRESULT extent = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
         const long wide = DialogTextWidth(paint);
         // The text must really be too wide for the list, or the scroll bar would prove nothing.
         // The extent must then cover the whole text, so that its end can be reached.
         const bool sideways = (GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL) && wide > client.right && extent >= wide;
         if (screenDpi == 96) SaveScreenshot(dialog, "override-method-long.bmp");  // the README's picture
         SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
         // Selecting by message sends no notification, so the double-click is posted to the dialog
         // separately.
         PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kOverrideList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
         const bool chosen = s.WaitGone(dialog);
         const HWND methods = s.Item(kMethodList);
         const int added = IndexOf(methods, "Paint  (override)");
         const bool highlighted = added >= 0 && SendMessageA(methods, LB_GETCURSEL, 0, 0) == added && s.Status() == "Paint";
         const bool focusAfterChoice = s.WaitForFocus(parent);
         dialog = OpenOverrideMethod(s);
         // Posted to the list and not sent, because the dialog picks Esc and Enter out of the
         // message queue. The last value carries the key's scan code from bit 16 up and a repeat
         // count of 1.
         if (dialog) PostMessageA(GetDlgItem(dialog, kOverrideList), WM_KEYDOWN, VK_ESCAPE, (0x01 << 16) | 1);
         const bool escaped = dialog && s.WaitGone(dialog) && IndexOf(methods, "Erase  (override)") < 0 &&
                              s.WaitForFocus(parent);
         dialog = OpenOverrideMethod(s);
         if (dialog) PostMessageA(GetDlgItem(dialog, kOverrideDescription), WM_KEYDOWN, VK_RETURN, (0x1C << 16) | 1);
         // Erase is the proof for both keys: it must be absent after Esc and present after Enter.
         const bool entered = dialog && s.WaitGone(dialog) && IndexOf(methods, "Erase  (override)") >= 0 &&
                              s.WaitForFocus(parent);
         seen = "entry " + std::to_string(index) + ", OK default " + std::to_string(okDefault) + ", extent " +
                std::to_string(extent) + " for " + std::to_string(wide) + " in " + std::to_string(client.right) +
                ", chosen " + std::to_string(chosen) + ", highlighted " + std::to_string(highlighted) +
                ", focus back " + std::to_string(focusAfterChoice) + ", Esc " + std::to_string(escaped) + ", Enter " +
                std::to_string(entered) + " " + Joined(s.Methods());
         return index >= 0 && okDefault && sideways && chosen && highlighted && focusAfterChoice && escaped && entered;
     },
     true},
    {"fourth round 5. Tab takes the controls in reading order: the two fields, Add Method, Add Variable, BUILD, "
     "QUIT, Delete, Methods, Private Variables, Browse Path, and round to the class name",
     [](Session& s, const std::string&, std::string& seen) {
         // Begins behind the class name and ends with it, so the ten steps make a full round from
         // where the focus is set.
         const int order[] = {kParentName, kAddMethod, kAddVariable, kBuild, kQuit, kDelete,
                              kMethodList, kVariableList, kBrowsePath, kClassName};
         FocusControl(s, s.Item(kClassName));
         bool sound = true;
         for (const int id : order) {
             // Goes to whichever control has the focus now. A missed step thus carries over to the
             // next, as it does for a user.
             PostMessageA(s.Focus(), WM_KEYDOWN, VK_TAB, (0x0F << 16) | 1);
             const bool reached = s.WaitForFocus(s.Item(id));
             // On a miss the report gets the control that did take the focus, in place of the one
             // expected.
             seen += (seen.empty() ? "" : ", ") + std::to_string(reached ? id : GetDlgCtrlID(s.Focus()));
             sound = sound && reached;
         }
         return sound;
     }},
    {"fourth round 6. Browse Path opens at the save folder, selected and expanded, with the focus on the tree",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string base = "C:\\QuorvexStart", folder = base + "\\Classes", inner = folder + "\\Shapes";
         // From the outside in, as CreateDirectoryA makes one level at a time. Shapes is there
         // because a folder without children could not be shown expanded.
         for (const std::string& made : {base, folder, inner}) CreateDirectoryA(made.c_str(), nullptr);
         SetTextOf(s.Item(kSavePath), folder);
         PostMessageA(s.Item(kBrowsePath), BM_CLICK, 0, 0);
         HWND dialog = nullptr;
         WaitUntil(10000, [&] {
             return (dialog = FindProcessDialogShowing(s.App().Id(), "Select Folder To Build In...")) != nullptr;
         });
         if (!dialog) return false;
         const HWND tree = FindWindowExA(dialog, nullptr, "SysTreeView32", nullptr);
         const bool focused = s.WaitForFocus(tree);
         const auto next = [&](UINT relation, HTREEITEM item) {
             return reinterpret_cast<HTREEITEM>(
                 SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
         };
         // The shell walks down to the folder after the dialog is up: let it end.
         TreeItemShown shown;
         bool expanded = false;
         // The lambda keeps the last item seen in shown and expanded, so they can be judged and
         // reported even if the time runs out.
         WaitUntil(3000, [&] {
             const HTREEITEM selected = next(TVGN_CARET, nullptr);
             shown = TreeItemOf(tree, selected);
             // Both are asked for: the state bit says that the item is open, and the child that
             // there is something under it.
             expanded = (shown.state & TVIS_EXPANDED) && next(TVGN_CHILD, selected);
             return shown.text == "Classes" && expanded;
         });
         if (screenDpi == 96) SaveScreenshot(dialog, "browse-path.bmp");  // the README's picture
         Session::Click(dialog, IDCANCEL);
         s.WaitGone(dialog);
         // From the inside out, since RemoveDirectoryA refuses a folder that is not empty.
         for (const std::string& made : {inner, folder, base}) RemoveDirectoryA(made.c_str());
         seen = "selected \"" + shown.text + "\", state " + Hex(shown.state) + ", focus on the tree " +
                std::to_string(focused) + ", save path " + TextOf(s.Item(kSavePath));
         return shown.text == "Classes" && expanded && focused && TextOf(s.Item(kSavePath)) == folder;
     },
     true},
    {"fourth round 7. the boxes speak the window's words: the kept procedure's method is no longer in the class, "
     "the parent-member warning points to Edit > Override Method, a refused file is not one Quorvex wrote",
     [](Session& s, const std::string&, std::string& seen) {
         const std::string folder = OutputFolder("fourth");
         const std::vector<std::string> kept = BuildWithoutMove(s, folder);
         // Area goes into the class before it is built as Shape, and it is still in the lists when
         // the class becomes Circle with the parent Shape. Circle then has a method its parent has
         // too, without an override, and that brings up the warning.
         s.AddMethod("Area", "", "");
         DeleteFileA((folder + "\\Shape.asm").c_str());
         BuildAnswering(s, folder, "Shape", {});
         SetTextOf(s.Item(kParentName), "Shape");
         // No writes nothing; the text of the box is all this step is after.
         const std::vector<std::string> member = BuildAnswering(s, folder, "Circle", {IDNO});
         SetTextOf(s.Item(kParentName), "");
         WriteBytes(folder + "\\Notes.asm", "hello\n");
         const std::vector<std::string> refused = OpenFile(s, folder + "\\Notes.asm");
         seen = AllOf(kept) + "\", \"" + AllOf(member) + "\", \"" + AllOf(refused);
         // The three sets of boxes are put together for the words that must not appear in any of
         // them.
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

}  // namespace

// Runs the table in order and reports each replay as one check, going on after a failure. With
// highDpiOnly, just the marked replays run. Each replay starts with an empty text, so nothing from
// the one before gets into its report.
void CheckFaults(Session& s, const std::string& folder, bool highDpiOnly) {
    for (const Fault& fault : kFaults) {
        if (highDpiOnly && !fault.alsoAtHighDpi) continue;
        std::string seen;
        const bool sound = fault.replay(s, folder, seen);
        s.Check().Expect(sound, std::string(fault.what) + " (\"" + seen + "\")");
    }
}

}  // namespace quorvex::driver
