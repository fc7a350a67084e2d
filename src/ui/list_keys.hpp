#pragma once

#include <windows.h>

namespace quorvex::ui {

// Del and Enter in either list of the main window: Del is Edit > Delete
// Entry and Enter Edit > Change Entry. Del is no accelerator, since in a
// field it deletes text, and Enter would reach the window as command 1,
// which does nothing. Gives whether the message was such a key. An arrow,
// Home, End or page key in a list with nothing highlighted moves from the
// entry under the caret, as it does from a highlighted one.
bool TranslateListKey(HWND window, const MSG& message);

}  // namespace quorvex::ui
