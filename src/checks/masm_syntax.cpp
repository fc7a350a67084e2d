/*
 * Judges the texts of a class description by the assembler's rules for names, PROTO lists,
 * parameter types, predefined symbols and initial values. Character tests feed one identifier
 * reader, and EntryFault builds on it to walk a PROTO list one parameter at a time by moving an
 * index that its caller holds. The form check and the entry collector run this same walk, so they
 * agree on which lists have the form. The collected type words then suit ParameterTypeFault, which
 * asks the reserved words about them. The entries hold views into the caller's list, which must
 * outlive them.
 */
#include "checks/masm_syntax.hpp"

#include <utility>

#include "checks/reserved_words.hpp"
#include "common/cp1252.hpp"
#include "common/text.hpp"

namespace quorvex::checks {
namespace {

// Plain ranges keep the answer free of the locale and defined for a negative char, so a
// Windows-1252 letter such as é is no letter here.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpecial(char c) { return c == '_' || c == '@' || c == '$' || c == '?'; }
bool IsIdentifierStart(char c) { return IsLetter(c) || IsSpecial(c); }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Messages count from 1 while the code counts from 0: index 0 is told as "character 1".
std::string Position(std::size_t index) { return "character " + std::to_string(index + 1); }

// A blank or tab would be hard to see between quotes, so it is named in words. Other bytes are
// converted because the reasons are UTF-8.
std::string Shown(char c) {
    if (c == ' ') return "a blank";
    if (c == '\t') return "a tab";
    return "'" + Cp1252ToUtf8(std::string_view(&c, 1)) + "'";
}

// Reads one identifier from `at`; gives false when none starts there.
bool SkipIdentifier(std::string_view text, std::size_t& at) {
    // On false `at` has not moved, which lets EntryFault take an absent name as an empty one.
    if (at >= text.size() || !IsIdentifierStart(text[at])) return false;
    while (at < text.size() && IsIdentifierPart(text[at])) ++at;
    return true;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
}

// Reads one parameter from `at`, into `entry` when it is given.
std::optional<std::string> EntryFault(std::string_view proto, std::size_t& at, ProtoEntry* entry) {
    SkipBlanks(proto, at);
    // Blanks at the end of a list are no fault. `entry` stays untouched then, and ProtoEntries
    // knows this case by the empty type words.
    if (at == proto.size()) return std::nullopt;
    if (proto[at] != ',') return Position(at) + " should be the \",\" that starts every parameter";
    SkipBlanks(proto, ++at);
    // Without this test a digit would read as an empty name, and the fault would be told as a
    // missing ":".
    if (at < proto.size() && IsDigit(proto[at])) return "the parameter name at " + Position(at) + " starts with a digit";
    const std::size_t nameStart = at;
    // The result is not needed: in ", :DWORD" nothing is read and the name is empty, which the
    // form allows.
    SkipIdentifier(proto, at);
    const std::string_view name = proto.substr(nameStart, at - nameStart);
    if (name == "?") return "the parameter name \"?\" at " + Position(nameStart) + " is an operator of its own";
    // No blanks are skipped between a name and its ":", so ", a :DWORD" is refused at character 4,
    // the blank.
    if (at >= proto.size() || proto[at] != ':')
        return at < proto.size() ? Position(at) + " (" + Shown(proto[at]) + ") should be the \":\" before the type"
                                 : "it ends where a \":\" and a type should follow";
    SkipBlanks(proto, ++at);
    const std::size_t typeStart = at;
    if (!SkipIdentifier(proto, at)) return "a type should follow the \":\" at " + Position(at - 1);
    std::vector<std::string_view> words{proto.substr(typeStart, at - typeStart)};
    // `next` reads ahead and `at` follows after a whole word. In ", p:PTR BYTE , :DWORD" the words
    // are PTR and BYTE, and `at` stops right behind BYTE, so that the next call skips the blank
    // and finds the comma.
    for (std::size_t next = at; next < proto.size() && IsBlank(proto[next]);) {
        SkipBlanks(proto, next);
        const std::size_t wordStart = next;
        if (!SkipIdentifier(proto, next)) break;
        words.push_back(proto.substr(wordStart, next - wordStart));  // a type of several words, such as PTR BYTE
        at = next;
    }
    // Reached for a parameter without fault, so a failed call leaves `entry` as it was.
    if (entry) *entry = {name, std::move(words)};
    return std::nullopt;
}

bool IsDistance(std::string_view word) {
    for (const std::string_view distance : {"near", "near16", "near32", "far", "far16", "far32"})
        if (EqualIgnoringAsciiCase(word, distance)) return true;
    return false;
}

// The type after PTR may be one defined later, or none.
std::optional<TypeFault> PointedTypeFault(std::span<const std::string_view> words, bool afterPtr) {
    // No words left is no fault, so a bare PTR passes.
    if (words.empty()) return std::nullopt;
    const std::string_view word = words.front();
    const auto rest = words.subspan(1);
    // Each PTR takes one word off and the recursion goes on with the rest, so PTR PTR BYTE ends by
    // judging BYTE as a pointed type.
    if (EqualIgnoringAsciiCase(word, "ptr")) return PointedTypeFault(rest, true);
    // Whatever follows a distance is left to the assembler.
    if (IsDistance(word)) return std::nullopt;
    const bool vararg = EqualIgnoringAsciiCase(word, "vararg");
    // A plain VARARG is told by the flag with an empty `why`; after PTR it is an ordinary fault
    // with a text.
    if (vararg) return afterPtr ? TypeFault{false, "VARARG cannot follow PTR"} : TypeFault{true, ""};
    const std::optional<std::string_view> kind = ReservedWordKind(word);
    // PROC counts as a type whatever kind the reserved words give it. Without a kind the
    // comparison with "type" is false.
    const bool ownType = kind == "type" || EqualIgnoringAsciiCase(word, "proc");
    if (kind && !ownType) return TypeFault{false, "\"" + std::string(word) + "\" is the " + std::string(*kind) +
                                                      " " + AsciiUpper(word) + ", not a type"};
    // An unknown name is excused after PTR alone: for a name that is not reserved, "Foo" is a
    // fault and "PTR Foo" is none.
    if (!kind && !afterPtr)
        return TypeFault{false, "\"" + std::string(word) + "\" is none of the assembler's own types, and the class "
                                "file defines no type"};
    // One word completes a type that is not PTR or a distance, so in "DWORD BYTE" the fault names
    // BYTE.
    if (!rest.empty())
        return TypeFault{false, "\"" + std::string(rest.front()) + "\" follows the whole type \"" + std::string(word) +
                                    "\""};
    return std::nullopt;
}

// Gives 0 to 15 without regard to the radix; ParseNumber refuses a digit that its radix does not
// have.
std::optional<unsigned> DigitValue(char c) {
    if (IsDigit(c)) return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// 0 stands for a letter that is no radix suffix. The letters b and d are hexadecimal digits too,
// but at the end of a number they are read as suffixes.
unsigned Radix(char suffix) {
    switch (suffix) {
        case 'h': case 'H': return 16;
        case 'b': case 'B': case 'y': case 'Y': return 2;
        case 'o': case 'O': case 'q': case 'Q': return 8;
        case 'd': case 'D': case 't': case 'T': return 10;
        default: return 0;
    }
}

std::optional<Literal> ParseNumber(std::string_view digits, Literal literal) {
    // A number has to start with a digit, which tells 0FFh, a number, from FFh, a symbol.
    if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
    unsigned radix = 10;
    if (!IsDigit(digits.back())) {
        radix = Radix(digits.back());
        // "12d" with d as a decimal suffix, but "0abd" is no literal at all.
        digits.remove_suffix(1);
        if (radix == 0 || digits.empty()) return std::nullopt;
    }
    for (const char c : digits) {
        const std::optional<unsigned> value = DigitValue(c);
        if (!value || *value >= radix) return std::nullopt;
        // The test comes before the multiplication, which would wrap. The quotient is the largest
        // magnitude that still has room for this digit: 18446744073709551615 passes, and the same
        // number ending in 6 sets the flag. The loop goes on so that a bad digit further on still
        // refuses the text; the magnitude has no meaning once the flag is set.
        if (literal.magnitude > (UINT64_MAX - *value) / radix) literal.beyond64Bits = true;
        literal.magnitude = literal.magnitude * radix + *value;
    }
    return literal;
}

// 'It''s': a doubled quote inside stands for one.
std::optional<Literal> ParseCharacters(std::string_view text, Literal literal) {
    // The caller has made sure that the text starts with a quote. The other kind of quote is an
    // ordinary character inside, so "it's" in double quotes has 4 characters.
    const char quote = text.front();
    std::size_t at = 1;
    for (;;) {
        if (at >= text.size()) return std::nullopt;
        if (text[at] == quote) {
            // In 'It''s' the pair at index 3 moves `at` to 5 and counts once, which gives 4
            // characters in all.
            if (at + 1 < text.size() && text[at + 1] == quote) {
                at += 2;
            } else {
                break;
            }
        } else {
            ++at;
        }
        ++literal.characters;
    }
    // The closing quote has to end the text, so 'a'+1 is refused as an expression. An empty
    // constant gives nothing either; IsEmptyCharacterConstant recognizes that one.
    if (at + 1 != text.size() || literal.characters == 0) return std::nullopt;
    return literal;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> IdentifierFault(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name == "$" || name == "?") return "a lone \"" + std::string(name) + "\" is an operator of its own";
    // A digit may stand further on in a name, so the loop below would let "1st" pass.
    if (IsDigit(name.front())) return "it starts with a digit";
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (IsIdentifierPart(name[i])) continue;
        // Where char is signed, a byte such as 0xE9 is negative and would pass as ASCII without
        // the cast.
        const bool ascii = static_cast<unsigned char>(name[i]) < 0x80;
        return Position(i) + " (" + Shown(name[i]) + ") " +
               (ascii ? "cannot stand in a name" : "is not plain ASCII");
    }
    return std::nullopt;
}

std::string_view ProtoCode(std::string_view proto) { return proto.substr(0, proto.find(';')); }

std::optional<std::string> ProtoFormFault(std::string_view proto) {
    proto = ProtoCode(proto);
    std::size_t at = 0;
    // A call without fault moves `at` past a comma or to the end of the list, so the loop ends.
    while (at < proto.size())
        if (auto fault = EntryFault(proto, at, nullptr)) return fault;
    return std::nullopt;
}

std::vector<ProtoEntry> ProtoEntries(std::string_view proto) {
    proto = ProtoCode(proto);
    std::vector<ProtoEntry> entries;
    for (std::size_t at = 0; at < proto.size();) {
        ProtoEntry entry;
        // One fault anywhere gives up the whole list, including the parameters read before it.
        if (EntryFault(proto, at, &entry)) return {};
        if (!entry.typeWords.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<TypeFault> ParameterTypeFault(std::span<const std::string_view> typeWords) {
    return PointedTypeFault(typeWords, false);
}

// A parameter's own name ends at what StubParameters ends it at.
bool HasNamedParameter(std::string_view proto) {
    // In ", hWnd:DWORD" the character before the ":" is a "d", so there is a name; in ", :DWORD"
    // it is a blank, so there is none. The test for 0 keeps the index from going below the start.
    for (std::size_t colon = proto.find(':'); colon != std::string_view::npos; colon = proto.find(':', colon + 1))
        if (colon > 0 && std::string_view(",: \t").find(proto[colon - 1]) == std::string_view::npos) return true;
    return false;
}

std::optional<PredefinedReach> PredefinedSymbolReach(std::string_view name) {
    static constexpr std::pair<std::string_view, PredefinedReach> kSymbols[] = {
        {"@Version", PredefinedReach::Anywhere},       {"@Date", PredefinedReach::Anywhere},
        {"@Time", PredefinedReach::Anywhere},          {"@FileCur", PredefinedReach::Anywhere},
        {"@data", PredefinedReach::Anywhere},          {"@stack", PredefinedReach::Anywhere},
        {"@CurSeg", PredefinedReach::Member},            {"@FileName", PredefinedReach::StructureName},
        {"@code", PredefinedReach::StructureName},     {"@Cpu", PredefinedReach::StructureName},
        {"@Line", PredefinedReach::StructureName},     {"@Model", PredefinedReach::StructureName},
        {"@Interface", PredefinedReach::StructureName}, {"@WordSize", PredefinedReach::StructureName},
        {"@CodeSize", PredefinedReach::StructureName}, {"@DataSize", PredefinedReach::StructureName},
        {"@Environ", PredefinedReach::StructureName},  {"@CatStr", PredefinedReach::StructureName},
        {"@InStr", PredefinedReach::StructureName},    {"@SizeStr", PredefinedReach::StructureName},
        {"@SubStr", PredefinedReach::StructureName},   {"@F", PredefinedReach::StructureName},
        {"@B", PredefinedReach::StructureName},
    };
    // All symbols of the table start with "@", so other names need no search. The comparison below
    // heeds case, unlike the one for reserved words.
    if (name.empty() || name.front() != '@') return std::nullopt;
    for (const auto& [symbol, reach] : kSymbols)
        if (symbol == name) return reach;
    return std::nullopt;
}

bool IsEmptyCharacterConstant(std::string_view value) {
    value = Trimmed(value);
    return value == "''" || value == "\"\"";
}

std::optional<Literal> ParseLiteral(std::string_view text) {
    text = Trimmed(text);
    Literal literal;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        // The sign is kept apart because the magnitude is unsigned: "-5" is negative with
        // magnitude 5. One sign is taken and it must touch the number, so "--5" and "- 5" give
        // nothing.
        literal.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    if (text.front() == '\'' || text.front() == '"') return ParseCharacters(text, literal);
    return ParseNumber(text, literal);
}

}  // namespace quorvex::checks
