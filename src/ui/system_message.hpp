#pragma once

#include <windows.h>

#include <string>

namespace quorvex::ui {

// The system's text for an error code, on one line, such as "Access
// denied."; for a code the system has no text for, "Error 123.".
std::string SystemMessage(DWORD code);

}  // namespace quorvex::ui
