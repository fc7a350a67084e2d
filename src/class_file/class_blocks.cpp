#include "class_file/class_blocks.hpp"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "common/text.hpp"
#include "generator/class_file_layout.hpp"
#include "class_file/line_text.hpp"

namespace quorvex::class_file {
namespace {

bool IsSeparator(std::string_view line) { return Collapse(line) == layout::kSeparator; }

bool IsComment(std::string_view line) {
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\r') return c == ';';
    return false;
}

template <typename LineSequence>
std::optional<std::size_t> FindLine(const LineSequence& lines, std::size_t from, std::string_view collapsed) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (CollapsesTo(lines[i], collapsed)) return i;
    return std::nullopt;
}

bool SeparatesWords(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A "NAME PROC ..." or "NAME ENDP" line; the name may hold blanks, and is
// given as written, from its first word to its last. Only the code before a
// ";" has words; one pass, as this runs on every line of the code.
bool IsKeywordLine(std::string_view line, std::string_view keyword, std::string_view* name) {
    const auto endsWord = [&](std::size_t at) { return SeparatesWords(line[at]) || line[at] == ';'; };
    std::size_t nameStart = std::string_view::npos, nameEnd = 0;
    for (std::size_t at = 0;;) {
        while (at < line.size() && SeparatesWords(line[at])) ++at;
        if (at == line.size() || line[at] == ';') return false;
        std::size_t end = at;
        while (end < line.size() && !endsWord(end)) ++end;
        if (nameStart != std::string_view::npos && end - at == keyword.size() &&
            EqualIgnoringAsciiCase(line.substr(at, end - at), keyword)) {
            *name = line.substr(nameStart, nameEnd - nameStart);
            return true;
        }
        if (nameStart == std::string_view::npos) nameStart = at;
        nameEnd = end;
        at = end;
    }
}

bool HoldsBlanks(std::string_view text) { return std::any_of(text.begin(), text.end(), SeparatesWords); }

// A name as written, with one blank between its words.
std::string NameOf(std::string_view written) {
    return HoldsBlanks(written) ? Collapse(written) : std::string(written);
}

bool NamesAlike(std::string_view written, const std::string& name) {
    return HoldsBlanks(written) ? Collapse(written) == name : written == name;
}

template <typename LineSequence>
class Splitter {
public:
    Splitter(const LineSequence& lines, bool numberRepeats) : lines_(lines), numberRepeats_(numberRepeats) {}

    SplitSpans Run() {
        const std::optional<std::size_t> protos = FindLine(lines_, 0, "; CLASS METHOD PROTOS");
        if (!protos) return Refused(WhereHeaderStops());
        const std::size_t declarations = *protos > 0 && IsSeparator(lines_[*protos - 1]) ? *protos - 1 : *protos;
        const std::optional<std::size_t> code = FindLine(lines_, *protos, ".code");
        if (!code) return Fail(*protos + 1, "expected a \".code\" line after the declarations");
        Add("<header>", 0, declarations);
        Add("<declarations>", declarations, *code + 1);
        return Procedures(*code + 1);
    }

private:
    SplitSpans Procedures(std::size_t from) {
        std::string previous = ".code";
        std::size_t gapStart = from;
        for (std::size_t i = from; i < lines_.size(); ++i) {
            std::string_view written;
            if (!IsKeywordLine(lines_[i], "PROC", &written)) continue;
            std::string name = NameOf(written);
            std::size_t start = i;
            while (start > gapStart && IsComment(lines_[start - 1])) --start;
            std::size_t end = i + 1;
            std::string_view endName;
            while (end < lines_.size() && !(IsKeywordLine(lines_[end], "ENDP", &endName) && NamesAlike(endName, name)))
                ++end;
            if (end == lines_.size()) return Fail(i + 1, "expected \"" + name + " ENDP\" after this PROC line");
            Add("<after " + previous + ">", gapStart, start);
            Add(std::move(name), start, end + 1);
            previous = blocks_.back().name;
            gapStart = end + 1;
            i = end;
        }
        std::size_t endif = lines_.size();
        for (std::size_t i = lines_.size(); i > gapStart; --i)
            if (EqualIgnoringAsciiCase(CodeOf(lines_[i - 1]), "ENDIF")) {
                endif = i - 1;
                break;
            }
        Add("<after " + previous + ">", gapStart, endif);
        Add("<end>", endif, lines_.size());
        return {std::move(blocks_), std::nullopt};
    }

    void Add(std::string name, std::size_t first, std::size_t end) {
        if (numberRepeats_) {
            const int seen = ++seen_[name];
            if (seen > 1) name += "#" + std::to_string(seen);
        }
        blocks_.push_back({std::move(name), first, end - first});
    }

    SplitSpans Fail(std::size_t line, std::string message) { return {{}, LineError{line, std::move(message)}}; }
    static SplitSpans Refused(LineError error) { return {{}, std::move(error)}; }

    std::optional<std::size_t> NextCodeLine(std::size_t from) const {
        for (std::size_t i = from; i < lines_.size(); ++i)
            if (!CodeOf(lines_[i]).empty()) return i;
        return std::nullopt;
    }

    // A file without the declarations' banner stops being a class file at
    // its first line that is not the include guard, or where the header's
    // comments end without that banner: on the comment between the last two
    // separators, or right after them.
    LineError WhereHeaderStops() const {
        constexpr std::string_view kBanner = "expected the line \"; CLASS METHOD PROTOS\": not a class file of quorvex";
        const std::optional<std::size_t> guard = NextCodeLine(0);
        if (!guard) {
            bool blank = true;
            for (std::size_t i = 0; blank && i < lines_.size(); ++i)
                blank = lines_[i].find_first_not_of(" \t\r") == std::string_view::npos;
            if (blank) return {0, "the file is empty"};
            return {lines_.size(), std::string(kBanner) + ", before the end of the file"};
        }
        const std::vector<std::string_view> words = WordViews(lines_[*guard]);
        if (words.empty() || !EqualIgnoringAsciiCase(words[0], "IFNDEF"))
            return {*guard + 1, "expected the include guard \"IFNDEF _<class name>_\": not a class file of quorvex"};
        std::optional<std::size_t> code = NextCodeLine(*guard + 1);
        if (code && ContainsIgnoringAsciiCase(lines_[*code], "equ")) code = NextCodeLine(*code + 1);
        if (!code) return {lines_.size(), std::string(kBanner) + ", before the end of the file"};
        std::size_t at = *code;
        if (at > 0 && IsSeparator(lines_[at - 1])) {
            --at;
            if (at > 0 && !IsSeparator(lines_[at - 1]) && IsComment(lines_[at - 1])) --at;
        }
        return {at + 1, std::string(kBanner)};
    }

    const LineSequence& lines_;
    const bool numberRepeats_;
    std::vector<BlockSpan> blocks_;
    std::unordered_map<std::string, int> seen_;
};

// Whether two names may be one: two hashes alike. Sorting hashes is quicker
// than sorting the names, which share long prefixes.
bool NamesMayRepeat(const std::vector<BlockSpan>& blocks) {
    std::vector<std::size_t> hashes;
    hashes.reserve(blocks.size());
    for (const BlockSpan& block : blocks) hashes.push_back(std::hash<std::string>{}(block.name));
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end();
}

// Names rarely repeat: the blocks are found without counting names, and
// found again, numbering the repeats, only when some name may.
template <typename LineSequence>
SplitSpans Split(const LineSequence& lines) {
    SplitSpans spans = Splitter<LineSequence>(lines, false).Run();
    if (spans.error || !NamesMayRepeat(spans.blocks)) return spans;
    return Splitter<LineSequence>(lines, true).Run();
}

}  // namespace

SplitFile SplitBlocks(const std::vector<std::string>& lines) {
    SplitSpans spans = Split(lines);
    if (spans.error) return {{}, spans.error};
    SplitFile split;
    split.blocks.reserve(spans.blocks.size());
    for (BlockSpan& span : spans.blocks) {
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(span.first);
        split.blocks.push_back({std::move(span.name), span.first,
                                std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(span.size))});
    }
    return split;
}

SplitSpans SplitBlockSpans(const std::vector<std::string_view>& lines) {
    return Split(lines);
}

SplitSpans SplitBlockSpans(const LineIndex& lines) {
    return Split(lines);
}

SplitSpans SplitBlockSpans(const LineList& lines) {
    return Split(lines);
}

std::string LineErrorText(const LineError& error) {
    return error.line == 0 ? error.message : "line " + std::to_string(error.line) + ": " + error.message;
}

bool IsSeparatorLine(std::string_view line) { return IsSeparator(line); }

bool IsProcedureBlock(const std::string& name) { return !name.empty() && name.front() != '<'; }

}  // namespace quorvex::class_file
