#pragma once

#include <windows.h>

#include <span>

namespace quorvex::ui {

// Reads a dialog field with the buffer's size as the byte limit; the text is
// cut there and always terminated. Gives the number of characters read.
inline int ReadDialogField(HWND dialog, int id, std::span<char> buffer) noexcept {
    const int read = GetWindowTextA(GetDlgItem(dialog, id), buffer.data(), static_cast<int>(buffer.size()));
    return read > 0 ? read : 0;
}

// A warning that the user left in its field counts as an empty field, in
// any mix of upper and lower case.
inline bool IsWarningText(const char* text, const char* warning) noexcept {
    return CompareStringA(0, NORM_IGNORECASE, text, -1, warning, -1) == CSTR_EQUAL;
}

}  // namespace quorvex::ui
