/*
 * Shows UTF-8 text on a Windows console by converting it to UTF-16. ConsoleStream swaps a
 * ConsoleBuffer into a standard stream only when its handle is a console, so redirected output
 * keeps its bytes, and restores the first buffer at the end. ConsoleBuffer collects bytes in
 * pending_ and holds back a character split between writes until the rest arrives.
 */
#include "cli/console_output_windows.hpp"

#include <vector>

namespace quorvex::cli {
namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

// Bytes that cannot lead a sequence count as 1, so they are never held back to wait for more.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

// For "a" followed by E2 82, the second byte from the end leads a sequence of 3 but only 2 are
// there, so the result is 1.
std::size_t CompleteUtf8Length(std::string_view text) {
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        return SequenceLength(byte) > back ? size - back : size;
    }
    return size;
}

std::streambuf::int_type ConsoleBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (c == '\n' && !WriteCompleteSequences()) return traits_type::eof();
    return c;
}

std::streamsize ConsoleBuffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    return WriteCompleteSequences() ? count : 0;
}

int ConsoleBuffer::sync() {
    return WriteCompleteSequences() ? 0 : -1;
}

bool ConsoleBuffer::WriteCompleteSequences() {
    const std::size_t complete = CompleteUtf8Length(pending_);
    if (complete == 0) return true;
    const int length = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(complete), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(complete), wide.data(), length);
    // Erased before the writing, so text that fails to print is not tried again by the next call.
    pending_.erase(0, complete);
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        // The console may take only part of the text, hence the loop; zero written counts as
        // failure, as it would otherwise never end.
        if (!WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

ConsoleStream::ConsoleStream(std::ostream& stream, DWORD standardHandle)
    : stream_(stream), buffer_(GetStdHandle(standardHandle)) {
    if (IsConsole(GetStdHandle(standardHandle))) original_ = stream_.rdbuf(&buffer_);
}

ConsoleStream::~ConsoleStream() {
    if (!original_) return;
    // Flushed while buffer_ is still in place, so that pending text reaches the console.
    stream_.flush();
    stream_.rdbuf(original_);
}

}  // namespace quorvex::cli
