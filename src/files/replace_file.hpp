#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_content.hpp"

namespace quorvex::files {

// Asked once the new file is complete, just before it takes the target's
// place: a reason not to replace the target after all, or nothing.
using ReplaceCondition = std::function<std::optional<std::string>()>;

// Writes the content to a temporary file in the target's folder and renames
// it over the target, so an existing file is only ever replaced by a
// complete one. A link at the target is followed (ResolveReplaceTarget), and
// a target that is no regular file is refused. On failure the temporary
// file is removed and the reason given; if the content throws, the
// temporary file is removed and the exception goes on.
std::optional<std::string> ReplaceFile(const std::filesystem::path& target, const FileContent& content,
                                       const ReplaceCondition& condition = {});

inline std::optional<std::string> ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                                              const ReplaceCondition& condition = {}) {
    return ReplaceFile(target, ContentOf(bytes), condition);
}

}  // namespace quorvex::files
