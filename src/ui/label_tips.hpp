#pragma once

#include <windows.h>

namespace quorvex::ui {

// The save path and the status line shorten a long text in the middle;
// their tooltips show it whole while the mouse rests on them.
void AddLabelTips(HWND window);

// Answers a tooltip's request for its text with the label's text as it is
// now. Gives whether the notification was that request.
bool AnswerLabelTip(HWND window, LPARAM lParam);

}  // namespace quorvex::ui
