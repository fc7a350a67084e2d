#pragma once

#include <cstddef>
#include <string_view>

#include "model/class_description.hpp"

namespace quorvex {

// Lines and columns of offsets that never decrease, counted once, as an
// editor counts them: LF, CR LF and a lone CR each end a line, and a UTF-8
// byte-order mark takes no column of line 1. Columns count bytes.
class LineCounter {
public:
    explicit LineCounter(std::string_view text);

    TextPlace At(std::size_t offset);

private:
    std::size_t Next(char byte, std::size_t from) const;

    std::string_view text_;
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
    // The first LF and CR at or after counted_, or npos: each byte is searched once.
    std::size_t nextLf_;
    std::size_t nextCr_;
};

// Where a member of an object stands: its key and its value.
struct MemberPlace {
    TextPlace key;
    TextPlace value;
};

// The place of the byte at `offset`.
TextPlace PlaceAt(std::string_view text, std::size_t offset);

}  // namespace quorvex
