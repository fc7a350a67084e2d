#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::update {

// The symbols of a class's file under its new name: the class, its
// constructor, its include guard and every procedure and TYPEDEF of its
// members. Windows-1252.
struct ClassRename {
    std::string from;  // the class name inside the file on disk
    std::string to;    // the new class name inside the file
    std::map<std::string, std::string> symbols;  // each old symbol and its new name
    std::string fromShort, toShort;             // the CLASS line's second name
};

struct RenamedClassFile {
    std::optional<std::string> text;  // empty when `error` is set
    std::string error;                // UTF-8
    ClassRename rename;
};

// The class file of `from` as if its class had been called `to` all along:
// the names above, wherever its code (not its comments or quoted texts)
// names them, the CLASS line and the #CLASS and abstract procedures'
// comments. Hand-written lines are kept, with the symbols renamed in their
// code. It is an error when the file holds another class than `from`.
RenamedClassFile RenameClassFile(std::string_view onDisk, const std::string& from, const std::string& to);

// The file of a class below the renamed one with the renamed class's
// symbols named anew in its code; its comments are the merge's.
std::string RenameClassReferences(std::string_view text, const ClassRename& rename);

}  // namespace quorvex::update
