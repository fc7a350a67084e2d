#pragma once

#include <windows.h>

namespace quorvex::ui {

inline constexpr char kAppTitle[] = "Quorvex for MASM 32";

// Process-wide values, set once by RunApplication.
HINSTANCE AppInstance() noexcept;
HICON AppIcon() noexcept;

// Registers the main window's class, creates and shows the main window and
// runs the message loop. Gives the process's exit code.
int RunApplication(HINSTANCE instance);

}  // namespace quorvex::ui
