/*
 * Builds the names and the override line of the class file in one place, so that each is spelled
 * alike wherever it is written.
 */
#include "writer/class_file_layout.hpp"

namespace quorvex {

// "Circle" gives "Circ_"; a name under four characters, such as "Box", is its own prefix, without
// the underscore.
std::string ClassPrefix(std::string_view className) {
    if (className.size() < 4) return std::string(className);
    return std::string(className.substr(0, 4)) + '_';
}

std::string ProcedureName(std::string_view prefix, std::string_view method) {
    return std::string(prefix) + std::string(method) + "_Funct";
}

std::string AbstractProcedureName(std::string_view prefix, std::string_view method) {
    return std::string(prefix) + std::string(method) + std::string(kAbstractTail);
}

std::string OverrideStoreLine(std::string_view member, std::string_view procedure, std::string_view comment) {
    return "   mov [edi]." + std::string(member) + ", offset " + std::string(procedure) + "    ; " +
           std::string(comment) + "\n";
}

}  // namespace quorvex
