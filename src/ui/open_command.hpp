#pragma once

#include <windows.h>

#include <string>

namespace quorvex::ui {

// File > Open: a class file or a class description chosen in the system's
// open dialog replaces the class the window holds, as if it had been typed
// in. Gives whether it did; a file that cannot be read leaves the window
// exactly as it was, with a message box that says why.
bool OnOpen(HWND window);

// Open's share after the dialog: the file at `path`, in the window's code
// page, replaces the class, or a message box says why it cannot.
bool OpenPath(HWND window, const std::string& path);

// File > New's share: the class name, the parent and both lists emptied,
// every record freed and traced.
void EmptyClass(HWND window);

}  // namespace quorvex::ui
