#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvex::files {

// Paths to and from the UTF-8 texts the program works with. On Windows a
// narrow path would be read in the ANSI code page, which cannot hold most
// names; elsewhere a path is its bytes, UTF-8 or not.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
    return std::filesystem::path(std::string(text));
#endif
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

}  // namespace quorvex::files
