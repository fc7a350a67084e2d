#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.hpp"

namespace quorvex::cli {

// A class as a description file gives it. Every text is Windows-1252 and
// already cut to what its field holds.
struct MethodDescription {
    std::string name;
    std::string proto;
    std::string description;
};

struct VariableDescription {
    std::string name;
    TypeCode type = TypeCode::Dword;
    std::string value;
    bool get = false;
    bool set = false;
};

struct ClassDescription {
    std::string className;   // up to 127 characters, the most a file name takes
    std::string parentName;  // up to 31 characters; empty: no parent
    std::vector<MethodDescription> methods;
    std::vector<VariableDescription> variables;
};

// Where in the file something is wrong and what: `where` is a field such as
// "methods[1].name", or a line and column for a JSON syntax error, or empty
// when the whole description is meant.
struct Problem {
    std::string where;
    std::string message;
};

struct LoadedDescription {
    std::optional<ClassDescription> description;  // empty when `error` is set
    Problem error;
    std::vector<Problem> warnings;
};

// Field limits, in characters: what the window's fields and dialogs hold.
inline constexpr std::size_t kFileNameLimit = 127;
inline constexpr std::size_t kNameLimit = 31;
inline constexpr std::size_t kProtoLimit = 63;
inline constexpr std::size_t kDescriptionLimit = 127;
inline constexpr std::size_t kValueLimit = 15;

// Parses and checks a description: UTF-8 JSON in, Windows-1252 texts out.
// Stops at the first error; texts that are too long are cut with a warning.
LoadedDescription LoadDescription(std::string_view json);

}  // namespace quorvex::cli
