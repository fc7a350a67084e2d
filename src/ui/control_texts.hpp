#pragma once

#include <windows.h>

#include <string>

#include "window/window_texts.hpp"

namespace quorvex::ui {

// A window's whole text.
std::string WindowTextOf(HWND window);

// The control number of a main window field.
int FieldControlId(Field field) noexcept;

// The main window's fields, read with GetWindowTextA and its byte limit.
class ControlFields final : public FieldTexts {
public:
    explicit ControlFields(HWND mainWindow) noexcept : window_(mainWindow) {}
    std::size_t Read(Field field, std::span<char> buffer) const override;
    void Write(Field field, std::string_view text) override;
    void ShowWarning(Field field, std::string_view warning) override;
    bool ClassAbstract() const override;

private:
    HWND window_;
};

// Whether the class the window holds says it is abstract is the check
// mark of Edit > Abstract Class.
void KeepClassAbstract(HWND mainWindow, bool abstract);

// The status line control.
class ControlStatusLine final : public StatusLine {
public:
    explicit ControlStatusLine(HWND control) noexcept : control_(control) {}
    void Show(std::string_view text) override;

private:
    HWND control_;
};

}  // namespace quorvex::ui
