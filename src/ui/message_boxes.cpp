#include "ui/message_boxes.hpp"

#include <algorithm>
#include <string>

#include "common/fit_text.hpp"
#include "ui/app.hpp"
#include "ui/screen_text.hpp"

namespace quorvex::ui {
namespace {

UINT DefaultButton(Choices choices, Answer byDefault) {
    switch (byDefault) {
        case Answer::Yes: return MB_DEFBUTTON1;
        case Answer::No: return MB_DEFBUTTON2;
        case Answer::Cancel: return choices == Choices::YesNoCancel ? MB_DEFBUTTON3 : MB_DEFBUTTON2;
    }
    return MB_DEFBUTTON1;
}

}  // namespace

// A box wraps its text between words, at a width of its own (about 300
// pixels at 96 dots per inch under Wine), and grows with a word wider than
// that. Its list is broken into rows a quarter of the screen wide, no word
// is let grow wider, and the rows fill at most three fifths of its height.
std::string FittedToScreen(HWND owner, std::string_view text) {
    const GdiObject<HFONT> font = MessageBoxFont();
    const ScreenTextWidth measure(font.Get());
    const RECT work = WorkAreaNear(owner);
    const long lineLimit = (work.right - work.left) / 4;
    const long lineHeight = measure.LineHeight() > 0 ? measure.LineHeight() : 16;
    const auto maxLines = static_cast<std::size_t>(std::max<long>(4, (work.bottom - work.top) * 3 / 5 / lineHeight));
    return FitMessage(text, lineLimit, maxLines, measure.Measure());
}

int ShowMessage(HWND owner, std::string_view text, UINT type) {
    return MessageBoxA(owner, FittedToScreen(owner, text).c_str(), kAppTitle, type);
}

Answer MessageBoxQuestions::Ask(std::string_view text, Choices choices, Answer byDefault) {
    const UINT buttons = choices == Choices::YesNoCancel ? MB_YESNOCANCEL : MB_YESNO;
    switch (ShowMessage(owner_, text, buttons | MB_ICONWARNING | DefaultButton(choices, byDefault))) {
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        case IDCANCEL: return Answer::Cancel;
        default: return byDefault;
    }
}

void MessageBoxQuestions::Tell(std::string_view text) {
    ShowMessage(owner_, text, MB_OK | MB_ICONWARNING);
}

}  // namespace quorvex::ui
