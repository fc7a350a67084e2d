#pragma once

#include <string>

#include "driver_checks.hpp"

namespace quorvex::driver {

// The window commands end to end: the Add Method and Add Variable dialogs,
// selection and Delete, Tab in the main window, and the worked example built
// through the window and compared with the fixtures byte for byte. Each part
// runs in a Quorvex.exe of its own, started from the program path.
void CheckWindowCommands(Checks& checks, const std::string& program);

// The faults a user met at a screen of more dots per inch than 96, replayed
// in a run of their own once the screen has been set to them.
void CheckFaultsAtDpi(Checks& checks, const std::string& program, int dpi);

}  // namespace quorvex::driver
