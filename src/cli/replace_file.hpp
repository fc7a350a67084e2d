#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::cli {

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target, so an existing file is only ever replaced by a complete
// one. On failure the temporary file is removed and the reason given.
std::optional<std::string> ReplaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace quorvex::cli
