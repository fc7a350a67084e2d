/*
 * Makes a class's prefix: `Button` gives `Butt_`, while `Box`, under four characters, stays `Box`.
 */
#include "generator/class_file_layout.hpp"

namespace quorvex {

std::string ClassPrefix(std::string_view className) {
    if (className.size() < 4) return std::string(className);
    return std::string(className.substr(0, 4)) + '_';
}

}  // namespace quorvex
