#include "ui/browse_folder.hpp"

#include <commctrl.h>

#include <string>

namespace quorvex::ui {

// Becomes 1 on cancel and on failure alike; success does not write it, so a caller that tests it
// has to zero it before the call.
DWORD BrowseFailed = 0;

namespace {

constexpr char kErrorCaption[] = "Shell Browse Error";
constexpr char kNoMalloc[] = "Failed to get an IMalloc interface";
constexpr char kNoPath[] = "Failed to retrieve the path from the IDList";
// BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN
constexpr UINT kBrowseFlags = 3;

const char* TitleOf(int titleMode) {
    // Null leaves the dialog without a title text above its tree.
    return titleMode == kBrowseBuildFolder ? "Select Folder To Build In..." : nullptr;
}

// COM for the calling thread for one call; uninitialised whatever happened.
class ComScope {
public:
    explicit ComScope(BrowseShell& shell) : shell_(shell) { shell_.Initialize(); }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() { shell_.Uninitialize(); }

private:
    BrowseShell& shell_;
};

// The shell's allocator, released on destruction.
class MallocRef {
public:
    explicit MallocRef(IMalloc* malloc) noexcept : malloc_(malloc) {}
    MallocRef(const MallocRef&) = delete;
    MallocRef& operator=(const MallocRef&) = delete;
    ~MallocRef() { malloc_->Release(); }
    IMalloc* Get() const noexcept { return malloc_; }

private:
    IMalloc* malloc_;
};

// An item list from the shell dialog, given back to the allocator.
class ItemList {
public:
    ItemList(IMalloc* malloc, PIDLIST_ABSOLUTE list) noexcept : malloc_(malloc), list_(list) {}
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    ~ItemList() { malloc_->Free(list_); }
    PCIDLIST_ABSOLUTE Get() const noexcept { return list_; }

private:
    IMalloc* malloc_;
    PIDLIST_ABSOLUTE list_;
};

// Whether the item is the folder, whose path may end in a backslash.
bool IsFolder(LPARAM item, const char* folder) {
    char path[MAX_PATH] = {};
    if (!SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(item), path)) return false;
    std::string wanted(folder);
    std::string got(path);
    for (std::string* text : {&wanted, &got})
        while (text->size() > 3 && text->back() == '\\') text->pop_back();
    return lstrcmpiA(wanted.c_str(), got.c_str()) == 0;
}

// Opens the tree at the start folder once the dialog is up and filled: the
// selection is posted, and so is the focus, which the dialog manager would
// otherwise leave on OK. The start folder, once selected, is expanded. Under
// Wine the shell's walk down the tree has been seen to stop short of the
// folder now and then, so it is asked twice; a second walk that finds the
// folder selected already changes nothing.
int CALLBACK OpenAtStartFolder(HWND dialog, UINT message, LPARAM item, LPARAM startFolder) {
    const auto* start = reinterpret_cast<const char*>(startFolder);
    const HWND tree = FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr);
    if (message == BFFM_INITIALIZED) {
        for (int request = 0; start && request < 2; ++request)
            PostMessageA(dialog, BFFM_SETSELECTIONA, TRUE, startFolder);
        if (tree) PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree), TRUE);
    } else if (message == BFFM_SELCHANGED && start && tree && IsFolder(item, start)) {
        TreeView_Expand(tree, TreeView_GetSelection(tree), TVE_EXPAND);
    }
    return 0;
}

void Fail(BrowseShell& shell, HWND owner, const char* text) {
    BrowseFailed = 1;
    shell.ShowError(owner, text, kErrorCaption, MB_OK | MB_ICONERROR);
}

class SystemShell final : public BrowseShell {
public:
    // The result is not looked at: S_FALSE (already initialised) takes a
    // CoUninitialize as well.
    void Initialize() override { CoInitialize(nullptr); }
    void Uninitialize() override { CoUninitialize(); }
    HRESULT GetMalloc(IMalloc** malloc) override { return SHGetMalloc(malloc); }
    PIDLIST_ABSOLUTE Browse(BROWSEINFOA& request) override { return SHBrowseForFolderA(&request); }
    bool PathFromIdList(PCIDLIST_ABSOLUTE list, char* path) override { return SHGetPathFromIDListA(list, path) != FALSE; }
    void ShowError(HWND owner, const char* text, const char* caption, UINT type) override {
        MessageBoxA(owner, text, caption, type);
    }
};

}  // namespace

BrowseShell& SystemBrowseShell() noexcept {
    static SystemShell shell;
    return shell;
}

void BrowseFolder(HWND owner, char (&path)[MAX_PATH], int titleMode, int targetId, const char* startFolder) {
    BrowseFolder(SystemBrowseShell(), owner, path, titleMode, targetId, startFolder);
}

void BrowseFolder(BrowseShell& shell, HWND owner, char (&path)[MAX_PATH], int titleMode, int targetId,
                  const char* startFolder) {
    const ComScope com(shell);
    IMalloc* rawAllocator = nullptr;
    if (FAILED(shell.GetMalloc(&rawAllocator)) || !rawAllocator) return Fail(shell, owner, kNoMalloc);
    const MallocRef allocator(rawAllocator);

    BROWSEINFOA request{};
    request.hwndOwner = owner;
    request.pszDisplayName = path;
    request.lpszTitle = TitleOf(titleMode);
    request.ulFlags = kBrowseFlags;
    request.lpfn = OpenAtStartFolder;
    request.lParam = reinterpret_cast<LPARAM>(startFolder);
    const PIDLIST_ABSOLUTE chosen = shell.Browse(request);
    if (!chosen) {  // cancelled: no message
        BrowseFailed = 1;
        return;
    }
    const ItemList list(allocator.Get(), chosen);

    if (!shell.PathFromIdList(list.Get(), path)) return Fail(shell, owner, kNoPath);
    if (targetId != 0) SetDlgItemTextA(owner, targetId, path);
}

}  // namespace quorvex::ui
