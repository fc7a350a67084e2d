/*
 * Rebuilds a text as HTML in which just a short list of elements survives. HtmlFilter goes through
 * the input once: ParseTag reads what follows a "<", OpenTag or CloseTag decides whether the tag
 * fits the elements open at that point, and whatever is turned down goes through Escape and shows
 * as typed. Tags are written anew from their names rather than copied, so attributes drop out,
 * except a link's href, which is decoded, checked and escaped again. The stack open_ is the state
 * these steps share; it decides where items, blocks and links may stand.
 */
#include "doc_pages/html_filter.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvex::doc_pages {
namespace {

// "li" is in neither this list nor the next, as OpenTag treats it first. "a" is here to pass the
// test by name, and then has its href checked.
constexpr std::array kPhrasing = {std::string_view("b"), std::string_view("i"), std::string_view("u"),
                                  std::string_view("em"), std::string_view("strong"), std::string_view("code"),
                                  std::string_view("a"), std::string_view("br")};
constexpr std::array kBlocks = {std::string_view("p"), std::string_view("pre"), std::string_view("ul"),
                                std::string_view("ol")};
// Compared with case, so "&AMP;" is not kept and shows as typed.
constexpr std::array kCharacterNames = {std::string_view("amp"), std::string_view("lt"), std::string_view("gt"),
                                        std::string_view("quot"), std::string_view("apos"), std::string_view("nbsp")};

template <std::size_t N>
bool OneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsList(std::string_view name) { return name == "ul" || name == "ol"; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII only and free of the locale; the bytes of UTF-8 characters pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct Attribute {
    std::string name;  // lower case
    // As typed, with its character references still in it.
    std::string value;
};

struct ParsedTag {
    std::string name;  // lower case
    bool closing = false;
    std::vector<Attribute> attributes{};
    std::size_t length = 0;  // from "<" to ">" inclusive
};

// Parses the tag that starts at text[0] == '<', or gives nothing when what
// follows the "<" is not a tag.
std::optional<ParsedTag> ParseTag(std::string_view text) {
    ParsedTag tag;
    std::size_t i = 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // In "a < b" a blank follows the "<", so this is no tag.
    if (i >= text.size() || !IsLetter(text[i])) return std::nullopt;
    while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]))) tag.name += Lower(text[i++]);
    while (true) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>') break;
        // "<br/>" ends here with length 5. The slash has no other effect: "<b/>" opens an element
        // like "<b>".
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>') {
            ++i;
            break;
        }
        // A closing tag may hold blanks after its name, but no attributes.
        if (tag.closing) return std::nullopt;
        Attribute attribute;
        while (i < text.size() && !IsBlank(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/' &&
               text[i] != '<' && text[i] != '"' && text[i] != '\'')
            attribute.name += Lower(text[i++]);
        // Also keeps the loop moving: a stray "/", "=" or quote gives an empty name without
        // advancing, and would be met again for ever.
        if (attribute.name.empty()) return std::nullopt;
        while (i < text.size() && IsBlank(text[i])) ++i;
        // An attribute without "=" keeps an empty value.
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && IsBlank(text[i])) ++i;
            if (i >= text.size()) return std::nullopt;
            // A quoted value runs to the next quote of the same kind and may contain ">". An
            // unquoted one ends at a blank or ">", so <a href=x/> has the value "x/".
            if (text[i] == '"' || text[i] == '\'') {
                const std::size_t end = text.find(text[i], i + 1);
                if (end == std::string_view::npos) return std::nullopt;
                attribute.value = std::string(text.substr(i + 1, end - i - 1));
                i = end + 1;
            } else {
                while (i < text.size() && !IsBlank(text[i]) && text[i] != '>') attribute.value += text[i++];
            }
        }
        tag.attributes.push_back(std::move(attribute));
    }
    // Both ways out of the loop leave i on the ">".
    tag.length = i + 1;
    return tag;
}

// The length of a character reference at text[0] == '&' that a page may
// keep as it is: a few named ones, and numeric ones of characters that a
// page may hold. 0 when there is none.
std::size_t KeptReferenceLength(std::string_view text) {
    const std::size_t semicolon = text.find(';');
    // Below 2 there is nothing between "&" and ";". The longest code, "&#x10FFFF;", has its
    // semicolon at 9, so 10 leaves room for one leading zero.
    if (semicolon == std::string_view::npos || semicolon < 2 || semicolon > 10) return 0;
    const std::string_view body = text.substr(1, semicolon - 1);
    if (body[0] != '#') return OneOf(body, kCharacterNames) ? semicolon + 1 : 0;
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    std::uint32_t value = 0;
    for (const char c : digits) {
        // Letters count as digits up to f and only in hexadecimal; anything else gives -1 and ends
        // the attempt.
        const int digit = IsDigit(c) ? c - '0' : hex && IsLetter(c) && Lower(c) <= 'f' ? Lower(c) - 'a' + 10 : -1;
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        // Checked at each digit, so that the next multiplication cannot overflow 32 bits.
        if (value > 0x10FFFF) return 0;
    }
    // Tab and line feed are the only codes below 0x20 that pass; "&#13;" gives 0 and so shows as
    // typed.
    const bool control = value < 0x20 ? value != '\t' && value != '\n' : value >= 0x7F && value <= 0x9F;
    // Halves of UTF-16 pairs, which are not characters by themselves.
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return control || surrogate ? 0 : semicolon + 1;
}

// An attribute value with the references a browser would decode decoded,
// for the few that can hide the characters a link is checked for.
std::string DecodeReferences(std::string_view value) {
    std::string decoded;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A "&" that starts no kept reference is copied as it is, as in "?a=1&b=2".
        const std::size_t length = value[i] == '&' ? KeptReferenceLength(value.substr(i)) : 0;
        if (length == 0) {
            decoded += value[i];
            continue;
        }
        const std::string_view body = value.substr(i + 1, length - 2);
        if (body[0] == '#') {
            const bool hex = body[1] == 'x' || body[1] == 'X';
            const unsigned long code = std::stoul(std::string(body.substr(hex ? 2 : 1)), nullptr, hex ? 16 : 10);
            // Anything past ASCII makes the link refused below, whatever it is.
            decoded += code < 0x80 ? static_cast<char>(code) : '\x80';
        } else {
            decoded += body == "amp" ? '&' : body == "lt" ? '<' : body == "gt" ? '>' : body == "quot" ? '"'
                       : body == "apos" ? '\'' : '\x80';
        }
        // The loop's own step adds the last one.
        i += length - 1;
    }
    return decoded;
}

// http, https and relative links; nothing that a browser could read as
// another scheme or another host.
bool IsSafeLink(std::string_view href) {
    if (href.empty() || href.starts_with("//")) return false;
    for (const char c : href) {
        const auto byte = static_cast<unsigned char>(c);
        // Browsers drop some blanks and control characters from an address and read a backslash as
        // a slash, so the address they follow could differ from the one checked here.
        if (byte <= 0x20 || byte >= 0x7F || c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`')
            return false;
    }
    // A colon marks a scheme only if it comes before any "/", "?" or "#": "page.html#a:b" is
    // relative, while "mailto:x" has a scheme and is refused.
    const std::size_t end = href.find_first_of(":/?#");
    if (end == std::string_view::npos || href[end] != ':') return true;
    std::string scheme;
    for (const char c : href.substr(0, end)) scheme += Lower(c);
    return scheme == "http" || scheme == "https";
}

// Rebuilds the text as well-formed HTML, one element at a time.
class HtmlFilter {
public:
    // Good for one run, since the result is moved out of the object.
    std::string Run(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            if (text[i] == '<') {
                i += Tag(text.substr(i));
            } else {
                // Without a further "<" find gives npos, which min cuts to the end of the text.
                const std::size_t end = std::min(text.find('<', i), text.size());
                Text(text.substr(i, end - i));
                i = end;
            }
        }
        while (!open_.empty()) Close();
        return std::move(out_);
    }

private:
    // Empty when nothing is open, which equals no tag name. The view points into open_, so it must
    // not be used after an Open or Close.
    std::string_view Top() const { return open_.empty() ? std::string_view() : std::string_view(open_.back()); }

    void Open(std::string_view name, std::string_view attributes = {}) {
        out_ += '<';
        out_ += name;
        out_ += attributes;
        out_ += '>';
        // "br" has no content and no closing tag, so it never goes on the stack.
        if (name != "br") open_.emplace_back(name);
    }

    // Needs an open element; callers make sure of that first.
    void Close() {
        out_ += "</" + open_.back() + ">";
        open_.pop_back();
    }

    // Text and inline elements directly in a list go into an item of their own.
    void EnterItemIfInList() {
        if (IsList(Top())) Open("li");
    }

    void Text(std::string_view text) {
        // Blanks between items stay directly in the list; otherwise the line break in "<ul>\n<li>"
        // would make an empty item. An item opened here stays open for what follows.
        if (IsList(Top()) && std::any_of(text.begin(), text.end(), [](char c) { return !IsBlank(c); }))
            Open("li");
        Escape(text);
    }

    void Escape(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const auto byte = static_cast<unsigned char>(c);
            if (c == '&') {
                // A kept reference is copied whole, so "&lt;" is not escaped twice, while "&copy;"
                // becomes "&amp;copy;" and shows as typed.
                const std::size_t kept = KeptReferenceLength(text.substr(i));
                out_ += kept ? text.substr(i, kept) : "&amp;";
                if (kept) i += kept - 1;
            } else if (c == '<') {
                out_ += "&lt;";
            } else if (c == '>') {
                out_ += "&gt;";
            } else if (c == '"') {
                out_ += "&quot;";
            } else if (c == '\'') {
                out_ += "&#39;";
            } else if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F) {
                out_ += "\xEF\xBF\xBD";
            } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                       static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                out_ += "\xEF\xBF\xBD";  // a C1 control character
                // Takes the second byte too, which would otherwise be written alone as broken
                // UTF-8.
                ++i;
            } else {
                out_ += c;
            }
        }
    }

    // Handles the tag at text[0]; gives how much of the text it took.
    std::size_t Tag(std::string_view text) {
        const std::optional<ParsedTag> tag = ParseTag(text);
        // A refused tag becomes text as a whole. Where no tag could be read, just the "<" does,
        // and reading goes on right after it.
        if (!tag || !(tag->closing ? CloseTag(*tag) : OpenTag(*tag))) {
            const std::size_t length = tag ? tag->length : 1;
            Text(text.substr(0, length));
            return length;
        }
        return tag->length;
    }

    bool CloseTag(const ParsedTag& tag) {
        // Searches from the innermost element outwards and closes everything down to the match, so
        // that elements nest. "<b><i>x</b>y</i>" becomes "<b><i>x</i></b>y", and the late "</i>"
        // finds nothing open and shows as text.
        const auto found = std::find(open_.rbegin(), open_.rend(), tag.name);
        if (found == open_.rend()) return false;
        const auto count = std::distance(open_.rbegin(), found) + 1;
        for (auto i = 0; i < count; ++i) Close();
        return true;
    }

    bool OpenTag(const ParsedTag& tag) {
        const std::string_view name = tag.name;
        if (name == "li") {
            // An item may leave out its closing tag: in "<ul><li>a<li>b" the second "<li>" ends
            // the first.
            if (Top() == "li" && open_.size() > 1 && IsList(open_[open_.size() - 2])) Close();
            if (!IsList(Top())) return false;
            Open("li");
            return true;
        }
        if (OneOf(name, kBlocks)) {
            // A new block ends an open paragraph, as in "<p>a<p>b". A "p" is opened only at the
            // top or in an item, so the check below then passes.
            if (Top() == "p") Close();
            EnterItemIfInList();
            // Blocks stand at the top or directly in an item; inside "b" or "pre" the tag shows as
            // text.
            if (!open_.empty() && Top() != "li") return false;
            Open(name);
            return true;
        }
        if (!OneOf(name, kPhrasing)) return false;
        if (name != "a") {
            EnterItemIfInList();
            Open(name);
            return true;
        }
        const auto href = std::find_if(tag.attributes.begin(), tag.attributes.end(),
                                       [](const Attribute& attribute) { return attribute.name == "href"; });
        // Links do not nest, at whatever depth the outer one was opened. Of several href
        // attributes the first counts, as in browsers.
        if (href == tag.attributes.end() || std::find(open_.begin(), open_.end(), "a") != open_.end()) return false;
        const std::string link = DecodeReferences(href->value);
        // The closing "</a>" of a refused link finds none open and shows as text too.
        if (!IsSafeLink(link)) return false;
        EnterItemIfInList();
        // Escapes the decoded link: "?a=1&amp;b=2" was decoded to "?a=1&b=2" and is written as it
        // came. Without the decoding its "&amp;" would be escaped twice.
        Open("a", " href=\"" + EscapeHtml(link) + "\"");
        return true;
    }

    // Names of the elements written but not yet closed, the outermost first.
    std::vector<std::string> open_;
    std::string out_;
};

}  // namespace

std::string FilterHtml(std::string_view text) { return HtmlFilter().Run(text); }

// Unlike the filter's Escape, this keeps no references: "&lt;" becomes "&amp;lt;". Control
// characters pass unchanged, so hierarchy_diagram.cpp replaces them itself.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace quorvex::doc_pages
