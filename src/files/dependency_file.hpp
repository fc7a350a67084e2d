#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvex::files {

// A file that a run made or checked, and the files it was made from.
struct Dependency {
    std::string target;
    std::vector<std::string> sources;
};

// The rules of a Make-format dependency file, one per target, as Make's
// include and Ninja's depfile read them: blanks, "#", ":" and "$" escaped.
std::string DependencyRules(const std::vector<Dependency>& dependencies);

// The first path of the rules that no escape lets Make read, with why
// ("PATH: REASON"); nothing when DependencyRules names them all.
std::optional<std::string> UnnamablePath(const std::vector<Dependency>& dependencies);

}  // namespace quorvex::files
