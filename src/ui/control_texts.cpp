#include "ui/control_texts.hpp"

#include <algorithm>
#include <climits>
#include <string>

#include "resource.h"
#include "ui/dialog_fields.hpp"

namespace quorvex::ui {

std::string WindowTextOf(HWND window) {
    std::string text(static_cast<std::size_t>(std::max(0, GetWindowTextLengthA(window))) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(0, GetWindowTextA(window, text.data(), static_cast<int>(text.size())))));
    return text;
}

int FieldControlId(Field field) noexcept {
    switch (field) {
    case Field::ClassName: return IDE_MAIN_CLASS_NAME;
    case Field::ParentName: return IDE_MAIN_PARENT_NAME;
    case Field::SavePath: return IDT_MAIN_SAVE_PATH;
    }
    return 0;
}

std::size_t ControlFields::Read(Field field, std::span<char> buffer) const {
    if (buffer.empty()) return 0;
    // The count includes the terminator, so a buffer of 64 bytes receives at most 63 characters.
    const int limit = static_cast<int>(std::min<std::size_t>(buffer.size(), INT_MAX));
    const int copied = GetWindowTextA(GetDlgItem(window_, FieldControlId(field)), buffer.data(), limit);
    return copied > 0 ? static_cast<std::size_t>(copied) : 0;
}

void ControlFields::Write(Field field, std::string_view text) {
    // SetWindowTextA needs a terminated string, which a view does not promise, hence the copy.
    SetWindowTextA(GetDlgItem(window_, FieldControlId(field)), std::string(text).c_str());
}

void ControlFields::ShowWarning(Field field, std::string_view warning) {
    Write(field, warning);
    SelectWholeText(GetDlgItem(window_, FieldControlId(field)));
}

bool ControlFields::ClassAbstract() const {
    const UINT state = GetMenuState(GetMenu(window_), IDM_EDIT_ABSTRACT_CLASS, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

void KeepClassAbstract(HWND mainWindow, bool abstract) {
    CheckMenuItem(GetMenu(mainWindow), IDM_EDIT_ABSTRACT_CLASS, MF_BYCOMMAND | (abstract ? MF_CHECKED : MF_UNCHECKED));
}

void ControlStatusLine::Show(std::string_view text) {
    SetWindowTextA(control_, std::string(text).c_str());
}

}  // namespace quorvex::ui
