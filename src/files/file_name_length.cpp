#include "files/file_name_length.hpp"

#include <string>

#include "common/message_codes.hpp"
#include "common/message_text.hpp"

namespace quorvex::files {

// Characters of four UTF-8 bytes take two UTF-16 units; a lead byte of
// 0xF0 or more starts one. The name is valid UTF-8 here.
std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;
        if (byte >= 0xF0) ++units;
    }
    return units;
}

const FileNameRule& HostFileNameRule() {
#ifdef _WIN32
    return kUtf16FileNames;
#else
    return kUtf8FileNames;
#endif
}

std::optional<Problem> CheckFileNameLength(std::string_view fileName, const FileNameRule& rule) {
    const std::size_t length = rule.length(fileName);
    if (length <= rule.limit) return std::nullopt;
    return ProblemAbout(Subject::Top("class"),
                        "the file name \"" + Excerpt(fileName) + "\" is " + std::to_string(length) + " " +
                            std::string(rule.unit) + " long, more than the " + std::to_string(rule.limit) +
                            " a file name may have",
                        kFileName);
}

}  // namespace quorvex::files
