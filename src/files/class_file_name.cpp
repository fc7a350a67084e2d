/*
 * Checks a class name for forbidden characters, then dot names, then reserved names, and reports
 * the first problem found.
 */
#include "files/class_file_name.hpp"

#include "files/reserved_names.hpp"

namespace quorvex::files {

std::optional<std::string> ClassFileNameProblem(std::string_view name) {
    const std::size_t bad = name.find_first_of("/\\:*?\"<>|");
    // Positions are reported from 1: in "a:b" the colon is character 2.
    if (bad != std::string_view::npos)
        return "character " + std::to_string(bad + 1) + " ('" + std::string(1, name[bad]) +
               "') cannot stand in a file name";
    if (name == "." || name == "..") return "\"" + std::string(name) + "\" is not a file name";
    return ReservedNameProblem(name);
}

}  // namespace quorvex::files
