#include "files/output_folder.hpp"

#include <system_error>

#include "files/utf8_path.hpp"

namespace quorvex::files {

std::optional<std::string> MakeOutputFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error) return std::nullopt;
    return Utf8FromPath(folder) + ": cannot create the folder: " + error.message();
}

std::optional<std::string> FolderInTheWay(const std::filesystem::path& folder) {
    for (std::filesystem::path path = folder; !path.empty(); path = path.parent_path()) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        if (std::filesystem::is_directory(status)) return std::nullopt;
        // The nearest thing that exists is no folder: making the folder fails there, before it makes anything.
        if (std::filesystem::exists(status)) return MakeOutputFolder(folder);
        if (path == path.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace quorvex::files
