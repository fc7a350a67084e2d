#pragma once

#include <optional>
#include <string_view>

namespace quorvex::checks {

// What the assembler reserves a word for, such as "x86 instruction",
// "register", "directive", "operator", "type" or "language type"; nothing
// for a word it leaves free. The assembler ignores case here, and so does
// this.
std::optional<std::string_view> ReservedWordKind(std::string_view word);

}  // namespace quorvex::checks
