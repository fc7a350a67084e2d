#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvex::files {

// Why a class name cannot name its class file, or nothing: a character that
// a Windows file name cannot hold (/ \ : * ? " < > |), "." or "..", and the
// names that ReservedNameProblem refuses. The name is Windows-1252; the
// reason is UTF-8.
std::optional<std::string> ClassFileNameProblem(std::string_view name);

}  // namespace quorvex::files
