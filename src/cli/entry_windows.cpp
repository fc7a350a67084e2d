// The Windows entry: arguments arrive as UTF-16 and are handed on as UTF-8;
// the standard streams carry bytes unchanged, and messages to a console are
// shown as UTF-16.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "cli/command_line.hpp"
#include "cli/console_output_windows.hpp"
#include "cli/messages.hpp"

namespace {

constexpr int kInputError = 2;

// Refuses unpaired surrogates, which no UTF-8 text can carry.
std::optional<std::string> Utf8FromWide(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // No LF to CR LF translation: the class file, the trace and the messages
    // are the same bytes as on every other system.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const quorvex::cli::ConsoleStream out(std::cout, STD_OUTPUT_HANDLE);
    const quorvex::cli::ConsoleStream err(std::cerr, STD_ERROR_HANDLE);

    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        std::optional<std::string> argument = Utf8FromWide(argv[i]);
        if (!argument) {
            quorvex::cli::Say(std::cerr, "argument " + std::to_string(i) + " is not valid UTF-16");
            return kInputError;
        }
        arguments.push_back(std::move(*argument));
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return quorvex::cli::RunCommandLine(argc, pointers.data());
}
