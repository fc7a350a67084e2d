#pragma once

#include <filesystem>
#include <vector>

#include "class_file/class_name.hpp"

namespace quorvex::files {

// The class files already in a folder: every file named *.asm whose text
// has a CLASS line. Files that cannot be read are passed over, and so is
// anything past the first MiB of a file.
std::vector<class_file::ClassFileInFolder> ClassFilesIn(const std::filesystem::path& folder);

}  // namespace quorvex::files
