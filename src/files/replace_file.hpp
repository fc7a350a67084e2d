#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_content.hpp"

namespace quorvex::files {

// Writes the content to a temporary file in the target's folder and renames
// it over the target, so an existing file is only ever replaced by a
// complete one. On failure the temporary file is removed and the reason
// given; if the content throws, the temporary file is removed and the
// exception goes on.
std::optional<std::string> ReplaceFile(const std::filesystem::path& target, const FileContent& content);

inline std::optional<std::string> ReplaceFile(const std::filesystem::path& target, std::string_view bytes) {
    return ReplaceFile(target, ContentOf(bytes));
}

}  // namespace quorvex::files
