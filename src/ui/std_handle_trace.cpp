/*
 * Two trace sinks that report how many bytes they took, with zero for a failure.
 */
#include "ui/std_handle_trace.hpp"

#include <windows.h>

namespace quorvex::ui {

std::size_t StdHandleTrace::Write(std::string_view text) noexcept {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return 0;
    DWORD written = 0;
    if (!WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) return 0;
    return written;
}

std::size_t GatheredTrace::Write(std::string_view text) noexcept {
    // Appending can run out of memory, and an exception leaving a noexcept function would end the
    // program.
    try {
        text_.append(text);
    } catch (...) {
        return 0;
    }
    return text.size();
}

}  // namespace quorvex::ui
