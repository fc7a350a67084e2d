/*
 * Turns a key press in either list into a WM_COMMAND that is sent, not posted, so the command has
 * finished before true is returned.
 */
#include "ui/list_keys.hpp"

#include "resource.h"

namespace quorvex::ui {

bool TranslateListKey(HWND window, const MSG& message) {
    // Control ids are unique only within one parent, so the parent is checked before the id.
    if (message.message != WM_KEYDOWN || GetParent(message.hwnd) != window) return false;
    const int id = GetDlgCtrlID(message.hwnd);
    if (id != IDL_MAIN_METHODS && id != IDL_MAIN_VARIABLES) return false;
    WORD command = 0;
    if (message.wParam == VK_DELETE) command = IDM_EDIT_DELETE_ENTRY;
    else if (message.wParam == VK_RETURN) command = IDM_EDIT_CHANGE_ENTRY;
    else return false;
    // As an accelerator sends it: notification code 1, lParam 0.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return true;
}

}  // namespace quorvex::ui
