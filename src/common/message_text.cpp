/*
 * Copies text into a message one decoded character at a time, replacing whatever must not be shown
 * with escapes of its raw bytes; both public functions share this loop and differ only in the
 * limit.
 */
#include "common/message_text.hpp"

#include <cstdio>

#include "common/cp1252.hpp"

namespace quorvex {
namespace {

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

void AppendEscapes(std::string& out, std::string_view bytes) {
    for (const char byte : bytes) {
        char escape[5];
        // The cast keeps a negative char from being widened to eight hex digits, which the
        // five-byte buffer would cut off.
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(byte));
        out += escape;
    }
}

std::string Escaped(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t position = 0;
    for (std::size_t count = 0; position < text.size(); ++count) {
        // Tested only while input remains, so a text of exactly `limit` characters gets no
        // ellipsis.
        if (count == limit) return out + "\u2026";
        const std::size_t start = position;
        const char32_t codePoint = DecodeUtf8(text, position);
        const std::string_view character = text.substr(start, position - start);
        if (codePoint == kNotUtf8 || IsControl(codePoint)) AppendEscapes(out, character);
        else out += character;
    }
    return out;
}

}  // namespace

std::string Printable(std::string_view text) {
    return Escaped(text, std::string_view::npos);
}

std::string Excerpt(std::string_view text, std::size_t limit) {
    return Escaped(text, limit);
}

}  // namespace quorvex
