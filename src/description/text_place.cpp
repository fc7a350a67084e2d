/*
 * Turns byte offsets into lines and columns by hopping between line breaks with memchr, keeping
 * its position from call to call.
 */
#include "description/text_place.hpp"

#include <algorithm>
#include <cstring>

namespace quorvex {

LineCounter::LineCounter(std::string_view text)
    : text_(text), lineStart_(text.starts_with("\xEF\xBB\xBF") ? 3 : 0), nextLf_(Next('\n', 0)),
      nextCr_(Next('\r', 0)) {}

std::size_t LineCounter::Next(char byte, std::size_t from) const {
    if (from >= text_.size()) return std::string_view::npos;
    const void* found = std::memchr(text_.data() + from, byte, text_.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : std::string_view::npos;
}

TextPlace LineCounter::At(std::size_t offset) {
    offset = std::min(offset, text_.size());
    for (;;) {
        // A break behind counted_ is used up; npos never is, so an absent byte is not searched for
        // again.
        if (nextLf_ < counted_) nextLf_ = Next('\n', counted_);
        if (nextCr_ < counted_) nextCr_ = Next('\r', counted_);
        const std::size_t lineBreak = std::min(nextLf_, nextCr_);
        // A break at the offset itself still belongs to the line it ends.
        if (lineBreak >= offset) break;
        counted_ = lineBreak + 1;
        // The CR of a CR LF ends no line of its own.
        if (lineBreak == nextCr_ && counted_ < text_.size() && text_[counted_] == '\n') continue;
        ++line_;
        lineStart_ = counted_;
    }
    counted_ = std::max(counted_, offset);
    return {line_, offset < lineStart_ ? 1 : offset - lineStart_ + 1};
}

TextPlace PlaceAt(std::string_view text, std::size_t offset) {
    return LineCounter(text).At(offset);
}

}  // namespace quorvex
