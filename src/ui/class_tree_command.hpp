#pragma once

#include <windows.h>

namespace quorvex::ui {

// File > Classes in Folder: the class files of the save folder in a tree by
// parent; the class chosen there is opened as File > Open opens it, once the
// question about unsaved work has let the class go. With no class to show,
// the status line says why. Gives whether a class was opened.
bool OnClassesInFolder(HWND window);

}  // namespace quorvex::ui
