#include "ui/add_method_dialog.hpp"

#include <string>

#include "common/text.hpp"
#include "model/proto_list.hpp"
#include "resource.h"
#include "ui/app.hpp"
#include "ui/callback_guard.hpp"
#include "ui/dialog_fields.hpp"

namespace quorvex::ui {
namespace {

// The record the running dialog fills: one dialog at a time, as it is modal.
MethodRecord* pendingRecord = nullptr;
// The entry being changed, whose fields the dialog starts with; null for a
// new method.
const MethodRecord* startRecord = nullptr;

void ShowStartValues(HWND dialog, const MethodRecord& start) {
    SetDlgItemTextA(dialog, IDE_METHOD_NAME, std::string(FieldText(start.name)).c_str());
    SetDlgItemTextA(dialog, IDE_METHOD_PROTO, std::string(FieldText(start.protoList)).c_str());
    SetDlgItemTextA(dialog, IDE_METHOD_DESCRIPTION, std::string(FieldText(start.description)).c_str());
    CheckDlgButton(dialog, IDX_METHOD_ABSTRACT, start.kind == MethodKind::Abstract ? BST_CHECKED : BST_UNCHECKED);
}

// An override's name and PROTO list are its ancestor's method's, and it
// fills a slot rather than leaving one to be filled.
void LockOverride(HWND dialog) {
    for (const int id : {IDE_METHOD_NAME, IDE_METHOD_PROTO, IDB_METHOD_DWORD, IDB_METHOD_WORD, IDB_METHOD_BYTE,
                         IDX_METHOD_ABSTRACT})
        EnableWindow(GetDlgItem(dialog, id), FALSE);
}

void MsgInitDialog(HWND dialog, LPARAM lParam) {
    pendingRecord = reinterpret_cast<MethodRecord*>(lParam);
    if (pendingRecord) pendingRecord->name[0] = '\0';
    if (!startRecord) return;
    SetWindowTextA(dialog, kChangeMethodCaption);
    ShowStartValues(dialog, *startRecord);
    if (startRecord->kind == MethodKind::Override) LockOverride(dialog);
}

// A list that the entry would make too long for the working buffer stays as
// it is: writing back a cut text would lose the end of what the user typed.
void OnTypeButton(HWND dialog, TypeCode type) {
    char working[kProtoWorkingSize];
    const int length = ReadDialogField(dialog, IDE_METHOD_PROTO, working);
    if (AppendProtoEntry(working, static_cast<std::size_t>(length), ProtoEntryText(type)))
        SetWindowTextA(GetDlgItem(dialog, IDE_METHOD_PROTO), working);
}

void OnOk(HWND dialog) {
    char working[128];
    const int length = ReadDialogField(dialog, IDE_METHOD_NAME, working);
    if (length == 0 || IsWarningText({working, static_cast<std::size_t>(length)}, kMethodNameWarning)) {
        PutWarning(dialog, IDE_METHOD_NAME, kMethodNameWarning);
        return;
    }
    if (!pendingRecord) return;
    MethodRecord& record = *pendingRecord;
    record.kind = IsDlgButtonChecked(dialog, IDX_METHOD_ABSTRACT) == BST_CHECKED ? MethodKind::Abstract : MethodKind::Plain;
    ReadDialogField(dialog, IDE_METHOD_NAME, record.name);
    ReadDialogField(dialog, IDE_METHOD_PROTO, record.protoList);
    ReadDialogField(dialog, IDE_METHOD_DESCRIPTION, record.description);
    EndDialog(dialog, 0);
}

// Only button clicks count. Enter and Esc arrive as commands 1 and 2, which
// do nothing, so neither confirms nor closes the dialog.
void MsgCommand(HWND dialog, WPARAM wParam) {
    if (HIWORD(wParam) != 0) return;
    switch (LOWORD(wParam)) {
    case IDB_METHOD_CANCEL: EndDialog(dialog, 0); break;
    case IDB_METHOD_DWORD: OnTypeButton(dialog, TypeCode::Dword); break;
    case IDB_METHOD_WORD: OnTypeButton(dialog, TypeCode::Word); break;
    case IDB_METHOD_BYTE: OnTypeButton(dialog, TypeCode::Byte); break;
    case IDB_METHOD_OK: OnOk(dialog); break;
    default: break;
    }
}

}  // namespace

INT_PTR CALLBACK AddMethodDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedCall([&]() -> LRESULT {
        switch (message) {
        case WM_INITDIALOG: MsgInitDialog(dialog, lParam); break;
        // The close box, Alt+F4 and the window menu's Close end up here.
        case WM_DESTROY:
        case WM_CLOSE: SendMessageA(dialog, WM_COMMAND, IDB_METHOD_CANCEL, 0); break;
        case WM_COMMAND: MsgCommand(dialog, wParam); break;
        default: break;
        }
        return 0;
    }, 0);
}

bool AddMethodDialog(HWND owner, MethodRecord& record) {
    DialogBoxParamA(AppInstance(), MAKEINTRESOURCEA(IDD_ADD_METHOD), owner, AddMethodDlgProc,
                    reinterpret_cast<LPARAM>(&record));
    pendingRecord = nullptr;
    return record.name[0] != '\0';
}

bool ChangeMethodDialog(HWND owner, MethodRecord& record, const MethodRecord& start) {
    startRecord = &start;
    const bool confirmed = AddMethodDialog(owner, record);
    startRecord = nullptr;
    return confirmed;
}

}  // namespace quorvex::ui
