#include "files/unchanged_file.hpp"

#include <filesystem>
#include <system_error>

#include "files/utf8_path.hpp"

namespace quorvex::files {

ReplaceCondition UnchangedSince(const std::string& path, const ReadResult& read, std::string_view what) {
    return [path, &read, what = std::string(what)]() -> std::optional<std::string> {
        if (!read.stamp) {
            std::error_code error;
            if (!std::filesystem::exists(std::filesystem::status(PathFromUtf8(path), error))) return std::nullopt;
            return path + ": made by someone else since it was found missing; nothing was written";
        }
        const ReadResult now = ReadRegularFile(path, what);
        if (now.failure || now.stamp != read.stamp || now.bytes != read.bytes)
            return path + ": changed since it was read; nothing was written";
        return std::nullopt;
    };
}

}  // namespace quorvex::files
