#pragma once

#include <windows.h>

#include <shlobj.h>

namespace quorvex::ui {

// Set to 1 by BrowseFolder whenever it obtains no folder; never set back to
// 0 by it. The caller clears it before the call.
extern DWORD BrowseFailed;

// The title mode that shows "Select Folder To Build In..." above the tree.
inline constexpr int kBrowseBuildFolder = 1;

// The COM and shell calls that BrowseFolder makes, in one place so that
// tests can stand in for the shell's dialog and its failures.
class BrowseShell {
public:
    virtual ~BrowseShell() = default;
    virtual void Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual HRESULT GetMalloc(IMalloc** malloc) = 0;
    virtual PIDLIST_ABSOLUTE Browse(BROWSEINFOA& request) = 0;
    virtual bool PathFromIdList(PCIDLIST_ABSOLUTE list, char* path) = 0;
    virtual void ShowError(HWND owner, const char* text, const char* caption, UINT type) = 0;
};

// CoInitialize, SHGetMalloc, SHBrowseForFolderA, SHGetPathFromIDListA and
// MessageBoxA themselves.
BrowseShell& SystemBrowseShell() noexcept;

// Runs the shell's folder browse dialog, owned by the owner window and
// restricted to file-system folders. It opens at the start folder, if one
// is given, selected and expanded, with the focus on the tree. On success
// the path buffer holds the chosen folder's full path and, unless the
// target id is 0, the owner's control of that id shows it. Otherwise
// BrowseFailed is 1; a failure other than cancelling is also told in a
// message box.
void BrowseFolder(HWND owner, char (&path)[MAX_PATH], int titleMode, int targetId, const char* startFolder = nullptr);
void BrowseFolder(BrowseShell& shell, HWND owner, char (&path)[MAX_PATH], int titleMode, int targetId,
                  const char* startFolder = nullptr);

}  // namespace quorvex::ui
