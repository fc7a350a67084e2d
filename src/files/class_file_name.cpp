#include "files/class_file_name.hpp"

#include "common/cp1252.hpp"
#include "files/reserved_names.hpp"

namespace quorvex::files {

std::string ClassFileName(std::string_view className) {
    std::string name(className);
    name += kClassFileExtension;
    return name;
}

std::string Utf8ClassFileName(std::string_view className) { return ClassFileName(Cp1252ToUtf8(className)); }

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
