#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::checks {

// A MASM identifier starts with a letter or one of _ @ $ ?, goes on with
// letters, digits or those four, and is plain ASCII. Gives why a name is
// not one, such as "it starts with a digit", or nothing when it is one.
// Names are Windows-1252; the reason is UTF-8.
std::optional<std::string> IdentifierFault(std::string_view name);

// What the assembler reads of a PROTO list: the text before a ";", which
// starts a comment on the TYPEDEF and PROC lines alike.
std::string_view ProtoCode(std::string_view proto);

// A PROTO list is empty or has the form ", [name]:type, [name]:type ...",
// where a type is one or more words such as DWORD, HWND or PTR BYTE, and
// may end in a comment. Gives where and how a list departs from it, or
// nothing when it has the form.
std::optional<std::string> ProtoFormFault(std::string_view proto);

// A parameter of a PROTO list: its name as written (mostly empty) and the
// words of its type.
struct ProtoEntry {
    std::string_view name;
    std::vector<std::string_view> typeWords;
};

// The parameters of a list that has the form; none for one that has not.
std::vector<ProtoEntry> ProtoEntries(std::string_view proto);

// Why the assembler refuses a parameter's type, when it does. It knows its
// own types (BYTE to REAL10, YMMWORD), PTR and what PTR points to, and the
// distances; the class file defines no type, so any other name is unknown
// unless a file included before it defines the name. VARARG is told apart:
// only a C procedure takes it, and every method is STDCALL.
struct TypeFault {
    bool vararg = false;
    std::string why;  // what is wrong, for a fault other than VARARG
};
std::optional<TypeFault> ParameterTypeFault(std::span<const std::string_view> typeWords);

// Whether any parameter of the list has a name of its own, written before
// its ":" (see StubParameters); the others are named by their letter alone.
// It is cheap, so the checks ask it before forming the names.
bool HasNamedParameter(std::string_view proto);

// The assembler's own symbols that a class file cannot take as names.
enum class PredefinedReach {
    StructureName,  // defined already, so no structure can take the name
    Member,         // and code and data read it as a text of their own, such as @CurSeg
    Anywhere,       // a text that replaces the name wherever it stands, such as @Version
};
std::optional<PredefinedReach> PredefinedSymbolReach(std::string_view name);

// Whether an initial value is an empty character constant, '' or "", which
// the assembler refuses.
bool IsEmptyCharacterConstant(std::string_view value);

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
