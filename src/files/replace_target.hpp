#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvex::files {

// The file that replacing a path writes. A symbolic link is followed, so
// that the file it leads to is replaced in its own folder and the link
// stays; a link that leads nowhere yet gets its file made. Anything else
// that is not a regular file, such as a folder or a device, is refused and
// left as it is.
struct ReplaceTarget {
    std::filesystem::path file;
    std::optional<std::string> refused;  // why the path cannot be replaced
};

ReplaceTarget ResolveReplaceTarget(const std::filesystem::path& path);

}  // namespace quorvex::files
