#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// How much of a piece of input a message quotes.
inline constexpr std::size_t kExcerptLimit = 40;

// The text as a message may show it: bytes that are not UTF-8 and control
// characters become \xHH escapes, so no raw input reaches a terminal.
std::string Printable(std::string_view text);

// The printable form of the first `limit` characters, then "…" if there
// were more. An escaped byte counts as one character.
std::string Excerpt(std::string_view text, std::size_t limit = kExcerptLimit);

}  // namespace quorvex
