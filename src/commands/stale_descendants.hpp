#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "class_file/class_name.hpp"

// After classes are written, the class files beside them whose classes
// descend from them and store what their ancestors no longer give them.
// Both front ends tell of these, each its own way.
namespace quorvex::commands {

struct StaleDescendant {
    std::string file;                  // as the user should see it
    std::vector<std::string> reasons;  // as --check names them
    // Whether refresh brings it up to date; not when an override of its own
    // names a method that no ancestor has now, which only its description can change.
    bool refreshable = true;
};

// The class files of the folder, `classFiles` as listed before the write,
// whose classes descend from a class in `written` (class names, Windows-1252)
// but are not among them, and no longer match their ancestors' class files,
// looked for in `folders` (the folder first); each parent before its children.
std::vector<StaleDescendant> StaleDescendants(std::span<const class_file::ClassFileInFolder> classFiles,
                                              std::span<const std::string> written,
                                              std::span<const std::filesystem::path> folders);

}  // namespace quorvex::commands
