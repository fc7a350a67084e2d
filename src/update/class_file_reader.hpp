#pragma once

#include <optional>
#include <string_view>

#include "model/class_description.hpp"
#include "update/class_blocks.hpp"

namespace quorvex::update {

struct ReadClass {
    std::optional<ClassDescription> description;  // empty when `error` is set
    LineError error;
};

// Reads back the description that generates a class file's declarations.
// The class name is the one inside the file (at most 31 characters); the
// methods are the file's own methods in the file's order, and accessors
// become their variable's get and set flags. Spacing, comments after lines,
// extra lines and CRLF breaks are tolerated; a file that is not a class
// file, or whose declarations disagree, is refused at the first such line.
ReadClass ReadClassFile(std::string_view text);

}  // namespace quorvex::update
