#include "window/window_terms.hpp"

#include <charconv>
#include <optional>
#include <string_view>

#include "class_file/class_blocks.hpp"
#include "common/cp1252.hpp"
#include "inheritance/parent_members.hpp"
#include "update/class_update.hpp"

namespace quorvex {
namespace {

struct Rewording {
    std::string_view commandLine;
    std::string_view window;
};
constexpr Rewording kRewordings[] = {
    {class_file::kNotOurClassFile, "not a class file that Quorvex wrote"},
    {inheritance::kOverrideAdvice, "delete it, then choose it in Edit > Override Method to override "},
    {update::kNoLongerDescribed, "its method is no longer in the class"},
    {update::kVariableNoLongerDescribed, "its variable is no longer in the class"},
};

// The index in a field such as "methods[2].name", if it has that list's name.
std::optional<std::size_t> IndexIn(std::string_view where, std::string_view list) {
    if (!where.starts_with(list) || where.size() <= list.size() || where[list.size()] != '[') return std::nullopt;
    const char* first = where.data() + list.size() + 1;
    const char* last = where.data() + where.size();
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end == last || *end != ']') return std::nullopt;
    return index;
}

// The entry a field such as "methods[2].name" belongs to, as the lists show
// it: "method Move"; nothing when the field names none.
std::optional<std::string> EntryOf(std::string_view where, const ClassDescription& description) {
    if (const auto index = IndexIn(where, "methods"); index && *index < description.methods.size())
        return "method " + description.methods[*index].name;
    if (const auto index = IndexIn(where, "variables"); index && *index < description.variables.size())
        return "variable " + description.variables[*index].name;
    return std::nullopt;
}

// The length of the field path at the start of the text, such as
// "methods[2].name": a list's name, an index and a key.
std::size_t FieldPathLength(std::string_view text) {
    const std::size_t close = text.find("].");
    if (close == std::string_view::npos) return 0;
    std::size_t end = close + 2;
    while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') ++end;
    return end;
}

// The checks' UTF-8 in the window's Windows-1252, where it holds it.
std::string InWindowCodePage(std::string_view utf8) {
    Cp1252Text text = ToCp1252(utf8);
    return text.error ? std::string(utf8) : std::move(text.bytes);
}

// The message with every field path it quotes named as the lists name it.
std::string MessageInWindowTerms(std::string_view utf8, const ClassDescription& description) {
    const std::string message = InWindowWords(InWindowCodePage(utf8));
    std::string named;
    std::size_t done = 0;
    for (std::size_t at = 0; at < message.size(); ++at) {
        const std::string_view rest = std::string_view(message).substr(at);
        if (!rest.starts_with("methods[") && !rest.starts_with("variables[")) continue;
        const std::size_t length = FieldPathLength(rest);
        const std::optional<std::string> entry = length ? EntryOf(rest.substr(0, length), description) : std::nullopt;
        if (!entry) continue;
        named.append(message, done, at - done).append(*entry);
        done = at + length;
        at = done - 1;
    }
    return named.append(message, done);
}

}  // namespace

std::string InWindowWords(std::string_view message) {
    std::string text(message);
    for (const auto& [commandLine, window] : kRewordings)
        for (std::size_t at = text.find(commandLine); at != std::string::npos; at = text.find(commandLine, at + window.size()))
            text.replace(at, commandLine.size(), window);
    return text;
}

std::string SymbolInWindowTerms(const Problem& warning, const ClassDescription& description) {
    const std::string_view where = warning.where;
    if (std::optional<std::string> entry = EntryOf(where, description)) return std::move(*entry);
    if (where == "class") return "class " + description.className;
    if (where == "parent") return "parent " + description.parentName;
    return std::string(where);
}

std::string WarningInWindowTerms(const Problem& warning, const ClassDescription& description) {
    std::string line = warning.code.empty() ? "" : "[" + warning.code + "] ";
    const std::string symbol = SymbolInWindowTerms(warning, description);
    if (!symbol.empty()) line += symbol + ": ";
    return line + MessageInWindowTerms(warning.message, description);
}

std::string BuildWarningsQuestion(std::span<const Problem> warnings, const ClassDescription& description,
                                  std::size_t shown) {
    const std::size_t count = warnings.size();
    std::string text = "The class has " + std::to_string(count) + (count == 1 ? " warning" : " warnings") +
                       ":\n\n";
    for (std::size_t i = 0; i < count && i < shown; ++i) text += WarningInWindowTerms(warnings[i], description) + "\n";
    if (count > shown) text += "... and " + std::to_string(count - shown) + " more\n";
    return text + "\nWrite the file anyway?";
}

}  // namespace quorvex
