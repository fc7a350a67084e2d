#pragma once

#include <optional>
#include <string>
#include <string_view>

// The names of class files: what a class's file is called, and which class
// names cannot name one.
namespace quorvex::files {

// What every class file's name ends in, in any case.
inline constexpr std::string_view kClassFileExtension = ".asm";

// A class's file name, "<class>.asm", in the class name's own encoding: the
// window forms its Windows-1252 paths so.
std::string ClassFileName(std::string_view className);

// The same for a Windows-1252 class name, as UTF-8, the encoding of paths
// everywhere else.
std::string Utf8ClassFileName(std::string_view className);

// Why a class name cannot name its class file, or nothing: a character that
// a Windows file name cannot hold (/ \ : * ? " < > |), "." or "..", and the
// names that ReservedNameProblem refuses. The name is Windows-1252; the
// reason is UTF-8.
std::optional<std::string> ClassFileNameProblem(std::string_view name);

}  // namespace quorvex::files
