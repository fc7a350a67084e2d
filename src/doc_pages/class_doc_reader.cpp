#include "doc_pages/class_doc_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "common/message_codes.hpp"
#include "common/text.hpp"
#include "model/records.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex::doc_pages {
namespace {

// How far the continuation lines of each text are indented after the ";".
constexpr std::size_t kClassIndent = layout::kClassTextIndent.size() - 1;
constexpr std::size_t kMethodIndent = layout::kMethodTextIndent.size() - 1;
constexpr std::size_t kParamIndent = layout::kParamTextIndent.size() - 1;

// Loops rather than find_first_of, which calls memchr for every byte.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// How many blanks and tabs the text starts with. The runs are long (26
// blanks start a continuation line of a parameter's text), so eight bytes
// are looked at a time where the byte order lets the first that is no
// blank be found in them at once.
inline std::size_t LeadingBlanks(std::string_view text) {
    if (text.empty() || !IsBlank(text.front())) return 0;
    std::size_t count = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kEightBlanks = 0x2020202020202020u;
        while (count + 8 <= text.size()) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, text.data() + count, 8);
            if (const std::uint64_t others = eight ^ kEightBlanks; others != 0) {
                count += static_cast<std::size_t>(std::countr_zero(others)) / 8;
                break;
            }
            count += 8;
        }
    }
    // What is left, or a tab.
    while (count < text.size() && IsBlank(text[count])) ++count;
    return count;
}

std::string_view WithoutLeadingBlanks(std::string_view text) { return text.substr(LeadingBlanks(text)); }

// What stands before a line's ";": the only part with words.
std::string_view CodePart(std::string_view line) { return line.substr(0, line.find(';')); }

// The lines with a CR taken off an unterminated last line too, so that no
// text ends in one.
LineList WithoutFinalCarriageReturn(LineList lines) {
    lines.DropFinalCarriageReturn();
    return lines;
}

// The words of a line's code, before any ";", split at blanks and commas.
// Into a vector the caller keeps, so that reading line after line allocates once.
const std::vector<std::string_view>& CodeWords(std::string_view line, std::vector<std::string_view>& words) {
    const std::string_view code = CodePart(line);
    const auto separates = [](char c) { return IsBlank(c) || c == ','; };
    words.clear();
    AppendWordViews(code, separates, words);
    return words;
}

// A comment line, split once: what follows its ";", and how many blanks
// start that.
struct CommentLine {
    std::string_view body;
    std::size_t lead = 0;

    std::string_view Words() const { return body.substr(lead); }
    bool IsSeparator() const { return Words().starts_with("--="); }
};

// Nothing for a code line.
inline std::optional<CommentLine> CommentOf(std::string_view line) {
    const std::size_t first = LeadingBlanks(line);
    if (first == line.size() || line[first] != ';') return std::nullopt;
    const std::string_view body = line.substr(first + 1);
    return CommentLine{body, LeadingBlanks(body)};
}

enum class TagKind : std::uint8_t { Class, Method, Overrides, Abstract, Version, Author, Date, Description, Param, Return };

struct Tag {
    std::string_view name;  // as written, without "#" and ":"
    std::string_view rest;  // after the ":"
    TagKind kind;
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where the name of the tag that a comment's words start with ends, at its
// ":"; 0 when they start with no tag.
inline std::size_t TagNameEnd(std::string_view words) {
    if (!words.starts_with('#')) return 0;
    std::size_t end = 1;
    while (end < words.size() && IsAsciiLetter(words[end])) ++end;
    return end > 1 && end < words.size() && words[end] == ':' ? end : 0;
}

// The tag a comment's words start with, when it is one the reader reads:
// known by its first letter before one comparison of its name, ignoring
// case. Only ASCII letters equal an upper-case letter once their case bit
// is cleared.
inline std::optional<Tag> TagOfWords(std::string_view words) {
    if (words.size() < 2 || words.front() != '#') return std::nullopt;
    const auto is = [&](std::string_view upperCase, TagKind kind) -> std::optional<Tag> {
        const std::size_t colon = 1 + upperCase.size();
        if (words.size() <= colon || words[colon] != ':') return std::nullopt;
        for (std::size_t i = 0; i < upperCase.size(); ++i)
            if ((words[1 + i] & ~0x20) != upperCase[i]) return std::nullopt;
        return Tag{words.substr(1, upperCase.size()), words.substr(colon + 1), kind};
    };
    switch (words[1] | 0x20) {
        case 'a':
            if (auto author = is("AUTHOR", TagKind::Author)) return author;
            return is("ABSTRACT", TagKind::Abstract);
        case 'c': return is("CLASS", TagKind::Class);
        case 'd':
            if (auto date = is("DATE", TagKind::Date)) return date;
            return is("DESCRIPTION", TagKind::Description);
        case 'm': return is("METHOD", TagKind::Method);
        case 'o': return is("OVERRIDES", TagKind::Overrides);
        case 'p': return is("PARAM", TagKind::Param);
        case 'r': return is("RETURN", TagKind::Return);
        case 'v': return is("VERSION", TagKind::Version);
        default: return std::nullopt;
    }
}

inline std::optional<Tag> TagOf(std::string_view line) {
    const auto comment = CommentOf(line);
    if (!comment) return std::nullopt;
    return TagOfWords(comment->Words());
}

std::string_view WithoutEmptyEdgeLines(std::string_view text) {
    while (text.starts_with('\n')) text.remove_prefix(1);
    while (text.ends_with('\n')) text.remove_suffix(1);
    return text;
}

// A copy of the text, made only when it is not the placeholder.
std::optional<std::string> Filled(std::string_view text, std::string_view placeholder) {
    if (text == placeholder) return std::nullopt;
    return std::string(text);
}

// The lines of a method's placeholder block that the generator writes,
// from its tag's line on, without the empty comment line before it.
template <std::size_t N>
constexpr std::array<std::string_view, N> PlaceholderLines(std::string_view block) {
    block.remove_prefix(2);
    std::array<std::string_view, N> lines{};
    for (std::string_view& line : lines) {
        const std::size_t end = block.find('\n');
        line = block.substr(0, end);
        block.remove_prefix(end + 1);
    }
    return lines;
}
static_assert(layout::kMethodDescriptionBlock.starts_with(";\n") && layout::kParamPlaceholderBlock.starts_with(";\n") &&
              layout::kReturnPlaceholderBlock.starts_with(";\n"));
constexpr auto kDescriptionPlaceholder = PlaceholderLines<2>(layout::kMethodDescriptionBlock);
constexpr auto kParamPlaceholder = PlaceholderLines<3>(layout::kParamPlaceholderBlock);
constexpr auto kReturnPlaceholder = PlaceholderLines<2>(layout::kReturnPlaceholderBlock);

std::string_view DirectiveType(std::string_view directive) {
    if (EqualIgnoringAsciiCase(directive, "dd")) return "DWORD";
    if (EqualIgnoringAsciiCase(directive, "dw")) return "WORD";
    if (EqualIgnoringAsciiCase(directive, "db")) return "BYTE";
    return directive;
}

class ClassDocReader {
public:
    explicit ClassDocReader(LineList lines) : lines_(WithoutFinalCarriageReturn(std::move(lines))) {}

    ReadDoc Read(bool blocksOnly = false) {
        ReadDoc result;
        const std::optional<std::size_t> classLine = FindClassLine();
        if (!classLine) {
            result.notClassFile = "no CLASS structure line";
            return result;
        }
        if (!HasTag(TagKind::Class)) {
            result.notClassFile = "no #CLASS documentation block";
            return result;
        }
        ReadBlocks();
        if (!blocksOnly) {
            ReadStructure(*classLine);
            ReadTypedefs();
            ReadInitialValues();
        }
        result.doc = std::move(doc_);
        result.warnings = std::move(warnings_);
        return result;
    }

private:
    // Whether the first word may be "CLASS": a cheap test before splitting the line.
    static bool StartsWithLetterC(std::string_view line) {
        for (const char c : line)
            if (!IsBlank(c) && c != ',') return c == 'C' || c == 'c';
        return false;
    }

    std::optional<std::size_t> FindClassLine() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (!StartsWithLetterC(lines_[i])) continue;
            const auto& words = CodeWords(lines_[i], words_);
            if (words.size() >= 2 && EqualIgnoringAsciiCase(words[0], "CLASS")) {
                doc_.name = std::string(words[1]);
                return i;
            }
        }
        return std::nullopt;
    }

    bool HasTag(TagKind kind) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](std::string_view line) {
            const auto tag = TagOf(line);
            return tag && tag->kind == kind;
        });
    }

    void ReadBlocks() {
        std::size_t i = 0;
        while (i < lines_.size()) {
            const auto tag = TagOf(lines_[i]);
            if (!tag) {
                ++i;
                continue;
            }
            i = ReadTag(*tag, i);
        }
    }

    // Reads one tag and its text; gives the line after them.
    std::size_t ReadTag(const Tag& tag, std::size_t line) {
        // What stands on the tag's line, for the tags of one line.
        const auto rest = [&] { return TrimBlanks(tag.rest); };
        MethodDoc* method = doc_.procedures.empty() ? nullptr : &doc_.procedures.back();
        switch (tag.kind) {
            case TagKind::Method:
                ReadHeading(doc_.procedures.emplace_back(), rest());
                doc_.procedures.back().line = line + 1;
                break;
            case TagKind::Overrides:
                if (method) method->overrides = std::string(rest());
                break;
            case TagKind::Abstract:
                (method ? method->abstract : doc_.abstract) = true;
                break;
            case TagKind::Version:
                if (method) break;
                doc_.version = std::string(rest());
                doc_.versionLine = line + 1;
                break;
            case TagKind::Author:
                if (method) break;
                doc_.author = Filled(rest(), layout::kAuthorPlaceholder);
                doc_.authorLine = line + 1;
                break;
            case TagKind::Date:
                if (method) break;
                doc_.date = Filled(rest(), layout::kDatePlaceholder);
                doc_.dateLine = line + 1;
                break;
            case TagKind::Description: {
                if (method)
                    if (const auto after = AfterPlaceholder(line, kDescriptionPlaceholder)) {
                        method->description.reset();
                        return *after;
                    }
                if (!method) doc_.descriptionLine = line + 1;
                std::string_view text;
                line = ReadText(tag, line, method ? kMethodIndent : kClassIndent, text);
                if (method)
                    method->description = Filled(text, layout::kMethodDescriptionText);
                else
                    doc_.description = Filled(text, layout::kClassDescriptionText);
                return line;
            }
            case TagKind::Param: {
                if (!method) break;
                if (const auto after = AfterPlaceholder(line, kParamPlaceholder)) {
                    method->paramPlaceholder = true;
                    return *after;
                }
                std::string_view text;
                line = ReadText(tag, line, kParamIndent, text);
                AddParam(*method, text);
                return line;
            }
            case TagKind::Return: {
                if (!method) break;
                if (const auto after = AfterPlaceholder(line, kReturnPlaceholder)) {
                    method->returns.reset();
                    return *after;
                }
                std::string_view text;
                line = ReadText(tag, line, kMethodIndent, text);
                method->returns = Filled(text, layout::kMethodDescriptionText);
                return line;
            }
            case TagKind::Class: break;
        }
        return line + 1;
    }

    // Where the placeholder block that the generator writes ends, when the
    // lines from the tag's on are exactly its lines: read as a text, they
    // give the placeholder's text, so that they need not be gathered.
    template <std::size_t N>
    std::optional<std::size_t> AfterPlaceholder(std::size_t tagLine, const std::array<std::string_view, N>& block) const {
        if (lines_.size() - tagLine < N) return std::nullopt;
        for (std::size_t i = 0; i < N; ++i)
            if (lines_[tagLine + i] != block[i]) return std::nullopt;
        return tagLine + N;
    }

    // The name and the list in parentheses of a #METHOD line.
    static void ReadHeading(MethodDoc& block, std::string_view rest) {
        const std::size_t open = rest.find('(');
        const std::size_t close = rest.rfind(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
            block.title = rest;
            return;
        }
        block.title = TrimBlanks(rest.substr(0, open));
        block.list = TrimBlanks(rest.substr(open + 1, close - open - 1));
    }

    // The first word names the parameter; the rest is its text.
    static void AddParam(MethodDoc& method, std::string_view text) {
        std::size_t end = 0;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != '\n') ++end;
        const std::string_view name = text.substr(0, end);
        const std::string_view rest = WithoutLeadingBlanks(text.substr(end));
        if (name == layout::kParamPlaceholderName && rest == layout::kParamText) {
            method.paramPlaceholder = true;
            return;
        }
        if (name.empty()) return;
        method.params.push_back({std::string(name), std::string(WithoutEmptyEdgeLines(rest))});
    }

    // Gathers a text from its tag's line on; gives the line after it. The
    // text is a view into the line or into gathered_, good until the next
    // text is read.
    std::size_t ReadText(const Tag& tag, std::size_t tagLine, std::size_t indent, std::string_view& text) {
        gathered_.clear();
        std::size_t i = tagLine;
        std::string_view piece = WithoutLeadingBlanks(tag.rest);
        while (true) {
            if (const std::size_t dots = piece.find(".."); dots != std::string_view::npos) {
                std::size_t run = dots;
                while (run < piece.size() && piece[run] == '.') ++run;
                std::string_view last = piece.substr(0, run - 2);
                while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) last.remove_suffix(1);
                // A text of one line is read in place.
                if (i == tagLine) {
                    text = WithoutEmptyEdgeLines(last);
                    return i + 1;
                }
                gathered_.append(last);
                text = WithoutEmptyEdgeLines(gathered_);
                return i + 1;
            }
            gathered_.append(piece);
            if (i + 1 == lines_.size()) break;
            const std::optional<CommentLine> next = CommentOf(lines_[i + 1]);
            if (!next || TagNameEnd(next->Words()) != 0 || next->IsSeparator()) break;
            ++i;
            gathered_.push_back('\n');
            // At most `indent` of its leading blanks belong to the layout.
            piece = next->body.substr(std::min(next->lead, indent));
        }
        warnings_.AddUnendedText(tag.name, tagLine + 1, i + 1);
        text = WithoutEmptyEdgeLines(gathered_);
        return i + 1;
    }

    void ReadStructure(std::size_t classLine) {
        for (std::size_t i = classLine + 1; i < lines_.size(); ++i) {
            const auto& words = CodeWords(lines_[i], words_);
            if (words.size() >= 2 && EqualIgnoringAsciiCase(words[1], "ENDS")) return;
            if (words.size() >= 2 && EqualIgnoringAsciiCase(words[0], "CMETHOD")) {
                const std::size_t semicolon = lines_[i].find(';');
                const std::string_view comment =
                    semicolon == std::string_view::npos ? std::string_view() : TrimBlanks(lines_[i].substr(semicolon + 1));
                doc_.methods.push_back({std::string(words[1]), "", std::string(comment)});
            } else if (words.size() >= 2 && words[1] == "<>") {
                doc_.parent = std::string(words[0]);
            } else if (words.size() >= 2) {
                doc_.variables.push_back({std::string(words[0]), std::string(DirectiveType(words[1])), ""});
            }
        }
    }

    using NamedList = std::pair<std::string_view, std::string_view>;

    // The parameters after lpTHIS from each method's TYPEDEF line; a name
    // given twice takes its first.
    void ReadTypedefs() {
        const std::vector<NamedList> typedefs = TypedefLines();
        const std::string prefix = ClassPrefix(doc_.name.substr(0, kNameField));
        if (MethodNamesDiffer()) TakeTypedefsInOrder(typedefs, prefix);
        else TakeTypedefsByName(typedefs, prefix);
    }

    void TakeTypedefsByName(const std::vector<NamedList>& typedefs, const std::string& prefix) {
        // Views into the lines: a hash index without a copy of each name and list.
        std::unordered_map<std::string_view, std::string_view> protos;
        protos.reserve(typedefs.size());
        for (const auto& [name, list] : typedefs) protos.emplace(name, list);
        std::string head;
        for (MemberMethod& method : doc_.methods) {
            ((head = prefix) += method.name) += "Pto";
            if (const auto found = protos.find(head); found != protos.end()) method.proto = found->second;
        }
    }

    // With no method name given twice, each TYPEDEF serves one method at
    // most. The generator writes them in member order, so the methods walk
    // them in file order and only the ones passed over are indexed: an index
    // of them all costs a large class a cache miss per method.
    void TakeTypedefsInOrder(const std::vector<NamedList>& typedefs, const std::string& prefix) {
        std::unordered_map<std::string_view, std::string_view> passedOver;
        std::size_t next = 0;
        std::string head;
        for (MemberMethod& method : doc_.methods) {
            ((head = prefix) += method.name) += "Pto";
            if (const auto found = passedOver.find(head); found != passedOver.end()) {
                method.proto = found->second;
                continue;
            }
            while (next < typedefs.size() && typedefs[next].first != head) passedOver.insert(typedefs[next++]);
            if (next < typedefs.size()) method.proto = typedefs[next++].second;
        }
    }

    // Each TYPEDEF line's name and the parameters after lpTHIS, in file order.
    std::vector<NamedList> TypedefLines() {
        std::vector<NamedList> typedefs;
        for (const std::string_view line : lines_) {
            if (!ContainsIgnoringAsciiCase(CodePart(line), "TYPEDEF")) continue;
            const auto& words = CodeWords(line, words_);
            if (words.size() < 3 || !EqualIgnoringAsciiCase(words[1], "TYPEDEF")) continue;
            const std::string_view code = line.substr(0, line.find(';'));
            const std::size_t proto = code.find(words[2], code.find(words[1]) + words[1].size());
            std::string_view list = TrimBlanks(code.substr(proto + words[2].size()));
            if (list.size() >= 6 && EqualIgnoringAsciiCase(list.substr(0, 6), ":DWORD")) list = TrimBlanks(list.substr(6));
            if (list.starts_with(',')) list = TrimBlanks(list.substr(1));
            typedefs.emplace_back(words[0], list);
        }
        return typedefs;
    }

    // True only when no two methods share a name.
    bool MethodNamesDiffer() const {
        std::vector<std::size_t> hashes;
        hashes.reserve(doc_.methods.size());
        for (const MemberMethod& method : doc_.methods) hashes.push_back(std::hash<std::string_view>{}(method.name));
        return !AnyAlike(hashes);
    }

    // The variables' values follow the "dd offset" lines, in member order.
    void ReadInitialValues() {
        std::size_t next = 0;
        bool inside = false;
        for (const std::string_view line : lines_) {
            const auto& words = CodeWords(line, words_);
            if (words.empty()) continue;
            if (EqualIgnoringAsciiCase(words[0], "BEGIN_INIT")) inside = true;
            else if (EqualIgnoringAsciiCase(words[0], "END_INIT")) return;
            else if (inside && words.size() >= 2 && !EqualIgnoringAsciiCase(words[1], "offset") &&
                     next < doc_.variables.size()) {
                const std::string_view code = TrimBlanks(line.substr(0, line.find(';')));
                doc_.variables[next++].value = std::string(TrimBlanks(code.substr(words[0].size())));
            }
        }
    }

    LineList lines_;
    std::string gathered_;  // the text being read, its buffer kept from text to text
    std::vector<std::string_view> words_;  // the words of the line being read
    ClassDoc doc_;
    LineWarnings warnings_;
};

// The tags whose texts run to "..".
constexpr std::string_view kUnendedTags[] = {"DESCRIPTION", "PARAM", "RETURN"};

}  // namespace

void LineWarnings::AddUnendedText(std::string_view tagName, std::size_t tagLine, std::size_t lastLine) {
    const auto* tag = std::find_if(std::begin(kUnendedTags), std::end(kUnendedTags),
                                   [&](std::string_view known) { return EqualIgnoringAsciiCase(known, tagName); });
    unended_.push_back({tagLine, lastLine, static_cast<std::uint8_t>(tag - std::begin(kUnendedTags))});
}

LineWarning LineWarnings::operator[](std::size_t index) const {
    if (index >= unended_.size()) return others_[index - unended_.size()];
    const UnendedText& text = unended_[index];
    return {text.tagLine,
            "the #" + std::string(kUnendedTags[text.tag]) + " text does not end with \"..\"; read up to line " +
                std::to_string(text.lastLine),
            kUnendedText};
}

ReadDoc ReadClassDoc(std::string_view text) { return ReadClassDoc(LineList(text)); }

ReadDoc ReadClassDoc(LineList lines) { return ClassDocReader(std::move(lines)).Read(); }

ReadDoc ReadDocBlocks(std::string_view text) { return ReadDocBlocks(LineList(text)); }

ReadDoc ReadDocBlocks(LineList lines) { return ClassDocReader(std::move(lines)).Read(true); }

}  // namespace quorvex::doc_pages
