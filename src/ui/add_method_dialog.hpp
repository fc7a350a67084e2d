#pragma once

#include <windows.h>

#include "model/records.hpp"

namespace quorvex::ui {

// The caption of the dialog when it changes an entry rather than adding one.
inline constexpr char kChangeMethodCaption[] = "Change Method";

inline constexpr char kMethodNameWarning[] = "    [ YOU MUST PROVIDE A METHOD NAME! ]";

// The procedure of dialog 5002. It blanks the record it is given (the
// creation parameter) and fills it only on an accepted OK.
INT_PTR CALLBACK AddMethodDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the Add Method dialog modally on the record. Gives whether the user
// confirmed it, that is whether the record's name is filled. A dialog that
// could not be shown leaves the record as it was.
bool AddMethodDialog(HWND owner, MethodRecord& record);

// The same dialog, started with the fields of the method being changed.
bool ChangeMethodDialog(HWND owner, MethodRecord& record, const MethodRecord& start);

}  // namespace quorvex::ui
