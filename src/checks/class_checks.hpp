#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/class_description.hpp"

namespace quorvex::checks {

// A class file found beside the one to be written.
struct ClassFileInFolder {
    std::string path;       // as the user should see it
    std::string className;  // as its CLASS line names it, Windows-1252
};

// Everything about the class that keeps its file from assembling, or from
// being assembled or linked beside its parent and the other class files in
// the folder, each as a warning with its code. `loadWarnings` are the
// warnings that loading the description gave, so that a fault is not told
// twice.
std::vector<Problem> CheckClass(const ClassDescription& description, std::span<const ClassFileInFolder> folder,
                                std::span<const Problem> loadWarnings);

// The class that a class file's CLASS line names, or nothing when the text
// has no such line.
std::optional<std::string> ClassNameOfClassFile(std::string_view text);

}  // namespace quorvex::checks
