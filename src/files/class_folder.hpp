#pragma once

#include <filesystem>
#include <vector>

#include "checks/class_checks.hpp"

namespace quorvex::files {

// The class files already in a folder: every file named *.asm whose text
// has a CLASS line. Files that cannot be read are passed over, and so is
// anything past the first MiB of a file.
std::vector<checks::ClassFileInFolder> ClassFilesIn(const std::filesystem::path& folder);

}  // namespace quorvex::files
