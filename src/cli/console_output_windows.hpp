#pragma once

#include <ostream>
#include <streambuf>
#include <string>

#include <windows.h>

namespace quorvex::cli {

// A stream buffer that shows UTF-8 text on a console as UTF-16, so that it
// reads right whatever the console's code page. A sequence cut by a flush
// waits for its remaining bytes.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool WriteCompleteSequences();

    HANDLE console_;
    std::string pending_;
};

// Routes a stream to its console buffer while it lives, when the handle is a
// console; a file or a pipe keeps getting the bytes unchanged.
class ConsoleStream {
public:
    ConsoleStream(std::ostream& stream, DWORD standardHandle);
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;
    ~ConsoleStream();

private:
    std::ostream& stream_;
    ConsoleBuffer buffer_;
    std::streambuf* original_ = nullptr;
};

// The length of the text up to the last whole UTF-8 sequence; bytes that are
// not UTF-8 at all count as whole.
std::size_t CompleteUtf8Length(std::string_view text);

}  // namespace quorvex::cli
