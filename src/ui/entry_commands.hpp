#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

namespace quorvex::ui {

// The main window's controls that the entry commands use.
struct EntryControls {
    HWND methodList;
    HWND variableList;
    HWND statusLine;
};

// An entry highlighted in either list, by click, double-click or keyboard,
// becomes the MASM ENTRY that Delete and Change Entry act on; the other
// list's highlight goes, so only one entry is ever highlighted.
void OnEntrySelected(const EntryControls& controls, HWND list);

// A key acts on the list that has the focus: its highlighted entry becomes
// the selection, and with the focus elsewhere, or nothing highlighted there,
// nothing is selected.
void SelectInFocusedList(const EntryControls& controls, HWND focus);

// Highlights the list's entry at the index as the selection, as a click on
// it does; with no index, no entry is selected or highlighted.
void HighlightEntry(const EntryControls& controls, HWND list, std::optional<std::size_t> index);

// After a confirmed add no entry is selected, and none is highlighted.
void ForgetSelection(const EntryControls& controls);

// Removes the selected entry and frees its record; a variable takes the
// accessors derived from it along.
void OnDeleteEntry(const EntryControls& controls);

// Opens the selected entry's dialog filled with its fields; OK replaces the
// entry in place, CANCLE changes nothing. A derived accessor is changed
// through its variable.
void OnChangeEntry(HWND window, const EntryControls& controls);

}  // namespace quorvex::ui
