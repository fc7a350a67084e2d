#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_content.hpp"
#include "files/read_file.hpp"

namespace quorvex::files {

// What the target must still be for the new file to take its place: the
// file that was read, or no file at all when the read has no stamp
// (UnchangedSince). Where the system can exchange two files in one step, it
// is checked on the very file that the new one displaced, which is put back
// when it is not the one read; elsewhere just before the rename. A file
// found missing is made only where there is still none.
struct ReplaceGuard {
    std::string name;  // the target as messages name it
    const ReadResult* read = nullptr;
};
using ReplaceCondition = std::optional<ReplaceGuard>;

// Writes the content to a temporary file in the target's folder and renames
// it over the target, so an existing file is only ever replaced by a
// complete one. A link at the target is followed (ResolveReplaceTarget), and
// a target that is no regular file is refused. On failure the temporary
// file is removed and the reason given; if the content throws, the
// temporary file is removed and the exception goes on.
std::optional<std::string> ReplaceWholeFile(const std::filesystem::path& target, const FileContent& content,
                                       const ReplaceCondition& condition = {});

inline std::optional<std::string> ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes,
                                              const ReplaceCondition& condition = {}) {
    return ReplaceWholeFile(target, ContentOf(bytes), condition);
}

}  // namespace quorvex::files
