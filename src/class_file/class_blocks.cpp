#include "class_file/class_blocks.hpp"

#include <algorithm>
#include <unordered_map>

#include "common/text.hpp"
#include "generator/class_file_layout.hpp"
#include "class_file/line_text.hpp"

namespace quorvex::class_file {
namespace {

bool IsSeparator(std::string_view line) { return Collapse(line) == layout::kSeparator; }

bool IsComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first != std::string_view::npos && line[first] == ';';
}

template <typename Line>
std::optional<std::size_t> FindLine(const std::vector<Line>& lines, std::size_t from, std::string_view collapsed) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (CollapsesTo(lines[i], collapsed)) return i;
    return std::nullopt;
}

// A "NAME PROC ..." or "NAME ENDP" line; the name may hold blanks.
bool IsKeywordLine(std::string_view line, std::string_view keyword, std::string* name) {
    // Only the code before a ";" has words, so comment lines go by after one byte.
    if (!ContainsIgnoringAsciiCase(line.substr(0, line.find(';')), keyword)) return false;
    const std::vector<std::string_view> words = WordViews(line);
    for (std::size_t k = 1; k < words.size(); ++k) {
        if (!EqualIgnoringAsciiCase(words[k], keyword)) continue;
        std::string before(words[0]);
        for (std::size_t w = 1; w < k; ++w) (before += ' ') += words[w];
        if (name) *name = before;
        return true;
    }
    return false;
}

template <typename Line>
class Splitter {
public:
    explicit Splitter(const std::vector<Line>& lines) : lines_(lines) { seen_.reserve(lines.size() / 8); }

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
            std::string name;
            if (!IsKeywordLine(lines_[i], "PROC", &name)) continue;
            std::size_t start = i;
            while (start > gapStart && IsComment(lines_[start - 1])) --start;
            std::size_t end = i + 1;
            std::string endName;
            while (end < lines_.size() && !(IsKeywordLine(lines_[end], "ENDP", &endName) && endName == name)) ++end;
            if (end == lines_.size()) return Fail(i + 1, "expected \"" + name + " ENDP\" after this PROC line");
            Add("<after " + previous + ">", gapStart, start);
            Add(name, start, end + 1);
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

    void Add(const std::string& name, std::size_t first, std::size_t end) {
        const int seen = ++seen_[name];
        blocks_.push_back({seen == 1 ? name : name + "#" + std::to_string(seen), first, end - first});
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
            const bool blank = std::all_of(lines_.begin(), lines_.end(), [](std::string_view line) {
                return line.find_first_not_of(" \t\r") == std::string_view::npos;
            });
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

    const std::vector<Line>& lines_;
    std::vector<BlockSpan> blocks_;
    std::unordered_map<std::string, int> seen_;
};

}  // namespace

SplitFile SplitBlocks(const std::vector<std::string>& lines) {
    SplitSpans spans = Splitter<std::string>(lines).Run();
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
    return Splitter<std::string_view>(lines).Run();
}

std::string LineErrorText(const LineError& error) {
    return error.line == 0 ? error.message : "line " + std::to_string(error.line) + ": " + error.message;
}

bool IsSeparatorLine(std::string_view line) { return IsSeparator(line); }

bool IsProcedureBlock(const std::string& name) { return !name.empty() && name.front() != '<'; }

}  // namespace quorvex::class_file
