#pragma once

#include <optional>
#include <string_view>

#include "model/class_description.hpp"
#include "class_file/class_blocks.hpp"

namespace quorvex::class_file {

// Where the description's parts stand in the file, each line counted from 1.
struct SourceLines {
    std::size_t guard = 0;        // the class name's include guard
    std::size_t classLine = 0;    // the CLASS line
    std::size_t parent = 0;       // the parent's "<>" line
    struct Method {
        std::size_t typedefLine = 0, member = 0;
    };
    std::vector<Method> methods;  // in the order of the description's methods
    struct Variable {
        std::size_t member = 0, value = 0;
    };
    std::vector<Variable> variables;
    Method destructor{};  // its TYPEDEF, and its CMETHOD line in a class without a parent
    // The accessors, which the description holds as their variables' get and set.
    struct Accessor {
        std::string name;
        Method lines{};
    };
    std::vector<Accessor> accessors;
};

struct ReadClass {
    std::optional<ClassDescription> description;  // empty when `error` is set
    LineError error;
    SourceLines lines{};
    std::vector<BlockSpan> blocks{};  // the file's blocks, as SplitProcedureSpans gives them
};

// Reads back the description that generates a class file's declarations.
// The class name is the one inside the file (at most 31 characters); the
// methods are the file's own methods in the file's order, and accessors
// become their variable's get and set flags. Spacing, comments after lines,
// extra lines and CRLF breaks are tolerated; a file that is not a class
// file, or whose declarations disagree, is refused at the first such line.
ReadClass ReadClassFile(std::string_view text);

// Only what the declarations and the constructor give, for a class's
// ancestors: accessors are read as methods of their own and variables
// without get and set, an override's PROTO list is left empty (it is its
// ancestor's), and the procedures after the constructor are not read.
ReadClass ReadClassDeclarations(std::string_view text);

// The end of the constructor, the last part ReadClassDeclarations reads.
inline constexpr std::string_view kDeclarationsEnd = "_Init ENDP";

// The text up to and including the line that ends the constructor (the
// declarations and the constructor, which comes first after them), or all of it.
std::string_view DeclarationsPart(std::string_view text);

// The same, from the text's lines.
ReadClass ReadClassFile(const LineList& lines);

}  // namespace quorvex::class_file
