#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_blocks.hpp"
#include "doc_pages/class_doc_reader.hpp"

namespace quorvex::commands {

struct ImportedClass {
    std::optional<std::string> json;        // empty when `error` is set
    class_file::LineError error;
    doc_pages::LineWarnings warnings;  // line 0: about no one line
};

// The JSON description that generates a class file's declarations and
// documentation. It is only given when the description loader takes it back
// whole; a file with a text that a description cannot hold, or whose class
// has no methods left, is refused at that text's line.
ImportedClass ImportClassFile(std::string_view classFile);

}  // namespace quorvex::commands
