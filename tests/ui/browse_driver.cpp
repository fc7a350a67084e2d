// Starts Quorvex.exe and drives Browse Path through the shell's own browse
// dialog with window messages only: cancelling it, choosing folders that the
// driver makes on drive C:, and BUILD into the folder chosen, used whole:
// into the longest one no file fits, and BUILD says "Write Failed!". Prints
// one line per check and a count.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "driver_checks.hpp"
#include "driver_support.hpp"

namespace quorvex::driver {
namespace {

constexpr char kPrompt[] = "Select Folder To Build In...";
constexpr char kErrorCaption[] = "Shell Browse Error";
constexpr int kClassName = 6001, kSavePath = 6002, kStatus = 7004, kMethods = 7001;
constexpr int kBuild = 8001, kAddMethod = 8002, kBrowsePath = 8006;
// The Add Method dialog (template 5002): its name field and OK.
constexpr int kAddMethodTemplate = 5002, kMethodName = 6011, kMethodOk = 8014;
constexpr DWORD kTimeoutMs = 10000;
// The tree starts a new type-ahead search after a pause in the typing.
constexpr DWORD kTypingPauseMs = 600;

const std::string kBaseName = "QuorvexBrowse";
const std::string kBase = "C:\\" + kBaseName;
const std::string kTarget = kBase + "\\Target";
// 259 characters, the longest path the shell gives back.
const std::string kLongFolder = kBase + "\\Long" + std::string(259 - kBase.size() - 5, 'x');
// 200 characters: BUILD must use it whole, not its first 127.
const std::string kWideFolder = kBase + "\\Wide" + std::string(200 - kBase.size() - 5, 'x');

void RemoveFolders() {
    for (const std::string& folder : {kTarget, kWideFolder}) {
        DeleteFileA((folder + "\\Point.asm").c_str());
        RemoveDirectoryA(folder.c_str());
    }
    RemoveDirectoryA(kLongFolder.c_str());
    RemoveDirectoryA(kBase.c_str());
}

HTREEITEM TreeItem(HWND tree, UINT relation, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// Selects the child of the parent whose name starts with the prefix, by
// typing it into the tree as a user would; gives the child, or null when no
// child's name starts with the prefix's first letter. The tree selects the
// first item that starts with what has been typed so far and keeps it when a
// later letter no longer matches, so each prefix here differs from its
// siblings' names in the first letter. It takes letters, digits and some
// punctuation, but no blank or colon.
HTREEITEM TypeChild(HWND tree, HTREEITEM parent, const std::string& prefix) {
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(parent));
    Sleep(kTypingPauseMs);
    // Sent, so each letter has been looked up when the call returns. The
    // tree ignores a character without a repeat count.
    for (const char c : prefix) SendMessageA(tree, WM_CHAR, static_cast<unsigned char>(c), 1);
    const HTREEITEM selected = TreeItem(tree, TVGN_CARET, nullptr);
    return selected != parent && TreeItem(tree, TVGN_PARENT, selected) == parent ? selected : nullptr;
}

// The child of the parent that holds a child starting with the prefix: the
// drive that holds our folder, whatever the shell calls it.
HTREEITEM ChildHolding(HWND tree, HTREEITEM parent, const std::string& prefix) {
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    for (HTREEITEM child = TreeItem(tree, TVGN_CHILD, parent); child; child = TreeItem(tree, TVGN_NEXT, child))
        if (TypeChild(tree, child, prefix)) return child;
    return nullptr;
}

class BrowseRun {
public:
    BrowseRun(Checks& checks, AppProcess& app, HWND main) : checks_(checks), app_(app), main_(main) {}

    // Presses Browse Path and waits for the shell's dialog with our prompt.
    bool Open(const std::string& what) {
        // Posted: the dialog's loop runs inside the command.
        PostMessageA(GetDlgItem(main_, kBrowsePath), BM_CLICK, 0, 0);
        WaitUntil(kTimeoutMs, [&] { return (dialog_ = FindProcessDialogShowing(app_.Id(), kPrompt)) != nullptr; });
        if (!checks_.Expect(dialog_ != nullptr, what + ": Browse Path opens a dialog that shows \"" + kPrompt + "\""))
            return false;
        tree_ = FindWindowExA(dialog_, nullptr, "SysTreeView32", nullptr);
        // The focus on the tree, as after a click into it: it then shows its
        // selection.
        SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree_), TRUE);
        checks_.Expect(GetWindow(dialog_, GW_OWNER) == main_ && !IsWindowEnabled(main_),
                       what + ": it is owned by the main window, which is disabled meanwhile");
        return checks_.Expect(tree_ && TreeItem(tree_, TVGN_ROOT, nullptr), what + ": it shows a folder tree");
    }

    // Desktop, My Computer, the drive, our folder, then the leaf; checks at
    // each step that OK is enabled exactly on file-system folders. Leaves the
    // leaf selected.
    bool Walk(const std::string& leaf, const std::string& what) {
        const HTREEITEM desktop = TreeItem(tree_, TVGN_ROOT, nullptr);
        const HTREEITEM computer = TypeChild(tree_, desktop, "My");
        if (!checks_.Expect(computer != nullptr, what + ": typing \"My\" under the desktop selects My Computer"))
            return false;
        const bool okOffOnComputer = !IsOkEnabled();
        const HTREEITEM drive = ChildHolding(tree_, computer, kBaseName);
        if (!checks_.Expect(drive != nullptr, what + ": a drive under My Computer holds " + kBaseName)) return false;
        SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(drive));
        const bool okOnDrive = IsOkEnabled();
        const HTREEITEM base = TypeChild(tree_, drive, kBaseName);
        const bool okOnBase = IsOkEnabled();
        const HTREEITEM chosen = base ? TypeChild(tree_, base, leaf) : nullptr;
        if (!checks_.Expect(chosen != nullptr, what + ": typing \"" + kBaseName + "\", then \"" + leaf +
                                                   "\" selects the folder"))
            return false;
        return checks_.Expect(okOffOnComputer && okOnDrive && okOnBase && IsOkEnabled(),
                              what + ": OK is disabled on My Computer and enabled on the drive and the folders");
    }

    // Presses a button of the dialog and waits until the command is over.
    bool Press(int button, const std::string& what) {
        SendMessageA(GetDlgItem(dialog_, button), BM_CLICK, 0, 0);
        const bool closed = WaitUntil(kTimeoutMs, [&] { return !IsWindow(dialog_) && IsWindowEnabled(main_); });
        // A message box would follow the dialog at once.
        Sleep(300);
        checks_.Expect(closed, what + ": the dialog closes and the main window is enabled again");
        return checks_.Expect(!FindProcessDialog(app_.Id(), kErrorCaption), what + ": no \"Shell Browse Error\" box");
    }

    void CloseIfOpen() {
        if (dialog_ && IsWindow(dialog_)) SendMessageA(GetDlgItem(dialog_, IDCANCEL), BM_CLICK, 0, 0);
        WaitUntil(kTimeoutMs, [&] { return IsWindowEnabled(main_) != FALSE; });
    }

    HWND Dialog() const { return dialog_; }

private:
    bool IsOkEnabled() const { return IsWindowEnabled(GetDlgItem(dialog_, IDOK)) != FALSE; }

    Checks& checks_;
    AppProcess& app_;
    HWND main_;
    HWND dialog_ = nullptr;
    HWND tree_ = nullptr;
};

std::string SavePath(HWND main) { return TextOf(GetDlgItem(main, kSavePath)); }

void CheckCancel(Checks& checks, AppProcess& app, HWND main, const std::string& what) {
    const std::string before = SavePath(main);
    BrowseRun run(checks, app, main);
    if (run.Open(what)) run.Press(IDCANCEL, what + ", Cancel");
    run.CloseIfOpen();
    checks.ExpectText(SavePath(main), before, what + ": the save path stays as it was");
}

void CheckChoose(Checks& checks, AppProcess& app, HWND main, const std::string& leaf, const std::string& folder, const std::string& what, const char* screenshot = nullptr) {
    BrowseRun run(checks, app, main);
    if (run.Open(what) && run.Walk(leaf, what)) {
        if (screenshot) SaveScreenshot(run.Dialog(), screenshot);
        run.Press(IDOK, what + ", OK");
    }
    run.CloseIfOpen();
    checks.ExpectText(SavePath(main), folder, what + ": the save path shows the folder's full path");
}

bool HasDialogTemplate(const std::string& program, int id) {
    const HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return false;
    const bool found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG) != nullptr;
    FreeLibrary(module);
    return found;
}

// BUILDs class Point, which must land in the folder chosen last, or, when the
// path does not fit, nowhere, with "Write Failed!" and why.
void CheckBuild(Checks& checks, AppProcess& app, HWND main, const std::string& folder, bool fits) {
    const std::string file = folder + "\\Point.asm";
    DeleteFileA(file.c_str());
    DeleteFileA("C:\\Point.asm");
    SetTextOf(GetDlgItem(main, kClassName), "Point");
    const std::size_t outputBefore = app.Output().size();
    SendMessageA(GetDlgItem(main, kBuild), BM_CLICK, 0, 0);
    app.WaitForOutput(outputBefore + 1, 3000);

    const std::string bytes = ReadBytes(file);
    const std::string where = "folder chosen (" + std::to_string(folder.size()) + " characters)";
    if (fits) {
        checks.Expect(bytes.find("Poin_MovePto") != std::string::npos,
                      "BUILD writes Point.asm into the " + where + " with the method Move (" +
                          std::to_string(bytes.size()) + " bytes)");
        checks.ExpectText(TextOf(GetDlgItem(main, kStatus)), "File Written! " + file, "the status line after BUILD");
    } else {
        checks.Expect(GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES,
                      "BUILD writes no Point.asm into the " + where + ": the path would pass MAX_PATH");
        checks.ExpectText(TextOf(GetDlgItem(main, kStatus)), "Write Failed! The path is longer than 259 characters.",
                          "the status line after BUILD");
    }
    checks.Expect(GetFileAttributesA("C:\\Point.asm") == INVALID_FILE_ATTRIBUTES, "and nothing into C:\\");
    checks.ExpectText(app.Output().substr(outputBefore), "Meth COunt:  00000001H\r\n", "BUILD's trace");
}

// Adds the method Move through the Add Method dialog, then BUILDs class
// Point into the folder chosen last. Gives whether the method is listed.
bool CheckBuildWritesThere(Checks& checks, AppProcess& app, HWND main, const std::string& program) {
    if (!HasDialogTemplate(program, kAddMethodTemplate)) {
        std::printf("# not run: BUILD into the chosen folder adds a method through the Add Method dialog, "
                    "and this Quorvex.exe has no template %d\n",
                    kAddMethodTemplate);
        return false;
    }
    PostMessageA(GetDlgItem(main, kAddMethod), BM_CLICK, 0, 0);
    HWND dialog = nullptr;
    WaitUntil(kTimeoutMs, [&] { return (dialog = FindProcessDialog(app.Id(), "Add Method")) != nullptr; });
    if (!checks.Expect(dialog != nullptr, "Add Method opens its dialog")) return false;
    SetTextOf(GetDlgItem(dialog, kMethodName), "Move");
    SendMessageA(GetDlgItem(dialog, kMethodOk), BM_CLICK, 0, 0);
    WaitUntil(kTimeoutMs, [&] { return !IsWindow(dialog) && IsWindowEnabled(main); });
    if (!checks.Expect(SendMessageA(GetDlgItem(main, kMethods), LB_GETCOUNT, 0, 0) == 1, "the method Move is listed"))
        return false;

    CheckBuild(checks, app, main, kTarget, true);
    return true;
}

int Run() {
    Checks checks;
    const std::string program = DriverFolder() + "Quorvex.exe";
    std::printf("# %s\n", program.c_str());

    RemoveFolders();
    const bool made = CreateDirectoryA(kBase.c_str(), nullptr) && CreateDirectoryA(kTarget.c_str(), nullptr) &&
                      CreateDirectoryA(kLongFolder.c_str(), nullptr) && CreateDirectoryA(kWideFolder.c_str(), nullptr);
    if (!checks.Expect(made, "the folders to choose are made under " + kBase + " (" + std::to_string(GetLastError()) + ")")) {
        RemoveFolders();
        checks.Summary();
        return 1;
    }

    {
        AppProcess app(program);
        HWND main = nullptr;
        WaitUntil(20000, [&] { return (main = FindProcessWindow(app.Id(), "QUORVEX")) && IsWindowVisible(main); });
        if (checks.Expect(app.Started() && main, "Quorvex.exe starts and shows its main window")) {
            CheckCancel(checks, app, main, "cancel at first");
            CheckChoose(checks, app, main, "Target", kTarget, "choose " + kTarget, "browse-folder.bmp");
            CheckChoose(checks, app, main, "Long", kLongFolder,
                        "choose a folder with a path of " + std::to_string(kLongFolder.size()) + " characters");
            CheckCancel(checks, app, main, "cancel after a choice");
            CheckChoose(checks, app, main, "Target", kTarget, "choose " + kTarget + " again");
            checks.ExpectText(app.Output(), "", "Browse Path writes no trace");
            if (CheckBuildWritesThere(checks, app, main, program)) {
                CheckChoose(checks, app, main, "Wide", kWideFolder,
                            "choose a folder with a path of " + std::to_string(kWideFolder.size()) + " characters");
                CheckBuild(checks, app, main, kWideFolder, true);
                CheckChoose(checks, app, main, "Long", kLongFolder, "choose the longest folder again");
                CheckBuild(checks, app, main, kLongFolder, false);
            }

            PostMessageA(main, WM_CLOSE, 0, 0);
            DWORD exitCode = 12345;
            checks.Expect(app.WaitForExit(kTimeoutMs, exitCode) && exitCode == 0, "the window closes with exit code 0");
        }
    }
    RemoveFolders();
    checks.Summary();
    return checks.Failed() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quorvex::driver

int main() {
    return quorvex::driver::Run();
}
