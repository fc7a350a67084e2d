#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::checks {

// A MASM identifier starts with a letter or one of _ @ $ ?, goes on with
// letters, digits or those four, and is plain ASCII. Gives why a name is
// not one, such as "it starts with a digit", or nothing when it is one.
// Names are Windows-1252; the reason is UTF-8.
std::optional<std::string> IdentifierFault(std::string_view name);

// A PROTO list is empty or has the form ", [name]:type, [name]:type ...",
// where a type is one or more words such as DWORD, HWND or PTR BYTE. Gives
// where and how a list departs from it, or nothing when it has the form.
std::optional<std::string> ProtoFormFault(std::string_view proto);

// Whether any parameter of the list has a name of its own, written before
// its ":" (see StubParameters); the others are named by their letter alone.
// It is cheap, so the checks ask it before forming the names.
bool HasNamedParameter(std::string_view proto);

// The value of an initial value that is a MASM numeric literal: decimal
// (optionally with d or t), hexadecimal with h that starts with a digit,
// binary with b or y, octal with o or q, each with an optional sign, or a
// character constant in single or double quotes.
struct Literal {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool beyond64Bits = false;
    std::size_t characters = 0;  // of a character constant; 0 for a number
};

// Nothing for "?", symbols, expressions and everything else.
std::optional<Literal> ParseLiteral(std::string_view text);

}  // namespace quorvex::checks
