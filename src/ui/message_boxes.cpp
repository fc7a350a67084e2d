#include "ui/message_boxes.hpp"

#include <string>

#include "ui/app.hpp"

namespace quorvex::ui {
namespace {

UINT DefaultButton(guard::Choices choices, guard::Answer byDefault) {
    switch (byDefault) {
        case guard::Answer::Yes: return MB_DEFBUTTON1;
        case guard::Answer::No: return MB_DEFBUTTON2;
        case guard::Answer::Cancel: return choices == guard::Choices::YesNoCancel ? MB_DEFBUTTON3 : MB_DEFBUTTON2;
    }
    return MB_DEFBUTTON1;
}

}  // namespace

int ShowMessage(HWND owner, std::string_view text, UINT type) {
    return MessageBoxA(owner, std::string(text).c_str(), kAppTitle, type);
}

guard::Answer MessageBoxQuestions::Ask(std::string_view text, guard::Choices choices, guard::Answer byDefault) {
    const UINT buttons = choices == guard::Choices::YesNoCancel ? MB_YESNOCANCEL : MB_YESNO;
    switch (ShowMessage(owner_, text, buttons | MB_ICONWARNING | DefaultButton(choices, byDefault))) {
        case IDYES: return guard::Answer::Yes;
        case IDNO: return guard::Answer::No;
        case IDCANCEL: return guard::Answer::Cancel;
        default: return byDefault;
    }
}

void MessageBoxQuestions::Tell(std::string_view text) {
    ShowMessage(owner_, text, MB_OK | MB_ICONWARNING);
}

}  // namespace quorvex::ui
