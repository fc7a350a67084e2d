/*
 * Reads the text of a class file into a ClassDoc, with warnings for documentation texts that never
 * end. A file is accepted once it has both a CLASS line and a #CLASS tag. One pass then reads the
 * tagged comment blocks, and unless only the blocks are wanted, further passes take the members
 * from the structure, the parameter lists from the TYPEDEF lines and the initial values from the
 * init section. These last two fill in members that the structure pass has added, so that pass has
 * to come first. The passes work on views into the lines and copy what they keep into the result.
 */
#include "docs/class_doc_reader.hpp"

#include <algorithm>
#include <unordered_map>

#include "common/message_codes.hpp"
#include "common/text.hpp"
#include "generator/class_writer.hpp"
#include "model/records.hpp"

namespace quorvex::docs {
namespace {

// How far the continuation lines of each text are indented after the ";".
constexpr std::size_t kClassIndent = layout::kClassTextIndent.size() - 1;
constexpr std::size_t kMethodIndent = layout::kMethodTextIndent.size() - 1;
constexpr std::size_t kParamIndent = layout::kParamTextIndent.size() - 1;

constexpr std::string_view kBlanks = " \t";

// Loops rather than find_first_of, which calls memchr for every byte.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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
    // The result is the caller's own vector, so it holds until the next call with that vector, and
    // the words are views into the line. The vector is cleared first because AppendWordViews adds
    // to what is there.
    const std::string_view code = CodePart(line);
    const auto separates = [](char c) { return IsBlank(c) || c == ','; };
    words.clear();
    AppendWordViews(code, separates, words);
    return words;
}

// What follows the ";" of a comment line; nothing for a code line.
std::optional<std::string_view> CommentBody(std::string_view line) {
    // Blanks may stand before the ";". An empty line is not a comment line, so it ends a text that
    // is being gathered.
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] != ';') return std::nullopt;
    return line.substr(first + 1);
}

// Recognises a ruled line such as "; --====". It ends an unfinished text, which would otherwise
// run on into the next block.
bool IsSeparatorBody(std::string_view body) {
    while (!body.empty() && IsBlank(body.front())) body.remove_prefix(1);
    return body.starts_with("--=");
}

// Both members are views into the line the tag was read from.
struct Tag {
    std::string_view name;  // as written, without "#" and ":"
    std::string_view rest;  // after the ":"

    // The comparison ignores case, so "#Param:" is read like "#PARAM:".
    bool Is(std::string_view upperCase) const { return EqualIgnoringAsciiCase(name, upperCase); }
};

// The tag a comment line's text after its ";" starts with.
std::optional<Tag> TagOfBody(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (!text.starts_with('#')) return std::nullopt;
    std::size_t end = 1;
    while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || (text[end] >= 'a' && text[end] <= 'z')))
        ++end;
    // There must be at least one letter, with the ":" directly after the letters. " #PARAM: hWnd"
    // gives the name "PARAM" and the rest " hWnd"; "#:", "# PARAM:" and "#PARAM" give no tag and
    // count as ordinary text.
    if (end == 1 || end >= text.size() || text[end] != ':') return std::nullopt;
    return Tag{text.substr(1, end - 1), text.substr(end + 1)};
}

std::optional<Tag> TagOf(std::string_view line) {
    const auto body = CommentBody(line);
    if (!body) return std::nullopt;
    return TagOfBody(*body);
}

// A comment line's text with at most `indent` leading blanks taken off.
std::string_view ContinuationText(std::string_view body, std::size_t indent) {
    // Blanks beyond the indent belong to the text, so lines set further in keep their shape: with
    // an indent of 4, six blanks leave two. A tab counts as one blank.
    std::size_t skip = 0;
    while (skip < indent && skip < body.size() && (body[skip] == ' ' || body[skip] == '\t')) ++skip;
    return body.substr(skip);
}

// Only whole empty lines at the start and end go; empty lines between paragraphs stay.
std::string_view WithoutEmptyEdgeLines(std::string_view text) {
    while (text.starts_with('\n')) text.remove_prefix(1);
    while (text.ends_with('\n')) text.remove_suffix(1);
    return text;
}

// A copy of the text, made only when it is not the placeholder.
std::optional<std::string> Filled(std::string_view text, std::string_view placeholder) {
    // The match must be exact. An empty text is not the placeholder, so it comes back as an empty
    // string rather than as nothing.
    if (text == placeholder) return std::nullopt;
    return std::string(text);
}

// Data directives become the type names they stand for; a word that is none of the three, such as
// the name of a structure, is taken as the type as written.
std::string_view DirectiveType(std::string_view directive) {
    if (EqualIgnoringAsciiCase(directive, "dd")) return "DWORD";
    if (EqualIgnoringAsciiCase(directive, "dw")) return "WORD";
    if (EqualIgnoringAsciiCase(directive, "db")) return "BYTE";
    return directive;
}

// Serves for one Run: the result is moved out of doc_ and warnings_, which leaves nothing valid to
// read again.
class ClassDocReader {
public:
    explicit ClassDocReader(LineList lines) : lines_(WithoutFinalCarriageReturn(std::move(lines))) {}

    // On failure notClassFile says why and doc stays empty. With blocksOnly set, the parent,
    // methods and variables are left unread, though the class name is already known from the
    // search for the CLASS line.
    ReadDoc Run(bool blocksOnly = false) {
        ReadDoc result;
        const std::optional<std::size_t> classLine = FindClassLine();
        if (!classLine) {
            result.notClassFile = "no CLASS structure line";
            return result;
        }
        if (!HasTag("CLASS")) {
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
        // Skips the same separators as CodeWords, so it never rejects a line whose first word is
        // CLASS. A comment line fails at its ";".
        for (const char c : line)
            if (!IsBlank(c) && c != ',') return c == 'C' || c == 'c';
        return false;
    }

    std::optional<std::size_t> FindClassLine() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (!StartsWithLetterC(lines_[i])) continue;
            const auto& words = CodeWords(lines_[i], words_);
            if (words.size() >= 2 && EqualIgnoringAsciiCase(words[0], "CLASS")) {
                // Stored here because ReadTypedefs later builds the names it looks up from it.
                doc_.name = std::string(words[1]);
                return i;
            }
        }
        return std::nullopt;
    }

    bool HasTag(std::string_view name) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](std::string_view line) {
            const auto tag = TagOf(line);
            return tag && tag->Is(name);
        });
    }

    // ReadTag gives a line after the one it was handed, so the loop always moves on. The line that
    // stopped an unfinished text is looked at again here, and so a tag on it is not lost.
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
        const std::string_view rest = TrimBlanks(tag.rest);
        // The last #METHOD read so far decides whom a tag belongs to; before the first one, tags
        // describe the class. The pointer is taken before the METHOD branch appends and must not
        // be used after that, since push_back may move the procedures.
        MethodDoc* method = doc_.procedures.empty() ? nullptr : &doc_.procedures.back();
        if (tag.Is("METHOD")) {
            doc_.procedures.push_back(MethodHeading(rest));
            // Lines are counted from 0 here and from 1 in the result.
            doc_.procedures.back().line = line + 1;
        } else if (tag.Is("OVERRIDES") && method) {
            method->overrides = std::string(rest);
        } else if (tag.Is("VERSION") && !method) {
            // Kept as written, without a placeholder check like the ones for author and date.
            doc_.version = std::string(rest);
            doc_.versionLine = line + 1;
        } else if (tag.Is("AUTHOR") && !method) {
            doc_.author = Filled(rest, layout::kAuthorPlaceholder);
            doc_.authorLine = line + 1;
        } else if (tag.Is("DATE") && !method) {
            doc_.date = Filled(rest, layout::kDatePlaceholder);
            doc_.dateLine = line + 1;
        } else if (tag.Is("DESCRIPTION")) {
            // Has to come before ReadText, whose result overwrites line with the line after the
            // text.
            if (!method) doc_.descriptionLine = line + 1;
            std::string_view text;
            line = ReadText(tag, line, method ? kMethodIndent : kClassIndent, text);
            if (method)
                method->description = Filled(text, layout::kMethodDescriptionText);
            else
                doc_.description = Filled(text, layout::kClassDescriptionText);
            return line;
        } else if (tag.Is("PARAM") && method) {
            std::string_view text;
            line = ReadText(tag, line, kParamIndent, text);
            AddParam(*method, text);
            return line;
        } else if (tag.Is("RETURN") && method) {
            std::string_view text;
            line = ReadText(tag, line, kMethodIndent, text);
            // An unfilled return text is recognised by the same placeholder as a method's
            // description.
            method->returns = Filled(text, layout::kMethodDescriptionText);
            return line;
        }
        // Reached by the one-line tags, by unknown tags and by tags out of place, such as #PARAM
        // before the first #METHOD or #AUTHOR after it; the last two kinds are passed over without
        // a warning.
        return line + 1;
    }

    static MethodDoc MethodHeading(std::string_view rest) {
        // Takes the first "(" and the last ")", so brackets inside the list survive: "Foo (a,
        // (b))" gives the title "Foo" and the list "a, (b)". Without a pair in that order the
        // whole text is the title and the list is empty.
        const std::size_t open = rest.find('(');
        const std::size_t close = rest.rfind(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            return {std::string(rest), ""};
        return {std::string(TrimBlanks(rest.substr(0, open))), std::string(TrimBlanks(rest.substr(open + 1, close - open - 1)))};
    }

    // The first word names the parameter; the rest is its text.
    static void AddParam(MethodDoc& method, std::string_view text) {
        const std::size_t end = std::min(text.find_first_of(" \t\n"), text.size());
        const std::string_view name = text.substr(0, end);
        std::string_view rest = text.substr(end);
        // Searching for a non-blank gives npos when nothing is left, and min turns that into the
        // full size, so the rest becomes empty. A newline is not removed here;
        // WithoutEmptyEdgeLines does that when the text starts on the line below the name.
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        if (name == layout::kParamPlaceholderName && rest == layout::kParamText) {
            // Only noted, not stored as a parameter, so that later code can tell a list never
            // filled in from one with no #PARAM at all.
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
        // Clears the buffer that the previous text may still point into, so the callers copy each
        // text before they read another.
        gathered_.clear();
        std::size_t i = tagLine;
        std::string_view piece = tag.rest;
        piece.remove_prefix(std::min(piece.find_first_not_of(kBlanks), piece.size()));
        while (true) {
            if (const std::size_t dots = piece.find(".."); dots != std::string_view::npos) {
                std::size_t run = dots;
                while (run < piece.size() && piece[run] == '.') ++run;
                // The last two dots of the run are the end mark and earlier ones belong to the
                // text: "Done.." gives "Done", and "Done..." gives "Done." with its full stop.
                // Whatever follows the run on that line is dropped.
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
            const std::optional<std::string_view> next =
                i + 1 < lines_.size() ? CommentBody(lines_[i + 1]) : std::nullopt;
            // The text also ends, without its mark, at a code line, the end of the file, another
            // tag or a separator. That line is not consumed.
            if (!next || TagOfBody(*next) || IsSeparatorBody(*next)) break;
            ++i;
            // Line breaks are kept, so a paragraph break in the comment is still an empty line in
            // the text.
            gathered_.push_back('\n');
            piece = ContinuationText(*next, indent);
        }
        // Here i is the last line that was read as part of the text; both numbers are passed on
        // counted from 1.
        warnings_.AddUnendedText(tag.name, tagLine + 1, i + 1);
        text = WithoutEmptyEdgeLines(gathered_);
        return i + 1;
    }

    void ReadStructure(std::size_t classLine) {
        for (std::size_t i = classLine + 1; i < lines_.size(); ++i) {
            const auto& words = CodeWords(lines_[i], words_);
            // The order of the tests matters: ENDS, CMETHOD and "<>" lines also have two words and
            // would otherwise be taken for variables. Lines with fewer than two words are skipped.
            if (words.size() >= 2 && EqualIgnoringAsciiCase(words[1], "ENDS")) return;
            if (words.size() >= 2 && EqualIgnoringAsciiCase(words[0], "CMETHOD")) {
                const std::size_t semicolon = lines_[i].find(';');
                const std::string_view comment =
                    semicolon == std::string_view::npos ? std::string_view() : TrimBlanks(lines_[i].substr(semicolon + 1));
                // The parameter list is left empty here, for ReadTypedefs to fill in.
                doc_.methods.push_back({std::string(words[1]), "", std::string(comment)});
            } else if (words.size() >= 2 && words[1] == "<>") {
                doc_.parent = std::string(words[0]);
            } else if (words.size() >= 2) {
                // The third field is the value, which ReadInitialValues sets. The order of these
                // entries is what links a variable to its value.
                doc_.variables.push_back({std::string(words[0]), std::string(DirectiveType(words[1])), ""});
            }
        }
    }

    // The parameters after lpTHIS from each method's TYPEDEF line.
    void ReadTypedefs() {
        // Views into the lines: a hash index without a copy of each name and list.
        std::unordered_map<std::string_view, std::string_view> protos;
        for (const std::string_view line : lines_) {
            // A cheap test that spares most lines the splitting; the check of the second word
            // below is the one that decides.
            if (!ContainsIgnoringAsciiCase(CodePart(line), "TYPEDEF")) continue;
            const auto& words = CodeWords(line, words_);
            if (words.size() < 3 || !EqualIgnoringAsciiCase(words[1], "TYPEDEF")) continue;
            const std::string_view code = line.substr(0, line.find(';'));
            // Finds where the third word ends in the line itself, because the list must keep its
            // commas and spacing, which the split words have lost.
            const std::size_t proto = code.find(words[2], code.find(words[1]) + words[1].size());
            std::string_view list = TrimBlanks(code.substr(proto + words[2].size()));
            // Drops the unnamed first parameter and the comma after it: ":DWORD, hWnd:DWORD"
            // becomes "hWnd:DWORD", and ":DWORD" alone becomes an empty list.
            if (list.size() >= 6 && EqualIgnoringAsciiCase(list.substr(0, 6), ":DWORD")) list = TrimBlanks(list.substr(6));
            if (list.starts_with(',')) list = TrimBlanks(list.substr(1));
            // The first TYPEDEF of a name counts; later ones with the same name are ignored.
            protos.emplace(words[0], list);
        }
        const std::string prefix = ClassPrefix(doc_.name.substr(0, kNameField));
        std::string head;
        for (MemberMethod& method : doc_.methods) {
            ((head = prefix) += method.name) += "Pto";
            // The key is the class prefix, the method name and "Pto", matched with case. A method
            // without such a line keeps its empty list.
            if (const auto found = protos.find(head); found != protos.end()) method.proto = found->second;
        }
    }

    // The variables' values follow the "dd offset" lines, in member order.
    void ReadInitialValues() {
        // Counts values, not lines: the first value line goes to the first variable, the second to
        // the next, and lines beyond the last variable are ignored.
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
                // Removes the directive and keeps the rest whole, so "db 1, 2" gives the value "1,
                // 2" although the comma splits it into separate words.
                doc_.variables[next++].value = std::string(TrimBlanks(code.substr(words[0].size())));
            }
        }
    }

    LineList lines_;
    std::string gathered_;  // the text being read, its buffer kept from text to text
    // Shared by the passes, so a reference returned by CodeWords must not be used once another
    // line has been split.
    std::vector<std::string_view> words_;  // the words of the line being read
    ClassDoc doc_;
    LineWarnings warnings_;
};

// The tags whose texts run to "..".
constexpr std::string_view kUnendedTags[] = {"DESCRIPTION", "PARAM", "RETURN"};

}  // namespace

// The name must match one of kUnendedTags, as the index stored would otherwise point past the
// table. ReadText is called for just these three tags; a new tag with a running text needs an
// entry there too.
void LineWarnings::AddUnendedText(std::string_view tagName, std::size_t tagLine, std::size_t lastLine) {
    const auto* tag = std::find_if(std::begin(kUnendedTags), std::end(kUnendedTags),
                                   [&](std::string_view known) { return EqualIgnoringAsciiCase(known, tagName); });
    unended_.push_back({tagLine, lastLine, static_cast<std::uint8_t>(tag - std::begin(kUnendedTags))});
}

// Unended texts come first and the others follow, so with two unended texts index 3 is others_[1].
// The message is put together only when it is asked for, from the two line numbers and the tag's
// index.
LineWarning LineWarnings::operator[](std::size_t index) const {
    if (index >= unended_.size()) return others_[index - unended_.size()];
    const UnendedText& text = unended_[index];
    return {text.tagLine,
            "the #" + std::string(kUnendedTags[text.tag]) + " text does not end with \"..\"; read up to line " +
                std::to_string(text.lastLine),
            kUnendedText};
}

ReadDoc ReadClassDoc(std::string_view text) { return ReadClassDoc(LineList(text)); }

// The lines are views, so the text behind them must stay alive until the call returns.
ReadDoc ReadClassDoc(LineList lines) { return ClassDocReader(std::move(lines)).Run(); }

ReadDoc ReadDocBlocks(std::string_view text) { return ReadDocBlocks(LineList(text)); }

// Skips the three passes over the structure, the typedefs and the initial values, for callers that
// need nothing but the documentation blocks.
ReadDoc ReadDocBlocks(LineList lines) { return ClassDocReader(std::move(lines)).Run(true); }

}  // namespace quorvex::docs
