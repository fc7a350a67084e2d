/*
 * Converts between UTF-8 and Windows-1252 with one table for the bytes 0x80..0x9F, searched in one
 * direction and indexed in the other; the remaining bytes equal their code points. ToCp1252
 * decodes a character, looks up its byte and stops at the first failure. Cp1252ToUtf8 cannot fail,
 * so a text that has to survive the way back needs FirstUnholdableByte to check it.
 */
#include "common/cp1252.hpp"

#include <array>

namespace quorvex {
namespace {

// The characters of the bytes 0x80..0x9F; 0 marks the undefined ones.
constexpr std::array<char32_t, 32> kCharacters80To9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::optional<char> Cp1252Byte(char32_t codePoint) {
    if ((codePoint >= 0x01 && codePoint <= 0x7F) || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    // U+20AC is found at index 0 and gives 0x80. Zero entries are skipped, or U+0000, which the
    // ranges above leave out, would match index 1 and come back as 0x81.
    for (std::size_t i = 0; i < kCharacters80To9F.size(); ++i)
        if (kCharacters80To9F[i] != 0 && kCharacters80To9F[i] == codePoint) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Three bytes are enough because the largest value passed in is the table's 0x2122; 0x20AC gives
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

// The position must lie inside the text. After a bad lead or a missing or wrong continuation byte
// it has moved by one byte only, so the next call starts at the byte after the lead.
char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) { length = 1; value = lead & 0x1Fu; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 2; value = lead & 0x0Fu; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 3; value = lead & 0x07u; }
    else return kNotUtf8;
    if (text.size() - position < length) return kNotUtf8;
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if (!IsContinuation(byte)) return kNotUtf8;
        value = (value << 6) | (byte & 0x3Fu);
    }
    position += length;
    // Each length has a smallest value of its own: E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong, with all three bytes already passed.
    const char32_t smallest = length == 1 ? 0x80 : length == 2 ? 0x800 : 0x10000;
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kNotUtf8;
    return value;
}

Cp1252Text ToCp1252(std::string_view utf8) {
    Cp1252Text result;
    result.bytes.reserve(utf8.size());
    std::size_t position = 0;
    // `index` counts characters while `position` counts bytes, so a failure after one two-byte
    // character is reported at 1, not 2.
    for (std::size_t index = 0; position < utf8.size(); ++index) {
        const char32_t codePoint = DecodeUtf8(utf8, position);
        const std::optional<char> byte = codePoint == kNotUtf8 ? std::nullopt : Cp1252Byte(codePoint);
        if (!byte) {
            result.error = Unholdable{index, codePoint};
            return result;
        }
        result.bytes += *byte;
    }
    return result;
}

std::optional<Unholdable> FirstUnholdableByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0 || (byte >= 0x80 && byte <= 0x9F && kCharacters80To9F[byte - 0x80] == 0))
            return Unholdable{i, byte};
    }
    return std::nullopt;
}

void AppendCp1252AsUtf8(std::string& out, char character) {
    const auto byte = static_cast<unsigned char>(character);
    const bool high = byte >= 0x80 && byte <= 0x9F;
    const char32_t mapped = high ? kCharacters80To9F[byte - 0x80] : 0;
    // A table entry of 0 falls back to the byte itself; 0x81 becomes C2 81 instead of a NUL.
    AppendUtf8(out, high && mapped != 0 ? mapped : byte);
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    // Two bytes per character is only an estimate, as table characters from 0x800 up take three.
    out.reserve(text.size() * 2);
    for (const char c : text) AppendCp1252AsUtf8(out, c);
    return out;
}

}  // namespace quorvex
