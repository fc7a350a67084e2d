#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace quorvex::files {

// For each path, a key that two of the paths share exactly when they lead to
// one existing file, through symbolic or hard links; empty where no file is.
std::vector<std::string> SameFileKeys(std::span<const std::filesystem::path> paths);

}  // namespace quorvex::files
