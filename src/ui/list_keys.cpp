#include "ui/list_keys.hpp"

#include "resource.h"

namespace quorvex::ui {

namespace {

bool MovesInList(WPARAM key) {
    switch (key) {
    case VK_UP: case VK_DOWN: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT: return true;
    default: return false;
    }
}

// A list whose caret entry is not highlighted takes the next key to
// highlight it, where it stands. The window leaves a list so after an add
// or a Delete: the caret entry is highlighted first, so that the key moves
// on from it.
void HighlightCaretEntry(HWND window, HWND list, int id) {
    if (SendMessageA(list, LB_GETCURSEL, 0, 0) != LB_ERR || SendMessageA(list, LB_GETCOUNT, 0, 0) <= 0) return;
    const LRESULT caret = SendMessageA(list, LB_GETCARETINDEX, 0, 0);
    if (caret == LB_ERR) return;
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(caret), 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

}  // namespace

bool TranslateListKey(HWND window, const MSG& message) {
    if (message.message != WM_KEYDOWN || GetParent(message.hwnd) != window) return false;
    const int id = GetDlgCtrlID(message.hwnd);
    if (id != IDL_MAIN_METHODS && id != IDL_MAIN_VARIABLES) return false;
    if (MovesInList(message.wParam)) {
        HighlightCaretEntry(window, message.hwnd, id);
        return false;
    }
    WORD command = 0;
    if (message.wParam == VK_DELETE) command = IDM_EDIT_DELETE_ENTRY;
    else if (message.wParam == VK_RETURN) command = IDM_EDIT_CHANGE_ENTRY;
    else return false;
    // As an accelerator sends it: notification code 1, lParam 0.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return true;
}

}  // namespace quorvex::ui
