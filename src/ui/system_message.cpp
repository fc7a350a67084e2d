#include "ui/system_message.hpp"

namespace quorvex::ui {

std::string SystemMessage(DWORD code) {
    char text[512];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    if (length == 0) return "Error " + std::to_string(code) + ".";
    std::string message(text, length);
    // The status line has one line: the text's own line breaks go.
    for (char& c : message)
        if (c == '\r' || c == '\n') c = ' ';
    while (!message.empty() && message.back() == ' ') message.pop_back();
    return message;
}

}  // namespace quorvex::ui
