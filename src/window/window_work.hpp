#pragma once

#include <string>
#include <string_view>

#include "model/class_description.hpp"

namespace quorvex {

// The class the window holds as a text that is equal only when the class
// is: its description, which holds everything but the save folder.
std::string ClassText(const ClassDescription& description);

// What would let go of the class the window holds.
enum class LetGo { Open, New, Close };

// Asked before that when the class holds changes that are not saved. Yes
// saves them as a description first, No goes on without them, Cancel stops.
std::string UnsavedWorkQuestion(LetGo what);

// The class as it last counted as saved, and the files it belongs to.
class WindowWork {
public:
    // At start and after File > New: nothing to save, and no file.
    void Emptied(std::string classText);
    // Open of a class file or of a description.
    void Opened(std::string classText, std::string_view path, bool description);
    // BUILD that wrote the class file or found it up to date.
    void Built(std::string classText, std::string_view path);
    void DescriptionSaved(std::string classText, std::string_view path);

    bool Unsaved(std::string_view classText) const { return classText != saved_; }

    // "Circle.asm - Quorvex for MASM 32": the file the class came from or
    // was last written to and the program's title, with "*" first while
    // there is unsaved work; the program's title alone before there is a
    // file.
    std::string Title(std::string_view classText, std::string_view appTitle) const;

    // The description Save Description writes again without asking: the one
    // last opened or saved, unless a class file was opened since, or New
    // emptied the class. Empty: it asks for a name.
    const std::string& DescriptionPath() const { return description_; }

private:
    std::string saved_;
    std::string file_;
    std::string description_;
};

// Whether the status line should be emptied after a command: when it still
// says what went wrong, and the class has changed since it said so.
class StaleStatus {
public:
    // The status line before and after the command, and the class now.
    bool EmptyAfter(std::string_view statusBefore, std::string_view statusNow, std::string_view classText);

private:
    std::string classWhenSaid_;
};

}  // namespace quorvex
