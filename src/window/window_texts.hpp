#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quorvex {

// The main window's fields that its commands read and write.
enum class Field { ClassName, ParentName, SavePath };

// The texts of the fields. Read behaves like reading a control's text with a
// byte limit: at most buffer.size() - 1 characters and a terminator.
class FieldTexts {
public:
    virtual ~FieldTexts() = default;
    // Gives the number of characters copied; 0 for an empty field.
    virtual std::size_t Read(Field field, std::span<char> buffer) const = 0;
    virtual void Write(Field field, std::string_view text) = 0;
    // Puts a warning into the field. The window also gives the field the
    // focus with its text selected, so that typing replaces the warning.
    virtual void ShowWarning(Field field, std::string_view warning) { Write(field, warning); }
    // Whether the class says it is abstract, which the window shows as the
    // check mark of Edit > Abstract Class.
    virtual bool ClassAbstract() const { return false; }
};

// The line under the buttons where commands report what they did.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void Show(std::string_view text) = 0;
};

}  // namespace quorvex
