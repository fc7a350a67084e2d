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
