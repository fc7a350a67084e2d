#include "ui/browse_path.hpp"

#include "resource.h"
#include "ui/browse_folder.hpp"

namespace quorvex::ui {
namespace {

// Receives the folder's display name, then its full path.
char pathBuffer[MAX_PATH];

}  // namespace

// The browser opens at the save folder.
void OnBrowsePath(HWND window) {
    const HWND label = GetDlgItem(window, IDT_MAIN_SAVE_PATH);
    char saveFolder[MAX_PATH] = {};
    GetWindowTextA(label, saveFolder, MAX_PATH);
    BrowseFailed = 0;
    BrowseFolder(window, pathBuffer, kBrowseBuildFolder, 0, saveFolder);
    if (BrowseFailed == 0) SetWindowTextA(label, pathBuffer);
}

}  // namespace quorvex::ui
