#pragma once

#include <windows.h>

namespace quorvex::ui {

// File > Save Description: writes the class the window holds as a class
// description, in a file chosen in the system's save dialog. Gives whether
// it was written.
bool OnSaveDescription(HWND window);

}  // namespace quorvex::ui
