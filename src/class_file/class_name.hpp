#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::class_file {

// A class file found beside the one to be written.
struct ClassFileInFolder {
    std::string path;       // as the user should see it
    std::string className;  // as its CLASS line names it, Windows-1252
    std::string parentName{};  // as the "<>" line after it names it; empty: none
};

// What the head of a class file names: its class, from the CLASS line, and
// its parent, from the first line with code after it, "Shape <>".
struct ClassHead {
    std::string className;
    std::string parentName;  // empty: none, or not known yet
    bool complete = false;   // a line with code follows the CLASS line
    std::size_t classLineAt = 0;  // where the CLASS line starts in the text
};

// The head that `text` holds, or nothing when it has no CLASS line.
std::optional<ClassHead> ClassHeadOfClassFile(std::string_view text);

// The class that a class file's CLASS line names, or nothing when the text
// has no such line.
std::optional<std::string> ClassNameOfClassFile(std::string_view text);

}  // namespace quorvex::class_file
