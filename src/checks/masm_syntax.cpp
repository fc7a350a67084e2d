#include "checks/masm_syntax.hpp"

#include "common/cp1252.hpp"

namespace quorvex::checks {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpecial(char c) { return c == '_' || c == '@' || c == '$' || c == '?'; }
bool IsIdentifierStart(char c) { return IsLetter(c) || IsSpecial(c); }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Position(std::size_t index) { return "character " + std::to_string(index + 1); }

std::string Shown(char c) {
    if (c == ' ') return "a blank";
    if (c == '\t') return "a tab";
    return "'" + Cp1252ToUtf8(std::string_view(&c, 1)) + "'";
}

// Reads one identifier from `at`; gives false when none starts there.
bool SkipIdentifier(std::string_view text, std::size_t& at) {
    if (at >= text.size() || !IsIdentifierStart(text[at])) return false;
    while (at < text.size() && IsIdentifierPart(text[at])) ++at;
    return true;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
}

std::optional<std::string> EntryFault(std::string_view proto, std::size_t& at) {
    SkipBlanks(proto, at);
    if (at == proto.size()) return std::nullopt;
    if (proto[at] != ',') return Position(at) + " should be the \",\" that starts every parameter";
    SkipBlanks(proto, ++at);
    if (at < proto.size() && IsDigit(proto[at])) return "the parameter name at " + Position(at) + " starts with a digit";
    SkipIdentifier(proto, at);
    if (at >= proto.size() || proto[at] != ':')
        return at < proto.size() ? Position(at) + " (" + Shown(proto[at]) + ") should be the \":\" before the type"
                                 : "it ends where a \":\" and a type should follow";
    SkipBlanks(proto, ++at);
    if (!SkipIdentifier(proto, at)) return "a type should follow the \":\" at " + Position(at - 1);
    for (std::size_t next = at; next < proto.size() && IsBlank(proto[next]);) {
        SkipBlanks(proto, next);
        if (!SkipIdentifier(proto, next)) break;
        at = next;  // a type of several words, such as PTR BYTE
    }
    return std::nullopt;
}

std::optional<unsigned> DigitValue(char c) {
    if (IsDigit(c)) return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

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
        if (literal.magnitude > (UINT64_MAX - *value) / radix) literal.beyond64Bits = true;
        literal.magnitude = literal.magnitude * radix + *value;
    }
    return literal;
}

// 'It''s': a doubled quote inside stands for one.
std::optional<Literal> ParseCharacters(std::string_view text, Literal literal) {
    const char quote = text.front();
    std::size_t at = 1;
    for (;;) {
        if (at >= text.size()) return std::nullopt;
        if (text[at] == quote) {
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
    if (IsDigit(name.front())) return "it starts with a digit";
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (IsIdentifierPart(name[i])) continue;
        const bool ascii = static_cast<unsigned char>(name[i]) < 0x80;
        return Position(i) + " (" + Shown(name[i]) + ") " +
               (ascii ? "cannot stand in a name" : "is not plain ASCII");
    }
    return std::nullopt;
}

std::optional<std::string> ProtoFormFault(std::string_view proto) {
    std::size_t at = 0;
    while (at < proto.size())
        if (auto fault = EntryFault(proto, at)) return fault;
    return std::nullopt;
}

// A parameter's own name ends at what StubParameters ends it at.
bool HasNamedParameter(std::string_view proto) {
    for (std::size_t colon = proto.find(':'); colon != std::string_view::npos; colon = proto.find(':', colon + 1))
        if (colon > 0 && std::string_view(",: \t").find(proto[colon - 1]) == std::string_view::npos) return true;
    return false;
}

std::optional<Literal> ParseLiteral(std::string_view text) {
    text = Trimmed(text);
    Literal literal;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        literal.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    if (text.front() == '\'' || text.front() == '"') return ParseCharacters(text, literal);
    return ParseNumber(text, literal);
}

}  // namespace quorvex::checks
