#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_blocks.hpp"

namespace quorvex::tags {

// The kinds of tag, by the letter the tags file gives each.
enum class Kind : char {
    Class = 'c',
    Procedure = 'p',
    Method = 'm',
    Accessor = 'a',
    Variable = 'v',
    Typedef = 't',
};

// A name that a class file declares, and the line that declares it.
struct Declaration {
    std::string name;
    Kind kind = Kind::Class;
    std::size_t line = 0;  // counted from 1
    std::string text;      // the line, without its line break
};

// What one class file gives a tags file: its class; the members in the
// class's scope (method slots, accessors and variables); and the names
// outside it, the procedures and the TYPEDEFs.
struct ClassTags {
    Declaration classLine;   // named for the class
    std::string parentName;  // empty: none
    std::vector<Declaration> members;
    std::vector<Declaration> symbols;
};

struct ReadTags {
    std::optional<ClassTags> tags;  // none when the text is not a class file
    class_file::LineError error;
};

// Reads a class file as import reads it, and every procedure of its code.
ReadTags ReadClassTags(std::string_view text);

}  // namespace quorvex::tags
