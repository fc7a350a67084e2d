#pragma once

#include <string>
#include <vector>

#include "model/documentation.hpp"
#include "model/records.hpp"

namespace quorvex {

// A class as a description file gives it: what the window's fields and
// dialogs would hold. Every text is Windows-1252 and already cut to what its
// field holds.
struct MethodDescription {
    std::string name;
    std::string proto;
    std::string description;
    MethodDocumentation doc{};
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
    HeaderDocumentation documentation{};
};

// Where in a description something is wrong and what: `where` is a field
// such as "methods[1].name", or a line and column for a JSON syntax error,
// or empty when the whole description is meant. `code` names the kind of
// warning, such as "reserved-word"; errors have none.
struct Problem {
    std::string where;
    std::string message;
    std::string code{};
};

}  // namespace quorvex
