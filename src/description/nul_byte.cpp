/*
 * Searches a text for its first NUL byte and reports it as a problem carrying its place.
 */
#include "description/nul_byte.hpp"

#include <string>

#include "common/message_codes.hpp"
#include "description/text_place.hpp"

namespace quorvex {

std::optional<Problem> FindNulByte(std::string_view json) {
    const std::size_t nul = json.find('\0');
    if (nul == std::string_view::npos) return std::nullopt;
    // Lines are counted from the start of the text, but only once a NUL is found.
    const TextPlace place = PlaceAt(json, nul);
    return Problem{PlaceText(place),
                   "invalid JSON: a NUL byte, which JSON does not allow (inside a string, write \\u0000)",
                   std::string(kInvalidJson), place};
}

}  // namespace quorvex
