#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/class_description.hpp"

namespace quorvex {

struct OpenedFile {
    std::optional<ClassDescription> description;  // empty when `error` is set
    bool classFile = false;                       // a class file rather than a description
    std::string error;                            // the reader's own message, with its line or field
    std::vector<Problem> warnings;                // texts the description loader cut
    std::vector<std::string> disagreements;       // methods whose TYPEDEF was changed by hand, as DisagreementText says
};

// Reads a file the user opens: a name ending in ".json" (in any case) as a
// class description, anything else as a class file. Class files are read
// with the class-file reader, descriptions with the description loader.
OpenedFile ReadOpenedFile(std::string_view fileName, std::string_view bytes);

}  // namespace quorvex
