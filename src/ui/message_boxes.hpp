#pragma once

#include <windows.h>

#include <string_view>

#include "window/build_guard.hpp"

namespace quorvex::ui {

// The user, asked in message boxes owned by the main window and titled with
// the product's name.
class MessageBoxQuestions final : public Questions {
public:
    explicit MessageBoxQuestions(HWND owner) noexcept : owner_(owner) {}
    Answer Ask(std::string_view text, Choices choices, Answer byDefault) override;
    void Tell(std::string_view text) override;

private:
    HWND owner_;
};

// A message box with the product's name as its title.
int ShowMessage(HWND owner, std::string_view text, UINT type);

}  // namespace quorvex::ui
