#pragma once

#include <optional>
#include <string_view>

#include "model/class_description.hpp"

namespace quorvex {

// JSON has no place for a raw NUL byte, but the parser takes one for the end
// of its input and would ignore whatever follows it. The first NUL byte is
// therefore a syntax error at its line and column.
std::optional<Problem> FindNulByte(std::string_view json);

}  // namespace quorvex
