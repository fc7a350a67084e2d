#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.hpp"

namespace quorvex::class_file {

// A text as lines without their line breaks, each line's CR LF or LF taken
// off on its own, so that a file of CRLF lines, or of a mix, compares with
// one of LF lines. A UTF-8 byte order mark before the first line is kept
// apart too.
struct TextLines {
    std::vector<std::string> lines;
    bool crlf = false;          // most line breaks are CR LF: the break for lines written anew
    bool mixed = false;         // some breaks are CR LF and some LF
    bool finalBreak = true;     // the text ended with a line break (or was empty)
    bool byteOrderMark = false;
};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

TextLines SplitLines(std::string_view text);

// The lines of a text as SplitLines finds them, as views into the text,
// found in one pass. It keeps four bytes a line, so that the index of a large
// file stays small beside the file; a text of 4 GiB or more is refused with
// std::bad_alloc. The text must outlive the index.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    std::size_t size() const noexcept { return lines_.size(); }
    std::string_view operator[](std::size_t index) const noexcept { return lines_[index]; }

    bool crlf = false;
    bool mixed = false;
    bool finalBreak = true;
    bool byteOrderMark = false;

private:
    LineList lines_;
};

std::string JoinLines(const std::vector<std::string>& lines, bool crlf, bool finalBreak);

// The line with every run of blanks and tabs made one blank, trimmed.
std::string Collapse(std::string_view line);
// The same, into a string the caller keeps from line to line.
void CollapseInto(std::string_view line, std::string& out);

// Whether Collapse(line) is `collapsed`, without regard to ASCII case.
bool CollapsesTo(std::string_view line, std::string_view collapsed);

// Whether the line's first character past blanks, tabs and CRs is the
// first of `collapsed`, without regard to ASCII case: a quick test that most
// lines fail before CollapsesTo, and no line that passes CollapsesTo fails.
inline bool MayCollapseTo(std::string_view line, std::string_view collapsed) noexcept {
    std::size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    if (collapsed.empty()) return true;
    if (at == line.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(line[at]) == lower(collapsed.front());
}

// The line before its first ";", collapsed.
std::string CodeOf(std::string_view line);

// Whether the character can stand in a MASM name: letters, digits, _ @ $ ?
// and the bytes of Windows-1252 above ASCII.
bool IsNameCharacter(char c);
// The same, into a string the caller keeps from line to line.
void CodeInto(std::string_view line, std::string& code);

// The blank-separated words of the line's code.
std::vector<std::string> Words(std::string_view line);

// The same words as Words gives, as views into the line.
std::vector<std::string_view> WordViews(std::string_view line);

// The same, into a vector the caller keeps from line to line.
const std::vector<std::string_view>& WordViews(std::string_view line, std::vector<std::string_view>& words);

// The same words one at a time, for readers that look at the first few
// words of each line: no vector, and the line is read only as far as asked.
class WordReader {
public:
    explicit WordReader(std::string_view line) noexcept : line_(line) {}

    // The next word; empty after the last.
    std::string_view Next() noexcept {
        while (at_ < line_.size() && Kind(line_[at_]) == kSeparator) ++at_;
        const std::size_t start = at_;
        while (at_ < line_.size() && Kind(line_[at_]) == kWord) ++at_;
        if (at_ < line_.size() && line_[at_] == ';') line_ = line_.substr(0, at_);
        return line_.substr(start, at_ - start);
    }

private:
    enum ByteKind : unsigned char { kWord, kSeparator, kComment };
    // A table, as this runs on most lines of a class file.
    static constexpr std::array<ByteKind, 256> kKinds = [] {
        std::array<ByteKind, 256> kinds{};
        for (const unsigned char c : {' ', '\t', '\r'}) kinds[c] = kSeparator;
        kinds[static_cast<unsigned char>(';')] = kComment;
        return kinds;
    }();
    static ByteKind Kind(char c) noexcept { return kKinds[static_cast<unsigned char>(c)]; }

    std::string_view line_;
    std::size_t at_ = 0;
};

// Whether the line may hold words: most lines of a class file's code are
// comments from their first column, or empty, and are passed over by this.
inline bool MayHoldWords(std::string_view line) noexcept { return !line.empty() && line.front() != ';'; }

// The first word of the line's code, or an empty view.
inline std::string_view FirstWord(std::string_view line) noexcept { return WordReader(line).Next(); }

}  // namespace quorvex::class_file
