#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The text held in a fixed-size field: up to its terminator, and never past
// the field's end even if a terminator is missing.
std::string_view FieldText(std::span<const char> field) noexcept;

template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) noexcept {
    return FieldText(std::span<const char>(field, N));
}

// Copies as much of the text as the field holds, at most N - 1 characters,
// and terminates it. Returns the number of characters copied.
std::size_t CopyToField(std::span<char> field, std::string_view text) noexcept;

template <std::size_t N>
std::size_t CopyToField(char (&field)[N], std::string_view text) noexcept {
    return CopyToField(std::span<char>(field, N), text);
}

// The ASCII letters in lower case; every other byte as it is.
char AsciiLower(char c) noexcept;

// The text with its ASCII letters in upper case.
std::string AsciiUpper(std::string_view text);

// Compares after lower-casing the ASCII letters; other bytes must match.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

// Whether `part` stands anywhere in `text`, after lower-casing the ASCII
// letters of both.
bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) noexcept;

// Whether the text begins with the prefix, ASCII letters compared in
// either case.
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) noexcept;

// Orders texts byte by byte after lower-casing the ASCII letters.
bool LessIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

// The text's lines as views, without a UTF-8 byte order mark before the
// first. Each LF ends a line, and a CR before it is taken off; an
// unterminated last line is kept as it is.
std::vector<std::string_view> SplitLineViews(std::string_view text);

}  // namespace quorvex
