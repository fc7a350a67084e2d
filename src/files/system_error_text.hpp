#pragma once

#include <string>

namespace quorvex::files {

// Windows only: the system's own text for an error code, without the line
// break it ends with; empty when the system has none.
std::wstring SystemErrorText(unsigned long code);

}  // namespace quorvex::files
