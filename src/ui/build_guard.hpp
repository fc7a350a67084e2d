#pragma once

#include <windows.h>

#include "generator/build_command.hpp"

namespace quorvex::ui {

// BUILD's questions for the class the main window holds, asked in message
// boxes. The class is read from the window only once BUILD asks.
class WindowBuildGuard final : public BuildGuard {
public:
    WindowBuildGuard(HWND window, const MethodList& methods, const VariableList& variables,
                     StatusLine& status) noexcept
        : window_(window), methods_(methods), variables_(variables), status_(status) {}

    bool MayWrite(const std::string& fullPath, const FieldTexts& fields) override;

private:
    HWND window_;
    const MethodList& methods_;
    const VariableList& variables_;
    StatusLine& status_;
};

}  // namespace quorvex::ui
