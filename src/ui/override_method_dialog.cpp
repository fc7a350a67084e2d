#include "ui/override_method_dialog.hpp"

#include <algorithm>
#include <string>

#include "window/window_terms.hpp"
#include "common/text.hpp"
#include "resource.h"
#include "ui/app.hpp"
#include "ui/callback_guard.hpp"
#include "ui/dialog_fields.hpp"
#include "ui/screen_text.hpp"

namespace quorvex::ui {
namespace {

// What the running dialog lists and fills: one dialog at a time, as it is modal.
struct Pending {
    // A view of the caller's list, not a copy; it stays valid because DialogBoxParamA returns only
    // after the dialog has ended.
    std::span<const inheritance::Overridable> methods;
    MethodRecord* record = nullptr;
};
Pending pending;

// The list scrolls sideways as far as its widest entry reaches, so that a
// long PROTO list and the class after it can be read whole.
void MsgInitDialog(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDL_OVERRIDE_METHODS);
    const ScreenTextWidth measure(reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
    long widest = 0;
    for (const inheritance::Overridable& method : pending.methods) {
        const std::string text = OverridableEntryText(method);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        widest = std::max(widest, measure.Width(text));
    }
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + ScaledToScreen(8)), 0);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
}

// Without a chosen method OK does nothing.
void OnOk(HWND dialog) {
    const LRESULT chosen = SendMessageA(GetDlgItem(dialog, IDL_OVERRIDE_METHODS), LB_GETCURSEL, 0, 0);
    if (chosen == LB_ERR || static_cast<std::size_t>(chosen) >= pending.methods.size() || !pending.record) return;
    const inheritance::Overridable& method = pending.methods[static_cast<std::size_t>(chosen)];
    MethodRecord& record = *pending.record;
    CopyToField(record.name, method.name);
    CopyToField(record.protoList, method.proto);
    ReadDialogField(dialog, IDE_OVERRIDE_DESCRIPTION, record.description);
    record.kind = MethodKind::Override;
    EndDialog(dialog, 0);
}

// Enter gives the default button's command, OK's, and Esc IDCANCEL; a
// double-click on a method chooses it as OK does.
void MsgCommand(HWND dialog, WPARAM wParam) {
    const WORD id = LOWORD(wParam);
    if (HIWORD(wParam) == LBN_DBLCLK && id == IDL_OVERRIDE_METHODS) return OnOk(dialog);
    if (HIWORD(wParam) != 0) return;
    switch (id) {
    case IDCANCEL:
    case IDB_OVERRIDE_CANCEL: EndDialog(dialog, 0); break;
    case IDOK:
    case IDB_OVERRIDE_OK: OnOk(dialog); break;
    default: break;
    }
}

INT_PTR CALLBACK OverrideMethodDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return GuardedCall([&]() -> LRESULT {
        switch (message) {
        case WM_INITDIALOG: MsgInitDialog(dialog); break;
        case WM_CLOSE: EndDialog(dialog, 0); break;
        case WM_COMMAND: MsgCommand(dialog, wParam); break;
        default: break;
        }
        return 0;
    }, 0);
}

}  // namespace

bool OverrideMethodDialog(HWND owner, std::span<const inheritance::Overridable> methods, MethodRecord& record) {
    // Cancel and OK both end the dialog with 0, so an empty name is what marks "nothing chosen",
    // also when the dialog cannot be created.
    record.name[0] = '\0';
    pending = {methods, &record};
    DialogBoxParamA(AppInstance(), MAKEINTRESOURCEA(IDD_OVERRIDE_METHOD), owner, OverrideMethodDlgProc, 0);
    pending = {};
    return record.name[0] != '\0';
}

}  // namespace quorvex::ui
