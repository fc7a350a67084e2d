#pragma once

#include <windows.h>

#include "ui/entry_commands.hpp"

namespace quorvex::ui {

// Edit > Override Method...: lists the methods of the class's ancestors, read
// from the class files in the save folder, without those the class overrides
// already; the one chosen joins the method list as an override. Without a
// parent or its file, or with nothing left to override, the status line says so.
void OnOverrideMethod(HWND window, const EntryControls& controls);

}  // namespace quorvex::ui
