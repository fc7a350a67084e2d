#include "files/replace_target.hpp"

#include <system_error>

#include "files/utf8_path.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// As many links in a row as Linux follows before it gives up.
constexpr int kMostLinks = 40;

ReplaceTarget Refused(const fs::path& path, const std::string& reason) {
    return {path, Utf8FromPath(path) + ": " + reason + "; left as it is"};
}

}  // namespace

ReplaceTarget ResolveReplaceTarget(const fs::path& path) {
    fs::path file = path;
    for (int link = 0; link <= kMostLinks; ++link) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(file, error);
        // What cannot be looked at is left to the write, which says why it fails.
        if (error || !fs::exists(status) || fs::is_regular_file(status)) return {file, std::nullopt};
        if (!fs::is_symlink(status)) return Refused(path, "neither a regular file nor a link to one");
        const fs::path next = fs::read_symlink(file, error);
        if (error) return Refused(path, error.message());
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return Refused(path, std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
}

}  // namespace quorvex::files
