#pragma once

#include <windows.h>

#include <span>
#include <string_view>

namespace quorvex::ui {

// Reads a dialog field with the buffer's size as the byte limit; the text is
// cut there and always terminated. Gives the number of characters read.
inline int ReadDialogField(HWND dialog, int id, std::span<char> buffer) noexcept {
    const int read = GetWindowTextA(GetDlgItem(dialog, id), buffer.data(), static_cast<int>(buffer.size()));
    return read > 0 ? read : 0;
}

// A warning that the user left in its field counts as an empty field, in
// any mix of upper and lower case, also with text typed behind it.
inline bool IsWarningText(std::string_view text, std::string_view warning) noexcept {
    if (text.size() < warning.size()) return false;
    const int length = static_cast<int>(warning.size());
    return CompareStringA(0, NORM_IGNORECASE, text.data(), length, warning.data(), length) == CSTR_EQUAL;
}

// Gives the control the focus with its whole text selected, so that typing
// replaces the text.
inline void SelectWholeText(HWND control) noexcept {
    SetFocus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
}

// Puts the warning into an empty field, or back into one that still begins
// with it, ready to be typed over.
inline void PutWarning(HWND dialog, int id, const char* warning) noexcept {
    const HWND field = GetDlgItem(dialog, id);
    SetWindowTextA(field, warning);
    SelectWholeText(field);
}

}  // namespace quorvex::ui
