#pragma once

#include <windows.h>

#include <string>

#include "window/window_work.hpp"

namespace quorvex::ui {

// The class the window holds counts as saved as it stood at start, after
// File > New, at the last BUILD that wrote it, Open or Save Description;
// the title names the file it then came from or went to.
void NoteEmptied(HWND window);
void NoteOpened(HWND window, const std::string& path, bool description);
void NoteBuilt(HWND window, const std::string& path);
void NoteDescriptionSaved(HWND window, const std::string& path);

// Before Open, New or closing lets go of the class: with changes since
// then, asks whether to save them as a description first. Yes saves, then
// goes on; No goes on; Cancel, or a save that did not happen, stops. Gives
// whether to go on.
bool MayLetGo(HWND window, LetGo what);

// The description that Save Description writes again without asking;
// empty when there is none.
std::string KnownDescription();

// After each command: the title shows whether there is unsaved work, and a
// status line that says what went wrong of a class since changed is emptied.
void AfterCommand(HWND window, const std::string& statusBefore);

}  // namespace quorvex::ui
