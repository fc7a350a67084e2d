#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.hpp"

#include "docs/class_doc.hpp"

namespace quorvex::docs {

struct LineWarning {
    std::size_t line;  // counted from 1
    std::string message;
    std::string_view code;  // of the warning codes
};

struct ReadDoc {
    std::optional<ClassDoc> doc;     // empty: not a class file of this tool
    std::string notClassFile;        // why, when `doc` is empty
    std::vector<LineWarning> warnings;
};

// Reads the documentation blocks and the declarations of a class file,
// written by this tool and perhaps edited by hand. A text runs from its tag
// to "..", which may stand on any later comment line; a text that never
// gets there ends before the next tag, separator or code line, with a
// warning naming the tag's line. CRLF line breaks are read as LF.
ReadDoc ReadClassDoc(std::string_view text);

// The same, from the text's lines.
ReadDoc ReadClassDoc(LineList lines);

}  // namespace quorvex::docs
