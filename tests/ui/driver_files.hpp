#pragma once

#include <string>

#include "driver_checks.hpp"

namespace quorvex::driver {

// File > Open, File > Save Description and the questions BUILD asks before
// it writes, end to end: the open and save dialogs and the message boxes
// answered as a user would. Then the time Open and BUILD take for a large
// class, side by side.
void CheckFileCommands(Checks& checks, const std::string& program);

}  // namespace quorvex::driver
