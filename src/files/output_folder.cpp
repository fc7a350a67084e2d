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

}  // namespace quorvex::files
