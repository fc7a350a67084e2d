/*
 * Runs a modal dialog that lets the user pick one inherited method. The caller's list and record
 * are parked in pending, from which the dialog's handlers list the entries and fill the record;
 * whether a method was chosen is read from the record's name, not from the dialog's result.
 */
#include "ui/override_method_dialog.hpp"

#include <string>

#include "common/text.hpp"
#include "resource.h"
#include "ui/app.hpp"
#include "ui/callback_guard.hpp"
#include "ui/dialog_fields.hpp"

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

std::string EntryText(const inheritance::Overridable& method) {
    // Name "Draw", proto ":DWORD" and ancestor "Shape" give "Draw (:DWORD)  from Shape".
    return method.name + " (" + method.proto + ")  from " + method.ancestor;
}

void MsgInitDialog(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDL_OVERRIDE_METHODS);
    // OnOk uses the list position as an index into pending.methods, so the entries must stay in
    // the order added here.
    for (const inheritance::Overridable& method : pending.methods)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(EntryText(method).c_str()));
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

void MsgCommand(HWND dialog, WPARAM wParam) {
    // Zero is the code of a button click; other notifications from the controls are ignored.
    if (HIWORD(wParam) != 0) return;
    switch (LOWORD(wParam)) {
    case IDB_OVERRIDE_CANCEL: EndDialog(dialog, 0); break;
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
