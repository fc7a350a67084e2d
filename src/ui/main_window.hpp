#pragma once

#include <windows.h>

namespace quorvex::ui {

inline constexpr char kMainClassName[] = "QUORVEX";

// BUILD as it was before it asked anything: the end-to-end driver sends it
// to weigh what the checks and the look at the file in the way cost.
inline constexpr UINT kBuildWithoutChecksMessage = WM_APP + 1;

// The window procedure of class "QUORVEX", which dialog template 5001 names;
// the same routine is passed as the dialog procedure. Messages it does not
// handle go to DefWindowProcA.
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterMainClass(HINSTANCE instance, HICON icon);

}  // namespace quorvex::ui
