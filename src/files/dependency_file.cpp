#include "files/dependency_file.hpp"

namespace quorvex::files {
namespace {

// As gcc escapes its -MD output: a blank, with the backslashes before it
// doubled, and "#" take a backslash; "$" is doubled.
std::string Escaped(const std::string& path) {
    std::string out;
    std::size_t backslashes = 0;
    for (const char byte : path) {
        if (byte == ' ' || byte == '\t') {
            out.append(backslashes + 1, '\\');
        } else if (byte == '#') {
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

}  // namespace quorvex::files
