#pragma once

#include <windows.h>

#include "model/accessors.hpp"
#include "model/records.hpp"

namespace quorvex::ui {

// The caption of the dialog when it changes an entry rather than adding one.
inline constexpr char kChangeVariableCaption[] = "Change Variable";

inline constexpr char kVariableNameWarning[] = "  [ YOU MUST ENTER A VARIABLE NAME ]";
inline constexpr char kInitialValueWarning[] = "  [ YOU MUST ENTER AN INITIAL VALUE ]";

// The procedure of dialog 5003. It blanks the record it is given (the
// creation parameter), keeps its directive and type in step with the type
// buttons and fills the rest only on an accepted OK.
INT_PTR CALLBACK AddVariableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the Add Variable dialog modally on the record. Gives whether the user
// confirmed it, that is whether the record's name is filled. A dialog that
// could not be shown leaves the record as it was.
bool AddVariableDialog(HWND owner, VariableRecord& record);

// The same dialog, started with the fields of the variable being changed:
// its name, type and initial value, and its accessors ticked.
bool ChangeVariableDialog(HWND owner, VariableRecord& record, const VariableRecord& start,
                          const AccessorChoice& ticks);

// What the last Add Variable dialog left for DeriveAccessors, process-wide:
// AccessorFlags (0 unless OK was accepted) and LastVarType.
const AccessorChoice& AddVariableChoice() noexcept;

}  // namespace quorvex::ui
