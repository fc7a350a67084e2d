/*
 * Cuts a text into lines and joins them again to the same bytes when given the flags found in
 * cutting, and reduces a line to its collapsed code and that code to words.
 */
#include "update/line_text.hpp"


namespace quorvex::update {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TextLines SplitLines(std::string_view text) {
    TextLines result;
    std::size_t start = 0;
    bool allCrlf = true;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            result.lines.emplace_back(text.substr(start));
            result.finalBreak = false;
            // One line without a break is enough to rule CRLF out: "a\r\nb" gives "a\r" and "b",
            // and joining with "\n" restores the text.
            allCrlf = false;
            break;
        }
        const std::string_view line = text.substr(start, end - start);
        allCrlf = allCrlf && !line.empty() && line.back() == '\r';
        result.lines.emplace_back(line);
        start = end + 1;
    }
    result.crlf = allCrlf && !result.lines.empty();
    if (result.crlf)
        for (std::string& line : result.lines) line.pop_back();
    return result;
}

std::string JoinLines(const std::vector<std::string>& lines, bool crlf, bool finalBreak) {
    const std::string_view lineBreak = crlf ? "\r\n" : "\n";
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalBreak) text += lineBreak;
    }
    return text;
}

std::string Collapse(std::string_view line) {
    std::string out;
    bool pendingBlank = false;
    for (const char c : line) {
        if (IsBlank(c) || c == '\r') {
            // A blank is only owed here and written before the next other character, so those at
            // either end vanish: "  a \t b " gives "a b".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

// Without a ";" the find gives npos, and substr then takes the whole line.
std::string CodeOf(std::string_view line) { return Collapse(line.substr(0, line.find(';'))); }

// Split by hand: a string stream per line costs more than the rest of
// reading a large class file.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    const std::string code = CodeOf(line);
    std::size_t start = 0;
    while (start < code.size()) {
        // Tabs are blanks by now, but form feeds and vertical tabs pass through Collapse and part
        // words only here.
        const std::size_t blank = code.find_first_of(" \f\v", start);
        const std::size_t end = blank == std::string::npos ? code.size() : blank;
        if (end > start) words.emplace_back(code, start, end - start);
        start = end + 1;
    }
    return words;
}

}  // namespace quorvex::update
