#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/class_description.hpp"

namespace quorvex::files {

// How long a file name may be, in the units its file system counts.
struct FileNameRule {
    std::size_t limit;
    std::string_view unit;                         // as a message names it
    std::size_t (*length)(std::string_view utf8);  // the name's length in that unit
};

// Linux and most POSIX file systems take 255 bytes of the encoded name.
inline constexpr FileNameRule kUtf8FileNames{255, "bytes", [](std::string_view utf8) { return utf8.size(); }};

// Windows takes 255 UTF-16 units.
std::size_t Utf16Length(std::string_view utf8);
inline constexpr FileNameRule kUtf16FileNames{255, "UTF-16 units", Utf16Length};

// The rule of the system the program is built for.
const FileNameRule& HostFileNameRule();

// Refuses a class whose file name, in UTF-8, is too long for the rule.
std::optional<Problem> CheckFileNameLength(std::string_view fileName, const FileNameRule& rule = HostFileNameRule());

}  // namespace quorvex::files
