/*
 * Fills the digits from the right, taking the lowest four bits each round, so leading zeros appear
 * without separate padding.
 */
#include "common/hex.hpp"

namespace quorvex {

void FormatHexH(std::uint32_t value, char (&out)[kHexTextSize]) {
    out[8] = 'H';
    out[9] = '\0';
    for (int position = 7; position >= 0; --position) {
        const auto nibble = static_cast<char>(value & 0xFu);
        out[position] = nibble < 10 ? static_cast<char>('0' + nibble) : static_cast<char>('A' + nibble - 10);
        value = (value >> 4) | (value << 28);
    }
}

}  // namespace quorvex
