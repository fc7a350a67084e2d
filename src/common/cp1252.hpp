#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

// Stands for bytes that are not UTF-8.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The first character that a Windows-1252 text cannot hold.
struct Unholdable {
    std::size_t index;    // counted in characters, from 0
    char32_t codePoint;   // kNotUtf8 where the input is not UTF-8
};

// Decodes the UTF-8 sequence at the position and moves past it; kNotUtf8
// when it is not UTF-8. Overlong forms, surrogates and values past U+10FFFF
// are not UTF-8.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

struct Cp1252Text {
    std::string bytes;                 // complete only when there is no error
    std::optional<Unholdable> error;
};

// Converts UTF-8 to Windows-1252, one byte per character. U+0000 and
// U+0080..U+009F count as not holdable: a NUL would end a zero-terminated
// text, and the C1 controls have no place in the code page.
Cp1252Text ToCp1252(std::string_view utf8);

// The first byte of a Windows-1252 text that ToCp1252 does not take back
// from the text's UTF-8 form: a NUL, or one of the five undefined bytes.
std::optional<Unholdable> FirstUnholdableByte(std::string_view text);

// Appends the UTF-8 form of one Windows-1252 character.
void AppendCp1252AsUtf8(std::string& out, char character);

// The UTF-8 form of a Windows-1252 text. The five bytes the code page leaves
// undefined become U+0081, U+008D, U+008F, U+0090 and U+009D.
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace quorvex
