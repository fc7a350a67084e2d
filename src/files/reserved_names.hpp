#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvex::files {

// Why a class name cannot name its class file on Windows, or nothing. The
// file is the same wherever it is written, so every system refuses such a
// name: a device name (CON, NUL, COM1, ...), alone or before a dot, and a
// name that ends in a dot or a space, which Windows drops. The name is
// Windows-1252; the reason is UTF-8.
std::optional<std::string> ReservedNameProblem(std::string_view name);

}  // namespace quorvex::files
