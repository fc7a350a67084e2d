#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <windows.h>

#include "cli/console_output_windows.hpp"

namespace quorvex::cli {
namespace {

TEST(console_output_windows_test, a_cut_sequence_waits_for_its_remaining_bytes) {
    const struct {
        std::string text;
        std::size_t complete;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"Gr\xC3\xB6\xC3\x9F" "e", 7},
        {"Gr\xC3", 2},                 // two-byte sequence, lead only
        {"\xE7\x82", 0},               // three-byte sequence, two of them
        {"a\xE7\x82\xB9", 4},          // whole
        {"a\xF0\x9F\x98", 1},          // four-byte sequence, three of them
        {"a\xF0\x9F\x98\x80", 5},      // whole
        {"a\x80", 2},                  // a stray continuation byte is passed on
        {"a\xFF", 2},                  // not UTF-8 at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(CompleteUtf8Length(c.text), c.complete);
    }
}

// Writes to a console of its own and reads the characters back.
TEST(console_output_windows_test, utf8_text_reaches_the_console_as_utf16) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << "error " << GetLastError();
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    // Wine without a display gives a console that keeps no screen to read back.
    if (!SetConsoleCursorPosition(screen, COORD{0, 0})) {
        CloseHandle(screen);
        FreeConsole();
        GTEST_SKIP() << "this console keeps no screen";
    }
    {
        ConsoleBuffer buffer(screen);
        std::ostream stream(&buffer);
        // The sequence for U+00F6 split over two writes, as a flush may cut it.
        stream << "Gr\xC3" << std::flush << "\xB6\xC3\x9F" "e \xE2\x82\xAC" << std::flush;
        EXPECT_TRUE(stream.good()) << "error " << GetLastError();
    }
    wchar_t shown[8] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadConsoleOutputCharacterW(screen, shown, 7, COORD{0, 0}, &read)) << "error " << GetLastError();
    CloseHandle(screen);
    FreeConsole();
    EXPECT_EQ(std::wstring(shown, read), L"Gr\u00F6\u00DFe \u20AC");
}

}  // namespace
}  // namespace quorvex::cli
