#pragma once

#include <windows.h>

namespace quorvex::ui {

// Shows the splash picture centred and on top, paints it and notes when
// it went up.
void ShowSplash(HINSTANCE instance);

// Holds the thread until the splash has been up for its full time, then
// closes it. No message is taken meanwhile.
void CloseSplashAfterDelay();

LRESULT CALLBACK SplashWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr char kSplashClassName[] = "Splash_Class";
inline constexpr char kSplashBitmapName[] = "ABitmap";

}  // namespace quorvex::ui
