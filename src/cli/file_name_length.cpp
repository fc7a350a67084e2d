/*
 * Checks a file name against a length rule that brings its own way of measuring, its limit and the
 * unit named in the message.
 */
#include "cli/file_name_length.hpp"

#include <string>

#include "cli/message_text.hpp"

namespace quorvex::cli {

const FileNameRule& HostFileNameRule() {
    return kUtf8FileNames;
}

// A name exactly at the limit passes.
std::optional<Problem> CheckFileNameLength(std::string_view fileName, const FileNameRule& rule) {
    const std::size_t length = rule.length(fileName);
    if (length <= rule.limit) return std::nullopt;
    return Problem{"class", "the file name \"" + Excerpt(fileName) + "\" is " + std::to_string(length) + " " +
                                std::string(rule.unit) + " long, more than the " + std::to_string(rule.limit) +
                                " a file name may have"};
}

}  // namespace quorvex::cli
