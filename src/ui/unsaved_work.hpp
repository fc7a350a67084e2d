#pragma once

#include <windows.h>

namespace quorvex::ui {

// The class the window holds counts as saved as it stood at the last BUILD
// that wrote it, Open or Save Description (and at start).
void MarkWorkSaved(HWND window);

// Before Open replaces the class: with changes since then, asks whether to
// save them as a description first. Yes saves, then goes on; No goes on;
// Cancel, or a save that did not happen, stops. Gives whether to go on.
bool MayReplaceWork(HWND window);

}  // namespace quorvex::ui
