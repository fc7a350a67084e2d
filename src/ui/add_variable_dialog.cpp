#include "ui/add_variable_dialog.hpp"

#include <algorithm>
#include <string>

#include "common/text.hpp"
#include "resource.h"
#include "ui/app.hpp"
#include "ui/callback_guard.hpp"
#include "ui/dialog_fields.hpp"

namespace quorvex::ui {
namespace {

// The record the running dialog fills: one dialog at a time, as it is modal.
VariableRecord* pendingRecord = nullptr;
AccessorChoice choice;
// The variable being changed and the accessors it has; null for a new one.
const VariableRecord* startRecord = nullptr;
AccessorChoice startTicks;

// The two letters and the terminator; the directive's last two bytes are
// never written.
void ChooseType(TypeCode type) {
    choice.LastVarType = type;
    if (!pendingRecord) return;
    const std::string_view directive = DirectiveText(type);
    std::copy_n(directive.data(), 2, pendingRecord->directive);
    pendingRecord->directive[2] = '\0';
    pendingRecord->type = type;
}

// Every opening starts afresh: DWORD, both boxes clear, no accessors.
void MsgInitDialog(HWND dialog, LPARAM lParam) {
    pendingRecord = reinterpret_cast<VariableRecord*>(lParam);
    CheckRadioButton(dialog, IDR_VARIABLE_DWORD, IDR_VARIABLE_BYTE, IDR_VARIABLE_DWORD);
    ChooseType(TypeCode::Dword);
    if (pendingRecord) pendingRecord->name[0] = '\0';
    choice.AccessorFlags = 0;
    SendDlgItemMessageA(dialog, IDX_VARIABLE_GET, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageA(dialog, IDX_VARIABLE_SET, BM_SETCHECK, BST_UNCHECKED, 0);
}

int TypeRadio(TypeCode type) {
    switch (type) {
    case TypeCode::Word: return IDR_VARIABLE_WORD;
    case TypeCode::Byte: return IDR_VARIABLE_BYTE;
    case TypeCode::Dword: break;
    }
    return IDR_VARIABLE_DWORD;
}

void ShowStartValues(HWND dialog, const VariableRecord& start, const AccessorChoice& ticks) {
    SetWindowTextA(dialog, kChangeVariableCaption);
    SetDlgItemTextA(dialog, IDE_VARIABLE_NAME, std::string(FieldText(start.name)).c_str());
    SetDlgItemTextA(dialog, IDE_VARIABLE_VALUE, std::string(FieldText(start.initialValue)).c_str());
    CheckRadioButton(dialog, IDR_VARIABLE_DWORD, IDR_VARIABLE_BYTE, TypeRadio(start.type));
    ChooseType(start.type);
    const auto tick = [&](int id, std::uint32_t flag) {
        SendDlgItemMessageA(dialog, id, BM_SETCHECK, (ticks.AccessorFlags & flag) ? BST_CHECKED : BST_UNCHECKED, 0);
    };
    tick(IDX_VARIABLE_GET, kMakeGetter);
    tick(IDX_VARIABLE_SET, kMakeSetter);
}

bool IsTicked(HWND dialog, int id) {
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Gives whether the field holds something other than its warning; an
// empty field, or one that still begins with the warning, receives it.
bool FieldGiven(HWND dialog, int id, const char* warning) {
    char working[128];
    const int length = ReadDialogField(dialog, id, working);
    if (length > 0 && !IsWarningText({working, static_cast<std::size_t>(length)}, warning)) return true;
    PutWarning(dialog, id, warning);
    return false;
}

// At most one warning: the initial value is looked at once the name passed.
void OnOk(HWND dialog) {
    if (!FieldGiven(dialog, IDE_VARIABLE_NAME, kVariableNameWarning)) return;
    if (!FieldGiven(dialog, IDE_VARIABLE_VALUE, kInitialValueWarning)) return;
    if (!pendingRecord) return;
    ReadDialogField(dialog, IDE_VARIABLE_NAME, pendingRecord->name);
    ReadDialogField(dialog, IDE_VARIABLE_VALUE, pendingRecord->initialValue);
    choice.AccessorFlags = (IsTicked(dialog, IDX_VARIABLE_GET) ? kMakeGetter : 0u) |
                           (IsTicked(dialog, IDX_VARIABLE_SET) ? kMakeSetter : 0u);
    EndDialog(dialog, 0);
}

// Only button clicks count. Enter and Esc arrive as commands 1 and 2, and
// the check boxes keep their own marks: all of them do nothing here.
void MsgCommand(HWND dialog, WPARAM wParam) {
    if (HIWORD(wParam) != 0) return;
    switch (LOWORD(wParam)) {
    case IDB_VARIABLE_CANCEL: EndDialog(dialog, 0); break;
    case IDR_VARIABLE_DWORD: ChooseType(TypeCode::Dword); break;
    case IDR_VARIABLE_WORD: ChooseType(TypeCode::Word); break;
    case IDR_VARIABLE_BYTE: ChooseType(TypeCode::Byte); break;
    case IDB_VARIABLE_OK: OnOk(dialog); break;
    default: break;
    }
}

}  // namespace

INT_PTR CALLBACK AddVariableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedCall([&]() -> LRESULT {
        switch (message) {
        case WM_INITDIALOG:
            MsgInitDialog(dialog, lParam);
            if (startRecord) ShowStartValues(dialog, *startRecord, startTicks);
            break;
        // The close box, Alt+F4 and the window menu's Close end up here.
        case WM_DESTROY:
        case WM_CLOSE: SendMessageA(dialog, WM_COMMAND, IDB_VARIABLE_CANCEL, 0); break;
        case WM_COMMAND: MsgCommand(dialog, wParam); break;
        default: break;
        }
        return 0;
    }, 0);
}

bool AddVariableDialog(HWND owner, VariableRecord& record) {
    DialogBoxParamA(AppInstance(), MAKEINTRESOURCEA(IDD_ADD_VARIABLE), owner, AddVariableDlgProc,
                    reinterpret_cast<LPARAM>(&record));
    pendingRecord = nullptr;
    return record.name[0] != '\0';
}

bool ChangeVariableDialog(HWND owner, VariableRecord& record, const VariableRecord& start,
                          const AccessorChoice& ticks) {
    startRecord = &start;
    startTicks = ticks;
    const bool confirmed = AddVariableDialog(owner, record);
    startRecord = nullptr;
    return confirmed;
}

const AccessorChoice& AddVariableChoice() noexcept { return choice; }

}  // namespace quorvex::ui
