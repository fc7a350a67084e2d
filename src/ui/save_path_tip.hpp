#pragma once

#include <windows.h>

namespace quorvex::ui {

// The save path label shortens a long path in the middle; this tooltip
// shows the whole path while the mouse rests on the label.
void AddSavePathTip(HWND window);

// Answers the tooltip's request for its text with the label's text as it
// is now. Gives whether the notification was that request.
bool AnswerSavePathTip(HWND window, LPARAM lParam);

}  // namespace quorvex::ui
