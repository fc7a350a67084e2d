#include "ui/system_message.hpp"

#include "files/system_error_text.hpp"

namespace quorvex::ui {
namespace {

// The window's texts are in the ANSI code page.
std::string AnsiText(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace

std::string SystemMessage(DWORD code) {
    std::string message = AnsiText(files::SystemErrorText(code));
    if (message.empty()) return "Error " + std::to_string(code) + ".";
    // The status line has one line: the text's own line breaks go.
    for (char& c : message)
        if (c == '\r' || c == '\n') c = ' ';
    while (!message.empty() && message.back() == ' ') message.pop_back();
    return message;
}

}  // namespace quorvex::ui
