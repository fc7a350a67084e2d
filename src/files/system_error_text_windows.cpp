/*
 * Lets Windows allocate the message, copies it into a string and frees the buffer before trimming.
 */
#include "files/system_error_text.hpp"

#include <windows.h>

namespace quorvex::files {

std::wstring SystemErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the call stores a pointer through this argument, hence the cast;
    // IGNORE_INSERTS keeps placeholders such as %1 as text.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n')) message.pop_back();
    return message;
}

}  // namespace quorvex::files
