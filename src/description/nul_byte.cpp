/*
 * Scans the raw text once and turns the offset of the first NUL into a place counted from 1, with
 * columns in bytes.
 */
#include "description/nul_byte.hpp"

#include <algorithm>
#include <string>

#include "common/message_codes.hpp"

namespace quorvex {

std::optional<Problem> FindNulByte(std::string_view json) {
    const std::size_t nul = json.find('\0');
    if (nul == std::string_view::npos) return std::nullopt;
    const std::string_view head = json.substr(0, nul);
    const auto line = static_cast<std::size_t>(1 + std::count(head.begin(), head.end(), '\n'));
    const std::size_t lineStart = head.rfind('\n');
    const TextPlace place{line, nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1};
    return Problem{PlaceText(place),
                   "invalid JSON: a NUL byte, which JSON does not allow (inside a string, write \\u0000)",
                   std::string(kInvalidJson), place};
}

}  // namespace quorvex
