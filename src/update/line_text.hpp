#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvex::update {

// A text as lines without their line breaks. A file of CRLF lines keeps its
// breaks apart from the lines, so that it compares with one of LF lines.
struct TextLines {
    std::vector<std::string> lines;
    bool crlf = false;          // every line ended in CR LF
    bool finalBreak = true;     // the text ended with a line break (or was empty)
};

TextLines SplitLines(std::string_view text);
std::string JoinLines(const std::vector<std::string>& lines, bool crlf, bool finalBreak);

// The line with every run of blanks and tabs made one blank, trimmed.
std::string Collapse(std::string_view line);

// The line before its first ";", collapsed.
std::string CodeOf(std::string_view line);

// The blank-separated words of the line's code.
std::vector<std::string> Words(std::string_view line);

}  // namespace quorvex::update
