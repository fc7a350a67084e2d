#pragma once

#include <windows.h>

namespace quorvex::ui {

// File > Save Description writes again to the description last opened or
// saved, and asks for a name only when there is none; Save Description As
// always asks.
enum class SaveMode { Again, AsNew };

// Writes the class the window holds as a class description, in the file
// that the mode gives or that is chosen in the system's save dialog, which
// starts at that file or at "<class>.json" in the save folder. Gives
// whether it was written.
bool OnSaveDescription(HWND window, SaveMode mode);

}  // namespace quorvex::ui
