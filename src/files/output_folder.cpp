#include "files/output_folder.hpp"

#include <system_error>

#include "files/utf8_path.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// A link on the way to the folder that leads nowhere: making the folder
// fails there, with a reason ("File exists") that says nothing of the link.
std::optional<std::string> DanglingLinkOn(const fs::path& folder) {
    for (fs::path part = folder; !part.empty(); part = part.parent_path()) {
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(part, error)) && !fs::exists(fs::status(part, error))) {
            const fs::path target = fs::read_symlink(part, error);
            return (part == folder ? "" : Utf8FromPath(part) + " is ") + "a link to " + Utf8FromPath(target) +
                   ", which does not exist";
        }
        if (part == part.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MakeOutputFolder(const fs::path& folder) {
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (!error) return std::nullopt;
    const std::optional<std::string> dangling = DanglingLinkOn(folder);
    return Utf8FromPath(folder) + ": cannot create the folder: " + dangling.value_or(error.message());
}

}  // namespace quorvex::files
