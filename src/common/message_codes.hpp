#pragma once

#include <array>
#include <string_view>

namespace quorvex {

// Every code has a number of its own, QVnnn, for the message form that
// MSBuild reads; a number is never given to another meaning. Errors count
// from 1, the generator's warnings from 101, the class-file readers' from 201.
struct MessageCode {
    std::string_view code;
    int number;
    std::string_view summary;  // one line, for --help
};

// The errors about a description or a class file.
inline constexpr std::string_view kInvalidJson = "invalid-json";
inline constexpr std::string_view kKeyTwice = "key-twice";
inline constexpr std::string_view kUnknownKey = "unknown-key";
inline constexpr std::string_view kWrongType = "wrong-type";
inline constexpr std::string_view kMissingField = "missing-field";
inline constexpr std::string_view kBadCharacter = "bad-character";
inline constexpr std::string_view kUnknownType = "unknown-type";
inline constexpr std::string_view kDocText = "doc-text";
inline constexpr std::string_view kDocParam = "doc-param";
inline constexpr std::string_view kNoMethods = "no-methods";
inline constexpr std::string_view kFileName = "file-name";
inline constexpr std::string_view kClassFile = "class-file";
inline constexpr std::string_view kUpdateConflict = "update-conflict";
// The errors about a class's ancestors and its overrides.
inline constexpr std::string_view kOverrideUnknown = "override-unknown";
inline constexpr std::string_view kOverrideProto = "override-proto";
inline constexpr std::string_view kOverrideDestructor = "override-destructor";
inline constexpr std::string_view kOverrideNoParent = "override-no-parent";
inline constexpr std::string_view kMissingAncestor = "missing-ancestor";
inline constexpr std::string_view kParentLoop = "parent-loop";
inline constexpr std::string_view kDeepAncestry = "deep-ancestry";
inline constexpr std::string_view kParentName = "parent-name";

inline constexpr std::array kErrorCodes = {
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
};

// The warnings of the class-file readers (import and doc).
inline constexpr std::string_view kUnendedText = "unended-text";
inline constexpr std::string_view kUnknownParam = "unknown-param";
inline constexpr std::string_view kNotClassFile = "not-class-file";
inline constexpr std::string_view kClassTwice = "class-twice";

inline constexpr std::array kReaderWarningCodes = {
    MessageCode{kUnendedText, 201, "a documentation text that does not end with \"..\""},
    MessageCode{kUnknownParam, 202, "a #PARAM that names no parameter of its method"},
    MessageCode{kNotClassFile, 203, "doc passed over a file that is not a class file"},
    MessageCode{kClassTwice, 204, "doc found the same class in two files"},
};

}  // namespace quorvex
