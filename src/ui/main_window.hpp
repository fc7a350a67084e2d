#pragma once

#include <windows.h>

namespace quorvex::ui {

inline constexpr char kMainClassName[] = "QUORVEX";

// The window procedure of class "QUORVEX", which dialog template 5001 names;
// the same routine is passed as the dialog procedure. Messages it does not
// handle go to DefWindowProcA.
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterMainClass(HINSTANCE instance, HICON icon);

}  // namespace quorvex::ui
