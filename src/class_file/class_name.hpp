#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvex::class_file {

// A class file found beside the one to be written.
struct ClassFileInFolder {
    std::string path;       // as the user should see it
    std::string className;  // as its CLASS line names it, Windows-1252
};

// The class that a class file's CLASS line names, or nothing when the text
// has no such line.
std::optional<std::string> ClassNameOfClassFile(std::string_view text);

}  // namespace quorvex::class_file
