#include "commands/window_terms.hpp"

#include <charconv>
#include <optional>
#include <string_view>

namespace quorvex::commands {
namespace {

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

}  // namespace

std::string SymbolInWindowTerms(const Problem& warning, const ClassDescription& description) {
    const std::string_view where = warning.where;
    if (const auto index = IndexIn(where, "methods"); index && *index < description.methods.size())
        return "method " + description.methods[*index].name;
    if (const auto index = IndexIn(where, "variables"); index && *index < description.variables.size())
        return "variable " + description.variables[*index].name;
    if (where == "class") return "class " + description.className;
    if (where == "parent") return "parent " + description.parentName;
    return std::string(where);
}

std::string WarningInWindowTerms(const Problem& warning, const ClassDescription& description) {
    std::string line = warning.code.empty() ? "" : "[" + warning.code + "] ";
    const std::string symbol = SymbolInWindowTerms(warning, description);
    if (!symbol.empty()) line += symbol + ": ";
    return line + warning.message;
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

}  // namespace quorvex::commands
