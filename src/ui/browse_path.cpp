#include "ui/browse_path.hpp"

#include "resource.h"
#include "ui/browse_folder.hpp"

namespace quorvex::ui {
namespace {

// Receives the folder's display name, then its full path.
char pathBuffer[MAX_PATH];

}  // namespace

void OnBrowsePath(HWND window) {
    BrowseFailed = 0;
    BrowseFolder(window, pathBuffer, kBrowseBuildFolder, 0);
    if (BrowseFailed == 0) SetWindowTextA(GetDlgItem(window, IDT_MAIN_SAVE_PATH), pathBuffer);
}

}  // namespace quorvex::ui
