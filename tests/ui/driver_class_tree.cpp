// File > Classes in Folder, driven from outside through window messages and
// keys: the tree of the save folder's classes, Esc, and Enter opening a class
// after the question about unsaved work.
#include "driver_session.hpp"

namespace quorvex::driver {
namespace {

constexpr WPARAM kClassesInFolder = 1015;
constexpr int kTreeFolder = 6041, kTree = 6042;
constexpr char kCaption[] = "Classes in Folder";

// The head of a class file, as much as the folder's reading looks at.
void WriteHead(const std::string& folder, const std::string& name, const std::string& parent) {
    std::ofstream(folder + "\\" + name + ".asm", std::ios::binary)
        << "   CLASS " << name << ", " << name << "\n      " << parent << "     <>\n   " << name << " ENDS\n";
}

HTREEITEM NextItem(HWND tree, HTREEITEM item, WPARAM how) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

// Every item, depth first, as "text/depth"; a class with children it shows
// collapsed is marked "+".
void Walk(HWND tree, HTREEITEM item, int depth, std::vector<std::string>& rows) {
    for (; item; item = NextItem(tree, item, TVGN_NEXT)) {
        const TreeItemShown shown = TreeItemOf(tree, item);
        const HTREEITEM child = NextItem(tree, item, TVGN_CHILD);
        const bool collapsed = child && !(shown.state & TVIS_EXPANDED);
        rows.push_back(shown.text + "/" + std::to_string(depth) + (collapsed ? "+" : ""));
        Walk(tree, child, depth + 1, rows);
    }
}

std::vector<std::string> TreeRows(HWND tree) {
    std::vector<std::string> rows;
    Walk(tree, NextItem(tree, nullptr, TVGN_ROOT), 0, rows);
    return rows;
}

std::string CaretText(HWND tree) { return TreeItemOf(tree, NextItem(tree, nullptr, TVGN_CARET)).text; }

HWND OpenTree(Session& s) {
    PostMessageA(s.Main(), WM_COMMAND, kClassesInFolder, 0);
    return s.WaitForDialog(kCaption);
}

// Down to the next class, then Enter; gives the text of the box that asks
// about unsaved work, answered with `answer`, or "" when none came.
std::string OpenNextAnswering(Session& s, HWND dialog, int answer) {
    const HWND tree = GetDlgItem(dialog, kTree);
    const std::string before = CaretText(tree);
    PostMessageA(tree, WM_KEYDOWN, VK_DOWN, (0x50 << 16) | 1);
    WaitUntil(3000, [&] { return CaretText(tree) != before; });
    PostMessageA(tree, WM_KEYDOWN, VK_RETURN, (0x1C << 16) | 1);
    WaitUntil(5000, [&] { return !IsWindow(dialog); });
    HWND box = nullptr;
    WaitUntil(5000, [&] { return (box = FindMessageBox(s.App().Id())) != nullptr; });
    if (!box) return "";
    const std::string text = MessageBoxText(box);
    AnswerMessageBox(box, answer);
    s.WaitGone(box);
    return text;
}

// A double-click with the mouse on the label of the item shown at `row`,
// `depth` levels down; gives the texts of the boxes that come before the
// class name field reads `opened`, each answered with OK.
std::vector<std::string> DoubleClickItem(Session& s, HWND tree, int row, int depth, const std::string& opened) {
    const int height = static_cast<int>(SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
    const int indent = static_cast<int>(SendMessageA(tree, TVM_GETINDENT, 0, 0));
    POINT at{indent * (depth + 1) + 10, height * row + height / 2};
    ClientToScreen(tree, &at);
    MoveMouse(at.x, at.y);
    INPUT clicks[4] = {};
    for (int i = 0; i < 4; ++i) {
        clicks[i].type = INPUT_MOUSE;
        clicks[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    SendInput(4, clicks, sizeof(INPUT));
    std::vector<std::string> boxes;
    WaitUntil(10000, [&] {
        if (const HWND box = FindMessageBox(s.App().Id())) {
            boxes.push_back(MessageBoxText(box));
            AnswerMessageBox(box, IDOK);
        }
        return TextOf(s.Item(kClassName)) == opened;
    });
    MoveMouse(0, 0);
    return boxes;
}

// Shape, Circle and Point built through the window; Ring, an orphan, a loop
// and a file that is no class file written beside them.
void FillFolder(Session& s, const std::string& folder) {
    for (const std::string& name : FolderEntries(folder)) DeleteFileA((folder + "\\" + name).c_str());
    s.AddMethod("Draw", "", "Draws it");
    const struct {
        const char *name, *parent;
    } built[] = {{"Shape", ""}, {"Circle", "Shape"}, {"Point", "Shape"}};
    for (const auto& c : built) {
        SetTextOf(s.Item(kParentName), c.parent);
        s.Build(folder, c.name);
    }
    WriteHead(folder, "Ring", "Circle");
    WriteHead(folder, "Orphan", "Missing");
    WriteHead(folder, "Egg", "Hen");
    WriteHead(folder, "Hen", "Egg");
    WriteBytes(folder + "\\notes.asm", "; my notes\nhello\n");
}

void CheckTreeShown(Session& s, HWND dialog, const std::string& folder) {
    Checks& checks = s.Check();
    const HWND tree = GetDlgItem(dialog, kTree);
    checks.ExpectText(TextOf(GetDlgItem(dialog, kTreeFolder)), folder, "the tree's dialog names the save folder");
    const std::vector<std::string> rows = TreeRows(tree);
    const std::vector<std::string> expected = {"Egg  (loop: Egg, Hen, Egg)/0",
                                               "Hen/1",
                                               "Orphan  (parent Missing, not in this folder)/0",
                                               "Shape/0",
                                               "Circle/1",
                                               "Ring/2",
                                               "Point/1"};
    checks.Expect(rows == expected, "the tree holds each class under its parent, every one expanded, the loop marked "
                                    "and notes.asm left out: " + Joined(rows));
    checks.Expect(IndexOf(rows, "Orphan  (parent Missing, not in this folder)/0") >= 0,
                  "the orphan stands at the top level with its parent named");
    checks.ExpectText(CaretText(tree), "Ring", "the class the window holds is selected");
    checks.Expect(s.WaitForFocus(tree), "the focus is in the tree");
    SaveScreenshot(dialog, "class-tree.bmp");  // the README's picture
}

}  // namespace

void CheckClassTree(Session& s) {
    Checks& checks = s.Check();
    // A short folder, for the picture.
    const std::string folder = "C:\\QuorvexClasses";
    CreateDirectoryA(folder.c_str(), nullptr);
    FillFolder(s, folder);
    const HWND className = s.Item(kClassName);
    SetTextOf(className, "Ring");
    FocusControl(s, className);
    const std::string status = s.Status();
    PressCtrlKey('T');
    HWND dialog = s.WaitForDialog(kCaption);
    if (!checks.Expect(dialog != nullptr, "Ctrl+T opens Classes in Folder")) return;
    CheckTreeShown(s, dialog, folder);

    PostMessageA(GetDlgItem(dialog, kTree), WM_KEYDOWN, VK_ESCAPE, (0x01 << 16) | 1);
    checks.Expect(s.WaitGone(dialog) && s.WaitForFocus(className) && TextOf(className) == "Ring" &&
                      s.Status() == status,
                  "Esc closes the tree, changes nothing and gives the focus back");

    dialog = OpenTree(s);
    const std::string cancelled = dialog ? OpenNextAnswering(s, dialog, IDCANCEL) : "";
    checks.Expect(Contains(cancelled, "not saved") && TextOf(className) == "Ring" && s.Status() == status,
                  "Enter on Point asks about the unsaved class; Cancel opens nothing (\"" + Checks::Escaped(cancelled) +
                      "\")");

    dialog = OpenTree(s);
    const std::string answered = dialog ? OpenNextAnswering(s, dialog, IDNO) : "";
    const std::string file = folder + "\\Point.asm";
    checks.Expect(Contains(answered, "not saved") && TextOf(className) == "Point" &&
                      TextOf(s.Item(kParentName)) == "Shape" && s.Methods() == std::vector<std::string>{"Draw"} &&
                      s.Status() == "Opened: " + file && TextOf(s.Main()) == "Point.asm - Quorvex for MASM 32",
                  "No opens Point.asm as File > Open does: " + TextOf(className) + " " + Joined(s.Methods()) + ", \"" +
                      s.Status() + "\", \"" + TextOf(s.Main()) + "\"");

    dialog = OpenTree(s);
    const std::vector<std::string> boxes =
        dialog ? DoubleClickItem(s, GetDlgItem(dialog, kTree), 4, 1, "Circle") : std::vector<std::string>{"no tree"};
    checks.Expect(s.WaitGone(dialog) && TextOf(className) == "Circle" &&
                      s.Status() == "Opened: " + folder + "\\Circle.asm" && !Contains(AllOf(boxes), "not saved"),
                  "with nothing unsaved, a double-click on Circle opens it without a question (\"" + AllOf(boxes) +
                      "\", status \"" + s.Status() + "\")");

    const std::string empty = OutputFolder("class_tree_empty");
    for (const std::string& name : FolderEntries(empty)) DeleteFileA((empty + "\\" + name).c_str());
    SetTextOf(s.Item(kSavePath), empty);
    DWORD_PTR ignored = 0;  // sent: a dialog would keep it from returning
    const bool returned =
        SendMessageTimeoutA(s.Main(), WM_COMMAND, kClassesInFolder, 0, SMTO_NORMAL, 5000, &ignored) != 0;
    checks.Expect(returned && !FindProcessDialog(s.App().Id(), kCaption) &&
                      s.Status() == "Classes in Folder: " + empty + " holds no class files",
                  "a folder without class files opens no tree and says so (\"" + s.Status() + "\")");
}

}  // namespace quorvex::driver
