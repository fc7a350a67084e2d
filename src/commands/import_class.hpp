#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_blocks.hpp"
#include "class_file/class_file_reader.hpp"
#include "doc_pages/class_doc_reader.hpp"

namespace quorvex::commands {

struct ImportedClass {
    std::optional<std::string> json;        // empty when `error` is set
    class_file::LineError error;
    doc_pages::LineWarnings warnings;  // line 0: about no one line
};

// A class file read back whole: the description that generates its
// declarations and documentation, or, as ImportClassFile refuses it, the
// line where it stops being one; `lines` says where its parts stand.
struct ImportedDescription {
    std::optional<ClassDescription> description;  // empty when `error` is set
    class_file::LineError error;
    doc_pages::LineWarnings warnings;
    class_file::SourceLines lines{};
    std::optional<doc_pages::ClassDoc> doc;  // its documentation blocks, where it has them
};
ImportedDescription ImportClassDescription(std::string_view classFile);

// The line of the file that a field of an imported description, such as
// "methods[2].proto", came from.
std::size_t LineOfField(std::string_view where, const ImportedDescription& imported);

// The JSON description that generates a class file's declarations and
// documentation. It is only given when the description loader takes it back
// whole; a file with a text that a description cannot hold, or whose class
// has no methods left, is refused at that text's line.
ImportedClass ImportClassFile(std::string_view classFile);

}  // namespace quorvex::commands
