#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvex {

// The size of a private variable.
enum class TypeCode : std::uint8_t { Dword = 1, Word = 2, Byte = 3 };

// What a method record stands for. An override has no slot of its own: its
// procedure goes into the slot of an ancestor's method of its name. An
// abstract method has a slot whose procedure stops the program: each class
// below that is not abstract overrides it.
enum class MethodKind : std::uint8_t { Plain = 0, Getter = 1, Setter = 2, Override = 3, Abstract = 4 };

// Whether a record is a method of the description's own, rather than an
// accessor a variable derives.
constexpr bool IsDescribedMethod(MethodKind kind) {
    return kind == MethodKind::Plain || kind == MethodKind::Override || kind == MethodKind::Abstract;
}

// One method. The layout is fixed: the window hands the record's address to
// the list control as item data and the record's start is the entry's text.
struct MethodRecord {
    char name[32];          // at most 31 characters; first byte 0 while blank
    char protoList[64];     // such as ", :DWORD, :WORD"; empty for no parameters
    char description[128];  // one line, may be empty
    MethodKind kind;
    TypeCode type;          // only meaningful for Getter and Setter records
};

// One private variable.
struct VariableRecord {
    char name[32];          // at most 31 characters; first byte 0 while blank
    char directive[5];      // "dd", "dw" or "db"; only the first three bytes are used
    TypeCode type;
    char initialValue[16];  // free text, at most 15 characters
};

// The longest name inside a class file: what a record's name field holds.
inline constexpr std::size_t kNameField = sizeof(MethodRecord::name) - 1;
static_assert(kNameField == 31 && sizeof(VariableRecord::name) == sizeof(MethodRecord::name));

static_assert(sizeof(MethodRecord) == 226);
static_assert(offsetof(MethodRecord, name) == 0);
static_assert(offsetof(MethodRecord, protoList) == 32);
static_assert(offsetof(MethodRecord, description) == 96);
static_assert(offsetof(MethodRecord, kind) == 224);
static_assert(offsetof(MethodRecord, type) == 225);

static_assert(sizeof(VariableRecord) == 54);
static_assert(offsetof(VariableRecord, name) == 0);
static_assert(offsetof(VariableRecord, directive) == 32);
static_assert(offsetof(VariableRecord, type) == 37);
static_assert(offsetof(VariableRecord, initialValue) == 38);

// "dd", "dw" or "db".
std::string_view DirectiveText(TypeCode type) noexcept;

// ", :DWORD", ", :WORD" or ", :BYTE": what the Add Method dialog's type
// buttons append and what a setter's parameter list is.
std::string_view ProtoEntryText(TypeCode type) noexcept;

}  // namespace quorvex
