#include "files/dependency_file.hpp"

#include <filesystem>
#include <string_view>

#include "files/utf8_path.hpp"

namespace quorvex::files {
namespace {

// What Make reads as its own syntax in a path, with no escape that Ninja
// reads too.
struct Unreadable {
    char byte;
    bool inTargetOnly;
    std::string_view reason;
};
constexpr Unreadable kUnreadable[] = {
    {'\n', false, "Make and Ninja end a rule at a line break"},
    {';', false, "Make reads \";\" as the start of a recipe"},
    {'=', false, "Make reads \"=\" as the assignment of a variable"},
    {'|', false, "Make reads \"|\" as the start of the order-only prerequisites"},
    {'%', true, "Make reads \"%\" in a rule's target as a pattern"},
};

// Where "\" separates folders, it escapes nothing that comes after it.
bool BackslashIsText() {
    return std::filesystem::path::preferred_separator != '\\';
}

std::optional<std::string_view> Problem(std::string_view path, bool target) {
    for (const Unreadable& unreadable : kUnreadable)
        if ((target || !unreadable.inTargetOnly) && path.find(unreadable.byte) != std::string_view::npos)
            return unreadable.reason;
    if (!BackslashIsText()) return std::nullopt;
    if (path.ends_with('\\')) return "Make and Ninja read a backslash at the end of a line as its continuation";
    if (path.find("\\:") != std::string_view::npos || path.find("\\#") != std::string_view::npos)
        return "Make and Ninja take a backslash before \":\" or \"#\" apart";
    return std::nullopt;
}

// The colon of a root name, such as a drive's "C:", is read as part of the
// path by Make and Ninja where the system has such names.
std::size_t RootNameLength(const std::string& path) {
    return Utf8FromPath(PathFromUtf8(path).root_name()).size();
}

// As gcc escapes its -MD output: a blank, with the backslashes before it
// doubled, "#" and ":" take a backslash; "$" is doubled.
std::string Escaped(const std::string& path) {
    const std::size_t root = RootNameLength(path);
    std::string out;
    std::size_t backslashes = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char byte = path[i];
        if (byte == ' ' || byte == '\t') {
            out.append(backslashes + 1, '\\');
        } else if (byte == '#' || (byte == ':' && i >= root)) {
            out += '\\';
        } else if (byte == '$') {
            out += '$';
        }
        backslashes = byte == '\\' ? backslashes + 1 : 0;
        out += byte;
    }
    return out;
}

}  // namespace

std::string DependencyRules(const std::vector<Dependency>& dependencies) {
    std::string rules;
    for (const Dependency& dependency : dependencies) {
        rules += Escaped(dependency.target) + ":";
        for (const std::string& source : dependency.sources) rules += " \\\n  " + Escaped(source);
        rules += "\n";
    }
    return rules;
}

std::optional<std::string> UnnamablePath(const std::vector<Dependency>& dependencies) {
    const auto named = [](const std::string& path, std::string_view reason) {
        return path + ": " + std::string(reason);
    };
    for (const Dependency& dependency : dependencies) {
        if (const auto problem = Problem(dependency.target, true)) return named(dependency.target, *problem);
        for (const std::string& source : dependency.sources)
            if (const auto problem = Problem(source, false)) return named(source, *problem);
    }
    return std::nullopt;
}

}  // namespace quorvex::files
