/*
 * Ties the names that messages carry to their numbers and summaries. The name constants are what
 * reporting code passes along with a problem, as the description loader does; kMessageCodes joins
 * them to a number and a line of help. The rest is derived from that table: CodesNumbered cuts
 * spans out of it at compile time, which works because a static_assert holds the rows to rising
 * numbers, and CodeNumber searches it by name at run time. A constant without a row still
 * compiles, but CodeNumber then gives an empty text for it and no span shows it.
 */
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quorvex {

// Every code has a number of its own, QVnnn, for the message form that
// MSBuild reads; a number is never given to another meaning. Errors count
// from 1, the checks' warnings from 101, the class-file readers' from 201.
struct MessageCode {
    // The key that CodeNumber compares byte for byte, so case matters. The table fills it from the
    // constants below, views of string literals that last as long as the program.
    std::string_view code;
    // Decides the row's place in the table and, through the ranges given to CodesNumbered, its
    // kind: 22 falls among the errors, 201 among the readers' warnings.
    int number;
    std::string_view summary;  // one line, for --help
};

// The codes by name, shown in brackets at the end of a message; --no-warn
// names the warnings by them. A new code takes the next free number of its
// kind, here and in the table below; a warning also a place in the --help
// list of cli/command_line.cpp. The tests hold the documentation's table
// of codes to these.
inline constexpr std::string_view kInvalidJson = "invalid-json";
inline constexpr std::string_view kKeyTwice = "key-twice";
// While it reads a member, the loader points this error at the key and other errors at the value.
inline constexpr std::string_view kUnknownKey = "unknown-key";
// Also given when "methods" or "variables" is not an array, or when one of their elements is not
// an object.
inline constexpr std::string_view kWrongType = "wrong-type";
// Covers an absent member and an empty text alike; the message tells them apart with "missing" or
// "empty".
inline constexpr std::string_view kMissingField = "missing-field";
// Shared by bytes that are not UTF-8, U+0000, a character without a place in Windows-1252, and a
// control character that the field does not allow.
inline constexpr std::string_view kBadCharacter = "bad-character";
// Types are matched exactly, so "dword" gets this code, while a type that is not a string at all
// gets kWrongType.
inline constexpr std::string_view kUnknownType = "unknown-type";
// Raised for "..", for a line that starts like a tag or with "--=", and for a line break in a text
// that takes one line, such as "version".
inline constexpr std::string_view kDocText = "doc-text";
inline constexpr std::string_view kDocParam = "doc-param";
// An empty methods list still passes if a variable asks for a get or a set accessor.
inline constexpr std::string_view kNoMethods = "no-methods";
// The loader tests the whole name before cutting it to the file name limit.
inline constexpr std::string_view kFileName = "file-name";
inline constexpr std::string_view kClassFile = "class-file";
inline constexpr std::string_view kUpdateConflict = "update-conflict";
inline constexpr std::string_view kOverrideUnknown = "override-unknown";
inline constexpr std::string_view kOverrideProto = "override-proto";
inline constexpr std::string_view kOverrideDestructor = "override-destructor";
inline constexpr std::string_view kOverrideNoParent = "override-no-parent";
inline constexpr std::string_view kMissingAncestor = "missing-ancestor";
inline constexpr std::string_view kParentLoop = "parent-loop";
inline constexpr std::string_view kDeepAncestry = "deep-ancestry";
inline constexpr std::string_view kParentName = "parent-name";
// Raised at the end of the element, because "override" and "abstract" may come in either order.
inline constexpr std::string_view kAbstractOverride = "abstract-override";
inline constexpr std::string_view kReservedWord = "reserved-word";
inline constexpr std::string_view kNotIdentifier = "not-identifier";
inline constexpr std::string_view kDuplicateMember = "duplicate-member";
inline constexpr std::string_view kSharedPrefix = "shared-prefix";
inline constexpr std::string_view kParameterName = "parameter-name";
inline constexpr std::string_view kAccessorField = "accessor-field";
// Replaces kTextCut on the same warning: the loader cuts the list first, then changes the code if
// the cut fell inside a parameter. A cut just before a "," keeps kTextCut.
inline constexpr std::string_view kProtoCut = "proto-cut";
inline constexpr std::string_view kProtoForm = "proto-form";
inline constexpr std::string_view kValueRange = "value-range";
inline constexpr std::string_view kTextCut = "text-cut";
inline constexpr std::string_view kLongClassName = "long-class-name";
inline constexpr std::string_view kSameClass = "same-class";
inline constexpr std::string_view kKeptProcedure = "kept-procedure";
inline constexpr std::string_view kProtoVararg = "proto-vararg";
inline constexpr std::string_view kProtoType = "proto-type";
inline constexpr std::string_view kEmptyString = "empty-string";
inline constexpr std::string_view kMacroName = "macro-name";
inline constexpr std::string_view kPredefinedName = "predefined-name";
inline constexpr std::string_view kParentMember = "parent-member";
inline constexpr std::string_view kSymbolClash = "symbol-clash";
inline constexpr std::string_view kAbstractUnimplemented = "abstract-unimplemented";
inline constexpr std::string_view kRenameLeftBehind = "rename-left-behind";
inline constexpr std::string_view kUnendedText = "unended-text";
// The readers' counterpart of kDocParam: a warning here, where the description's loader stops with
// an error.
inline constexpr std::string_view kUnknownParam = "unknown-param";
inline constexpr std::string_view kNotClassFile = "not-class-file";
inline constexpr std::string_view kClassTwice = "class-twice";

// Every code, in the order of its number.
inline constexpr std::array kMessageCodes = {
    MessageCode{kInvalidJson, 1, "the description is not JSON, or its top is not an object"},
    MessageCode{kKeyTwice, 2, "an object gives the same key twice"},
    MessageCode{kUnknownKey, 3, "a key that the description does not know"},
    MessageCode{kWrongType, 4, "a value of the wrong JSON type"},
    MessageCode{kMissingField, 5, "a required field is missing or empty"},
    MessageCode{kBadCharacter, 6, "a text holds a character that the class file cannot"},
    MessageCode{kUnknownType, 7, "a variable type other than DWORD, WORD or BYTE"},
    MessageCode{kDocText, 8, "a documentation text that would not read back as written"},
    MessageCode{kDocParam, 9, "a documented parameter that the method does not have, or has once"},
    MessageCode{kNoMethods, 10, "the class has no methods, not even accessors"},
    MessageCode{kFileName, 11, "the class name cannot name a file"},
    MessageCode{kClassFile, 12, "a class file that cannot be read back"},
    MessageCode{kUpdateConflict, 13, "a hand edit and a change of the description meet"},
    MessageCode{kOverrideUnknown, 14, "an override of a method that no ancestor has"},
    MessageCode{kOverrideProto, 15, "an override whose PROTO list is not its ancestor's"},
    MessageCode{kOverrideDestructor, 16, "an override of the destructor, which every class has of its own"},
    MessageCode{kOverrideNoParent, 17, "an override in a class without a parent"},
    MessageCode{kMissingAncestor, 18, "an override while the class file of an ancestor is missing or unreadable"},
    MessageCode{kParentLoop, 19, "the parents form a loop"},
    MessageCode{kDeepAncestry, 20, "a chain of more than 64 ancestors"},
    MessageCode{kParentName, 21, "a parent that is not a class name, such as a path"},
    MessageCode{kAbstractOverride, 22, "an override that is also abstract"},
    MessageCode{kReservedWord, 101, "a name, accessor or stub parameter is a word the assembler reserves"},
    MessageCode{kNotIdentifier, 102, "a class, parent, method or variable name is not a MASM identifier"},
    MessageCode{kDuplicateMember, 103, "two members of the structure have the same name"},
    MessageCode{kSharedPrefix, 104, "another class (the parent, one in the output folder or of the run) has the same class prefix"},
    MessageCode{kParameterName, 105, "the class name is also the name of a stub parameter"},
    MessageCode{kAccessorField, 106, "a variable name is too long for its accessors to name its field"},
    MessageCode{kProtoCut, 107, "a PROTO list was cut inside a parameter"},
    MessageCode{kProtoForm, 108, "a PROTO list does not have the form \", [name]:type, ...\""},
    MessageCode{kValueRange, 109, "an initial value does not fit its type"},
    MessageCode{kTextCut, 110, "a text was longer than its field and was cut"},
    MessageCode{kLongClassName, 111, "the class name is longer than the 31 characters used inside the file"},
    MessageCode{kSameClass, 112, "two descriptions of one run describe the same class, and so the same file"},
    MessageCode{kKeptProcedure, 113, "--update kept a hand-edited procedure of a method no longer described"},
    MessageCode{kProtoVararg, 114, "a PROTO list takes VARARG, which a STDCALL method cannot"},
    MessageCode{kProtoType, 115, "a PROTO list names a type that the assembler does not know by itself"},
    MessageCode{kEmptyString, 116, "an initial value is the empty character constant '' or \"\""},
    MessageCode{kMacroName, 117, "a class, parent, method or variable name is an object macro that the file calls"},
    MessageCode{kPredefinedName, 118, "a name is a symbol that the assembler predefines, such as @Version"},
    MessageCode{kParentMember, 119, "a method, accessor or variable is named like a member of an ancestor"},
    MessageCode{kSymbolClash, 120, "a symbol of the file is also one that an ancestor's or another class's file defines"},
    MessageCode{kAbstractUnimplemented, 121, "a class that is not abstract leaves an abstract method of an ancestor without an override"},
    MessageCode{kRenameLeftBehind, 122, "--rename or --rename-class leaves behind a descendant's class file outside the run"},
    MessageCode{kUnendedText, 201, "a documentation text that does not end with \"..\""},
    MessageCode{kUnknownParam, 202, "a #PARAM that names no parameter of its method"},
    MessageCode{kNotClassFile, 203, "doc or tags passed over a file that is not a class file"},
    MessageCode{kClassTwice, 204, "doc found the same class in two files"},
};

// adjacent_find looks for the first neighbours whose numbers do not rise, so reaching the end
// proves strict order: 22 before 101 passes, while 101 before 101 stops the build. Names are not
// compared; of two rows with one name, CodeNumber would answer with the first.
static_assert(std::adjacent_find(kMessageCodes.begin(), kMessageCodes.end(),
                                 [](const MessageCode& a, const MessageCode& b) { return a.number >= b.number; }) ==
                  kMessageCodes.end(),
              "the codes stand in the order of their numbers, each number once");

// The codes numbered from `first` to `last`: one kind of message.
constexpr std::span<const MessageCode> CodesNumbered(int first, int last) {
    // Since the rows rise, those after this one also reach `first`. For 201 it is kUnendedText's
    // row; if no number is high enough, the span comes out empty.
    const auto begin = std::find_if(kMessageCodes.begin(), kMessageCodes.end(),
                                    [&](const MessageCode& code) { return code.number >= first; });
    // Searching from `begin` keeps the end from falling before it. For 1 to 100 it stops at row
    // 101, which the span leaves out; for 201 to 300 no number is greater, so the span runs to the
    // table's end.
    const auto end = std::find_if(begin, kMessageCodes.end(), [&](const MessageCode& code) { return code.number > last; });
    // The span points into kMessageCodes, which lives as long as the program, so it may be kept.
    return {begin, end};
}

// The errors about a description, a class file or a class's ancestors.
inline constexpr std::span<const MessageCode> kErrorCodes = CodesNumbered(1, 100);
// The warnings of the class-file readers (import and doc).
inline constexpr std::span<const MessageCode> kReaderWarningCodes = CodesNumbered(201, 300);

// "QV101" for "reserved-word"; empty for a name of no code.
inline std::string CodeNumber(std::string_view code) {
    // A walk from the front, because the rows are sorted by number and not by name.
    for (const MessageCode& known : kMessageCodes)
        if (known.code == code) {
            const std::string number = std::to_string(known.number);
            // Pads to three digits: 7 gets two zeros and becomes "QV007", 101 gets none. The min
            // keeps the unsigned subtraction from wrapping for a number over 999, which would be
            // written in full.
            return "QV" + std::string(3 - std::min<std::size_t>(number.size(), 3), '0') + number;
        }
    return {};
}

}  // namespace quorvex
