#pragma once

#include <cstddef>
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

// A place in a text: line and column (in bytes) counted from 1; line 0 is
// no place.
struct TextPlace {
    std::size_t line = 0;
    std::size_t column = 0;

    bool Known() const { return line != 0; }
    bool operator==(const TextPlace&) const = default;
};

// Where in a description something is wrong and what: `where` is a field
// such as "methods[1].name", or a line and column for a JSON syntax error,
// or empty when the whole description is meant; `place` is where that
// stands in the description's text, once known. `code` names the kind of
// problem, such as "reserved-word".
struct Problem {
    std::string where;
    std::string message;
    std::string code{};
    TextPlace place{};
};

// "line 3, column 7", as a syntax error's `where` gives its place.
inline std::string PlaceText(const TextPlace& place) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

}  // namespace quorvex
