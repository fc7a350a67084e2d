/*
 * Splits text into lines and reduces a line to its words, so that lines can be compared whatever
 * their spacing, line breaks or trailing comments. SplitLines copies the lines, while LineIndex
 * keeps views; both count the breaks in the same way to tell which kind prevails. CollapseInto is
 * the base of Collapse, CodeInto, CodeOf and Words, and CollapsesTo gives the comparison without
 * building the collapsed string. Code here means what stands before a line's first ";", with no
 * regard to quotes.
 */
#include "class_file/line_text.hpp"

#include <algorithm>

namespace quorvex::class_file {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TextLines SplitLines(std::string_view text) {
    TextLines result;
    result.byteOrderMark = text.starts_with(kByteOrderMark);
    if (result.byteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::size_t crlfBreaks = 0, lfBreaks = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Only a last line without a break comes here: "a\nb" gives two lines, while "a\n" gives
        // one and no empty line after it. A CR at the very end stays in the line, since no LF
        // follows it.
        if (end == std::string_view::npos) {
            result.lines.emplace_back(text.substr(start));
            result.finalBreak = false;
            break;
        }
        std::string_view line = text.substr(start, end - start);
        const bool crlf = line.ends_with('\r');
        if (crlf) line.remove_suffix(1);
        ++(crlf ? crlfBreaks : lfBreaks);
        result.lines.emplace_back(line);
        start = end + 1;
    }
    // A tie counts as LF: one break of each kind gives `crlf` false and `mixed` true.
    result.crlf = crlfBreaks > lfBreaks;
    result.mixed = crlfBreaks > 0 && lfBreaks > 0;
    return result;
}

LineIndex::LineIndex(std::string_view text) : lines_(text) {
    byteOrderMark = text.starts_with(kByteOrderMark);
    const std::string_view body = lines_.Text();
    finalBreak = body.empty() || body.ends_with('\n');
    std::size_t crlfBreaks = 0, lfBreaks = 0;
    // Without a final break the last line has nothing after it to look at, so it is left out of
    // the count. The body is not empty then, so size() is at least 1.
    const std::size_t breaks = finalBreak ? size() : size() - 1;
    for (std::size_t i = 0; i < breaks; ++i) {
        const std::string_view line = lines_[i];
        // Reads the character just past the view, which is the CR or LF that ended the line; this
        // holds only for the lines counted in `breaks`.
        ++(line.data()[line.size()] == '\r' ? crlfBreaks : lfBreaks);
    }
    crlf = crlfBreaks > lfBreaks;
    mixed = crlfBreaks > 0 && lfBreaks > 0;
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

// Word by word, each appended whole: most lines are a few long words.
void CollapseInto(std::string_view line, std::string& out) {
    const auto separates = [](char c) { return IsBlank(c) || c == '\r'; };
    out.clear();
    for (std::size_t at = 0;;) {
        while (at < line.size() && separates(line[at])) ++at;
        if (at == line.size()) return;
        std::size_t end = at;
        while (end < line.size() && !separates(line[end])) ++end;
        // The blank goes in before each word but the first, so blanks at either end of the line
        // leave nothing behind.
        if (!out.empty()) out += ' ';
        out.append(line.substr(at, end - at));
        at = end;
    }
}

std::string Collapse(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    CollapseInto(line, out);
    return out;
}

bool CollapsesTo(std::string_view line, std::string_view collapsed) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::size_t at = 0;
    bool pendingBlank = false;
    for (const char c : line) {
        if (IsBlank(c) || c == '\r') {
            // Blanks before the first word do not count, and a run of them sets the flag just
            // once. Blanks at the end leave it set, but no character follows to use it.
            pendingBlank = at > 0;
            continue;
        }
        // A run of blanks must meet exactly one blank in `collapsed`: for "Foo \t ENDP" against
        // "foo endp", the E first uses up the blank at index 3, then is compared with the e at
        // index 4.
        if (pendingBlank && (at == collapsed.size() || collapsed[at++] != ' ')) return false;
        pendingBlank = false;
        if (at == collapsed.size() || lower(collapsed[at++]) != lower(c)) return false;
    }
    // A line that ends early, such as "Foo" against "foo endp", has matched so far but leaves `at`
    // at 3 of 8.
    return at == collapsed.size();
}

std::string CodeOf(std::string_view line) { return Collapse(line.substr(0, line.find(';'))); }

void CodeInto(std::string_view line, std::string& code) { CollapseInto(line.substr(0, line.find(';')), code); }

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    const std::string code = CodeOf(line);  // collapsed: one blank between words
    for (std::size_t start = 0; start < code.size();) {
        const std::size_t blank = std::min(code.find(' ', start), code.size());
        words.emplace_back(code, start, blank - start);
        start = blank + 1;
    }
    return words;
}

// Collapsing only joins blanks, so each collapsed word is a run of the
// line's code between blanks, tabs and CRs.
std::vector<std::string_view> WordViews(std::string_view line) {
    // One allocation for the words of most lines.
    std::vector<std::string_view> words;
    words.reserve(8);
    WordViews(line, words);
    return words;
}

// The words point into the line's own text, so they last only as long as it does, and the next
// call with the same vector replaces them.
const std::vector<std::string_view>& WordViews(std::string_view line, std::vector<std::string_view>& words) {
    const std::string_view code = line.substr(0, line.find(';'));
    const auto separates = [](char c) { return IsBlank(c) || c == '\r'; };
    words.clear();
    AppendWordViews(code, separates, words);
    return words;
}

bool IsNameCharacter(char c) {
    // Where char is signed, bytes from 0x80 up are negative, so the last test needs the unsigned
    // value.
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '$' || c == '?' || byte >= 0x80;
}

}  // namespace quorvex::class_file
