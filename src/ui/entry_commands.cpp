#include "ui/entry_commands.hpp"

#include <memory>
#include <optional>

#include "ui/add_method_dialog.hpp"
#include "ui/add_variable_dialog.hpp"
#include "ui/control_texts.hpp"
#include "ui/list_box_records.hpp"
#include "ui/std_handle_trace.hpp"
#include "window/build_status.hpp"
#include "window/entry_edit.hpp"

namespace quorvex::ui {
namespace {

// The list last selected in. Its highlighted entry is the selection, read
// when a command needs it, so a command acts on what the user sees.
struct Selection {
    HWND list = nullptr;
    bool valid = false;
};
Selection selection;

struct SelectedEntry {
    HWND list;
    std::size_t index;
};

std::optional<SelectedEntry> Selected() {
    // The flag is tested first because the list may be null or, after SelectInFocusedList, a
    // control that is no list box, where LB_GETCURSEL would mean nothing.
    if (!selection.valid) return std::nullopt;
    const LRESULT index = SendMessageA(selection.list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return std::nullopt;
    return SelectedEntry{selection.list, static_cast<std::size_t>(index)};
}

// The variable whose derived accessor is at the index of the method list.
std::optional<std::size_t> VariableOfAccessor(const EntryControls& controls, std::size_t methodIndex) {
    const ListBoxRecordList<MethodRecord> methods(controls.methodList);
    const ListBoxRecordList<VariableRecord> variables(controls.variableList);
    for (std::size_t index = 0; index < variables.Count(); ++index) {
        const VariableRecord* variable = variables.RecordAt(index);
        if (!variable) continue;
        for (const std::size_t accessor : DerivedAccessorIndexes(methods, *variable))
            if (accessor == methodIndex) return index;
    }
    return std::nullopt;
}

void ChangeMethod(HWND window, const EntryControls& controls, std::size_t index) {
    ListBoxRecordList<MethodRecord> methods(controls.methodList);
    const MethodRecord* old = methods.RecordAt(index);
    if (!old) return;
    auto record = std::make_unique<MethodRecord>();
    const bool confirmed = ChangeMethodDialog(window, *record, *old);
    SetFocus(controls.methodList);
    if (!confirmed) return;
    // An override keeps its ancestor's name and PROTO list; its description is its own.
    if (old->kind == MethodKind::Override) {
        CopyToField(record->name, FieldText(old->name));
        CopyToField(record->protoList, FieldText(old->protoList));
        record->kind = MethodKind::Override;
    }
    StdHandleTrace trace;
    HighlightEntry(controls, controls.methodList, ReplaceEntry(methods, index, std::move(record), trace));
}

void ChangeVariable(HWND window, const EntryControls& controls, std::size_t index) {
    ListBoxRecordList<VariableRecord> variables(controls.variableList);
    ListBoxRecordList<MethodRecord> methods(controls.methodList);
    const VariableRecord* old = variables.RecordAt(index);
    if (!old) return;
    auto record = std::make_unique<VariableRecord>();
    const bool confirmed = ChangeVariableDialog(window, *record, *old, CurrentAccessorChoice(methods, *old));
    SetFocus(controls.variableList);
    if (!confirmed) return;
    StdHandleTrace trace;
    const std::optional<std::size_t> added =
        ReplaceVariableEntry(variables, index, std::move(record), AddVariableChoice(), methods, trace);
    SendMessageA(controls.methodList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    HighlightEntry(controls, controls.variableList, added);
}

// The name of the entry the list highlights; nothing when it highlights
// none, so that no command acts on something that is not an entry.
template <typename Record>
std::optional<std::string_view> SelectedName(HWND list) {
    const ListBoxRecordList<Record> records(list);
    const std::optional<std::size_t> index = records.SelectedIndex();
    const Record* record = index ? records.RecordAt(*index) : nullptr;
    if (!record) return std::nullopt;
    // The view refers to the record's own field, so it must be used before that record is replaced
    // or freed.
    return FieldText(record->name);
}

}  // namespace

void OnEntrySelected(const EntryControls& controls, HWND list) {
    const std::optional<std::string_view> name = list == controls.methodList
                                                     ? SelectedName<MethodRecord>(list)
                                                     : SelectedName<VariableRecord>(list);
    // Returning here keeps the earlier selection and status text, for instance after a
    // double-click in an empty list.
    if (!name) return;
    selection = {list, true};
    const HWND other = list == controls.methodList ? controls.variableList : controls.methodList;
    SendMessageA(other, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ControlStatusLine(controls.statusLine).Show(*name);
}

void SelectInFocusedList(const EntryControls& controls, HWND focus) {
    const bool list = focus && (focus == controls.methodList || focus == controls.variableList);
    selection = {focus, list && SendMessageA(focus, LB_GETCURSEL, 0, 0) != LB_ERR};
}

void HighlightEntry(const EntryControls& controls, HWND list, std::optional<std::size_t> index) {
    if (!index) {
        ForgetSelection(controls);
        return;
    }
    SendMessageA(list, LB_SETCURSEL, *index, 0);
    OnEntrySelected(controls, list);
}

void ForgetSelection(const EntryControls& controls) {
    selection.valid = false;
    SendMessageA(controls.methodList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageA(controls.variableList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void OnDeleteEntry(const EntryControls& controls) {
    ControlStatusLine status(controls.statusLine);
    const std::optional<SelectedEntry> entry = Selected();
    if (!entry) {
        status.Show(kDeleteNotValidStatus);
        return;
    }
    StdHandleTrace trace;
    ListBoxRecordList<MethodRecord> methods(controls.methodList);
    if (entry->list == controls.methodList) {
        DeleteEntry(methods, entry->index, trace);
    } else {
        ListBoxRecordList<VariableRecord> variables(controls.variableList);
        DeleteVariableEntry(variables, entry->index, methods, trace);
    }
    selection.valid = false;
    status.Show("");
}

void OnChangeEntry(HWND window, const EntryControls& controls) {
    const std::optional<SelectedEntry> entry = Selected();
    if (!entry) {
        ControlStatusLine(controls.statusLine).Show(kChangeNotValidStatus);
        return;
    }
    if (entry->list == controls.variableList) {
        ChangeVariable(window, controls, entry->index);
        return;
    }
    if (const std::optional<std::size_t> variable = VariableOfAccessor(controls, entry->index)) {
        ChangeVariable(window, controls, *variable);
        return;
    }
    ChangeMethod(window, controls, entry->index);
}

}  // namespace quorvex::ui
