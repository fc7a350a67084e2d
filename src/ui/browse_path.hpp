#pragma once

#include <windows.h>

namespace quorvex::ui {

// Browse Path: lets the user choose the folder BUILD writes into and shows
// it in the main window's save path label. A cancelled or failed choice
// leaves the label as it was.
void OnBrowsePath(HWND window);

}  // namespace quorvex::ui
