#pragma once

#include <cstdint>

namespace quorvex {

// Eight upper-case hex digits, "H" and a terminator: 3054 gives "00000BEEH".
inline constexpr int kHexTextSize = 10;

void FormatHexH(std::uint32_t value, char (&out)[kHexTextSize]);

}  // namespace quorvex
