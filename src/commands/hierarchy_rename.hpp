#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "class_file/class_name.hpp"
#include "model/class_description.hpp"
#include "model/problem.hpp"

// What --rename across the classes of a run checks before anything is
// written: that each rename reaches some class file of the run, and which
// descendants in the output folder, outside the run, it would leave behind.
namespace quorvex::commands {

// A class of the run and the class file it updates.
struct ClassToRename {
    const ClassDescription* description;
    std::filesystem::path target;
};

// A descendant of a class of the run, outside it, that overrides a renamed method.
struct LeftBehind {
    std::size_t runClass;  // the class of the run that renames the method
    Problem warning;
};

struct RenameAcrossRun {
    std::vector<std::string> unmatched;  // "OLD=NEW" of each rename that no class file of the run has
    std::vector<LeftBehind> leftBehind;
};

// `renames` and `classRenames` are "OLD=NEW" in UTF-8, `folder` the class
// files of the output folder. A child of a renamed class outside the run is
// left behind too: its parent's file goes.
RenameAcrossRun CheckRenamesAcrossRun(std::span<const ClassToRename> run, std::span<const std::string> renames,
                                      std::span<const std::string> classRenames,
                                      std::span<const class_file::ClassFileInFolder> folder);

}  // namespace quorvex::commands
