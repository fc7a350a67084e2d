#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvex::files {

// Makes the folder, with its parents, when it is missing; an existing folder
// is left as it is. Gives the reason when it cannot be made, or when the
// path names something that is not a folder.
std::optional<std::string> MakeOutputFolder(const std::filesystem::path& folder);

}  // namespace quorvex::files
