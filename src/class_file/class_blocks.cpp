#include "class_file/class_blocks.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

#include "class_file/line_text.hpp"
#include "common/text.hpp"
#include "writer/class_file_layout.hpp"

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
        if (MayCollapseTo(lines[i], collapsed) && CollapsesTo(lines[i], collapsed)) return i;
    return std::nullopt;
}

bool SeparatesWords(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The bytes that end a word: a blank, a tab, a CR, and the ";" of a comment.
constexpr std::array<bool, 256> kEndsWord = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {' ', '\t', '\r', ';'}) ends[c] = true;
    return ends;
}();

bool EndsWord(char c) { return kEndsWord[static_cast<unsigned char>(c)]; }

// MayHoldWords and IsComment of a line, decided where they can be by its
// first byte, which a line list gives without finding the line's end.
template <typename LineSequence>
bool LineMayHoldWords(const LineSequence& lines, std::size_t index) {
    return MayHoldWords(lines[index]);
}

bool LineMayHoldWords(const LineList& lines, std::size_t index) {
    const char first = lines.FirstByte(index);
    if (first == ';' || first == '\n') return false;
    return first != '\r' || MayHoldWords(lines[index]);
}

template <typename LineSequence>
bool LineIsComment(const LineSequence& lines, std::size_t index) {
    return IsComment(lines[index]);
}

bool LineIsComment(const LineList& lines, std::size_t index) {
    return lines.FirstByte(index) == ';' || IsComment(lines[index]);
}

// The name before the keyword of a "NAME PROC ..." or "NAME ENDP" line, as
// written from its first word to its last, and whether it has several words.
struct KeywordName {
    std::string_view written;
    std::string_view firstWord;
    bool blanks = false;
};

// Only the code before a ";" has words; one pass, as this runs on every line
// of the code. The line is read from `at` on, after the name's first word
// from `nameStart` to `firstEnd` when that is known.
std::optional<KeywordName> NameBeforeKeyword(std::string_view line, std::string_view keyword, std::size_t at = 0,
                                             std::size_t nameStart = std::string_view::npos, std::size_t firstEnd = 0) {
    std::size_t nameEnd = firstEnd;
    for (;;) {
        while (at < line.size() && SeparatesWords(line[at])) ++at;
        if (at == line.size() || line[at] == ';') return std::nullopt;
        std::size_t end = at;
        while (end < line.size() && !EndsWord(line[end])) ++end;
        if (nameStart != std::string_view::npos && end - at == keyword.size() &&
            EqualIgnoringAsciiCase(line.substr(at, end - at), keyword))
            return KeywordName{line.substr(nameStart, nameEnd - nameStart), line.substr(nameStart, firstEnd - nameStart),
                               nameEnd != firstEnd};
        if (nameStart == std::string_view::npos) {
            nameStart = at;
            firstEnd = end;
        }
        nameEnd = end;
        at = end;
    }
}

// A name as written, with one blank between its words.
std::string NameOf(const KeywordName& name) {
    return name.blanks ? Collapse(name.written) : std::string(name.written);
}

bool NamesAlike(const KeywordName& written, const std::string& name) {
    return written.blanks ? Collapse(written.written) == name : written.written == name;
}

// Whether the line is the ENDP line of the procedure `name`, whose first
// word is `firstWord`. Such a line starts with that word, so the others are
// passed over without looking for the keyword.
bool IsEndOf(std::string_view line, std::string_view firstWord, const std::string& name) {
    std::size_t at = 0;
    while (at < line.size() && SeparatesWords(line[at])) ++at;
    if (line.size() - at <= firstWord.size() || line[at] != firstWord.front() ||
        line.compare(at, firstWord.size(), firstWord) != 0 ||
        !SeparatesWords(line[at + firstWord.size()]))
        return false;
    const std::size_t firstEnd = at + firstWord.size();
    const std::optional<KeywordName> endName = NameBeforeKeyword(line, "ENDP", firstEnd, at, firstEnd);
    return endName && NamesAlike(*endName, name);
}

template <typename LineSequence>
class Splitter {
public:
    // Without `gapNames`, the blocks between procedures are left unnamed.
    Splitter(const LineSequence& lines, bool numberRepeats, bool gapNames)
        : lines_(lines), numberRepeats_(numberRepeats), gapNames_(gapNames) {}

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

    // Whether two blocks may have one name. The fixed names and those of the
    // gaps, "<after NAME>", are apart from each other and from the
    // procedures' unless two procedures share a name, one is ".code" or one
    // starts with "<"; only the procedures' names are compared.
    bool NamesMayRepeat() const { return oddName_ || AnyAlike(procedureHashes_); }

private:
    SplitSpans Procedures(std::size_t from) {
        std::size_t gapStart = from;
        for (std::size_t i = from; i < lines_.size(); ++i) {
            if (!LineMayHoldWords(lines_, i)) continue;
            const std::optional<KeywordName> written = NameBeforeKeyword(lines_[i], "PROC");
            if (!written) continue;
            std::string name = NameOf(*written);
            std::size_t start = i;
            while (start > gapStart && LineIsComment(lines_, start - 1)) --start;
            const std::string_view firstWord = written->firstWord;
            std::size_t end = i + 1;
            while (end < lines_.size() && !(LineMayHoldWords(lines_, end) && IsEndOf(lines_[end], firstWord, name)))
                ++end;
            if (end == lines_.size()) return Fail(i + 1, "expected \"" + name + " ENDP\" after this PROC line");
            AddGap(gapStart, start);
            NoteProcedureName(name);
            Add(std::move(name), start, end + 1);
            previous_ = blocks_.size() - 1;
            gapStart = end + 1;
            i = end;
        }
        std::size_t endif = lines_.size();
        for (std::size_t i = lines_.size(); i > gapStart; --i)
            if (EqualIgnoringAsciiCase(CodeOf(lines_[i - 1]), "ENDIF")) {
                endif = i - 1;
                break;
            }
        AddGap(gapStart, endif);
        Add("<end>", endif, lines_.size());
        return {std::move(blocks_), std::nullopt};
    }

    // The lines after the last procedure, or after ".code".
    void AddGap(std::size_t first, std::size_t end) {
        if (!gapNames_) {
            blocks_.push_back({{}, first, end - first});
            return;
        }
        const std::string_view previous = previous_ ? std::string_view(blocks_[*previous_].name) : ".code";
        Add("<after " + std::string(previous) + ">", first, end);
    }

    void NoteProcedureName(const std::string& name) {
        if (numberRepeats_) return;
        oddName_ = oddName_ || name.front() == '<' || name == ".code";
        procedureHashes_.push_back(std::hash<std::string>{}(name));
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
        const std::string banner = "expected the line \"; CLASS METHOD PROTOS\": " + std::string(kNotOurClassFile);
        const std::optional<std::size_t> guard = NextCodeLine(0);
        if (!guard) {
            bool blank = true;
            for (std::size_t i = 0; blank && i < lines_.size(); ++i)
                blank = lines_[i].find_first_not_of(" \t\r") == std::string_view::npos;
            if (blank) return {0, "the file is empty"};
            return {lines_.size(), banner + ", before the end of the file"};
        }
        const std::vector<std::string_view> words = WordViews(lines_[*guard]);
        if (words.empty() || !EqualIgnoringAsciiCase(words[0], "IFNDEF"))
            return {*guard + 1, "expected the include guard \"IFNDEF _<class name>_\": " + std::string(kNotOurClassFile)};
        std::optional<std::size_t> code = NextCodeLine(*guard + 1);
        if (code && ContainsIgnoringAsciiCase(lines_[*code], "equ")) code = NextCodeLine(*code + 1);
        if (!code) return {lines_.size(), banner + ", before the end of the file"};
        std::size_t at = *code;
        if (at > 0 && IsSeparator(lines_[at - 1])) {
            --at;
            if (at > 0 && !IsSeparator(lines_[at - 1]) && IsComment(lines_[at - 1])) --at;
        }
        return {at + 1, banner};
    }

    const LineSequence& lines_;
    const bool numberRepeats_;
    const bool gapNames_;
    std::vector<BlockSpan> blocks_;
    std::optional<std::size_t> previous_;  // the last procedure's block
    std::unordered_map<std::string, int> seen_;
    std::vector<std::size_t> procedureHashes_;
    bool oddName_ = false;
};

// Names rarely repeat: the blocks are found without counting names, and
// found again, numbering the repeats and naming every block, only when some
// name may.
template <typename LineSequence>
SplitSpans Split(const LineSequence& lines, bool gapNames) {
    Splitter<LineSequence> splitter(lines, false, gapNames);
    SplitSpans spans = splitter.Run();
    if (spans.error || !splitter.NamesMayRepeat()) return spans;
    return Splitter<LineSequence>(lines, true, true).Run();
}

}  // namespace

SplitFile SplitBlocks(const std::vector<std::string>& lines) {
    SplitSpans spans = Split(lines, true);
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
    return Split(lines, true);
}

SplitSpans SplitBlockSpans(const LineIndex& lines) {
    return Split(lines, true);
}

SplitSpans SplitBlockSpans(const LineList& lines) {
    return Split(lines, true);
}

SplitSpans SplitProcedureSpans(const LineList& lines) {
    return Split(lines, false);
}

std::string LineErrorText(const LineError& error) {
    return error.line == 0 ? error.message : "line " + std::to_string(error.line) + ": " + error.message;
}

bool IsSeparatorLine(std::string_view line) { return IsSeparator(line); }

bool IsProcedureBlock(const std::string& name) { return !name.empty() && name.front() != '<'; }

}  // namespace quorvex::class_file
