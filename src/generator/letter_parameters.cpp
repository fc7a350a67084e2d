/*
 * Names the parameters of a PROTO list by letter and shortens a class name to its prefix.
 */
#include "generator/class_writer.hpp"

namespace quorvex {

std::string LetterParameters(std::string_view protoList) {
    std::string lettered;
    lettered.reserve(protoList.size() * 2);
    unsigned char letter = 'A';
    for (const char c : protoList) {
        if (c == ':') {
            // C is passed over, so `:DWORD,:DWORD,:DWORD` becomes `A:DWORD,B:DWORD,D:DWORD`.
            if (letter == 'C') letter = 'D';
            lettered += static_cast<char>(letter);
            ++letter;
        }
        lettered += c;
    }
    return lettered;
}

std::string ClassPrefix(std::string_view className) {
    if (className.size() < 4) return std::string(className);
    return std::string(className.substr(0, 4)) + '_';
}

}  // namespace quorvex
