#include "ui/message_boxes.hpp"

#include <string>

#include "ui/app.hpp"

namespace quorvex::ui {
namespace {

UINT DefaultButton(commands::Choices choices, commands::Answer byDefault) {
    switch (byDefault) {
        case commands::Answer::Yes: return MB_DEFBUTTON1;
        case commands::Answer::No: return MB_DEFBUTTON2;
        case commands::Answer::Cancel: return choices == commands::Choices::YesNoCancel ? MB_DEFBUTTON3 : MB_DEFBUTTON2;
    }
    return MB_DEFBUTTON1;
}

}  // namespace

int ShowMessage(HWND owner, std::string_view text, UINT type) {
    return MessageBoxA(owner, std::string(text).c_str(), kAppTitle, type);
}

commands::Answer MessageBoxQuestions::Ask(std::string_view text, commands::Choices choices, commands::Answer byDefault) {
    const UINT buttons = choices == commands::Choices::YesNoCancel ? MB_YESNOCANCEL : MB_YESNO;
    switch (ShowMessage(owner_, text, buttons | MB_ICONWARNING | DefaultButton(choices, byDefault))) {
        case IDYES: return commands::Answer::Yes;
        case IDNO: return commands::Answer::No;
        case IDCANCEL: return commands::Answer::Cancel;
        default: return byDefault;
    }
}

void MessageBoxQuestions::Tell(std::string_view text) {
    ShowMessage(owner_, text, MB_OK | MB_ICONWARNING);
}

}  // namespace quorvex::ui
