#pragma once

#include <span>
#include <string_view>

namespace quorvex::checks {

struct ReservedWord {
    std::string_view word;  // in lower case
    std::string_view kind;  // such as "x86 instruction" or "register"
};

// Every word that the assembler reserves in a 32-bit source.
extern const std::span<const ReservedWord> kReservedWords;

}  // namespace quorvex::checks
