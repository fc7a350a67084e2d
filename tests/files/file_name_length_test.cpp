/*
 * Checks the limit on a file name's length, which depends on the unit a system counts in. The same
 * check is run with a rule for UTF-8 bytes, one for UTF-16 units and one made up here, each
 * carrying a limit, a unit name and a counting function. No problem returned means that the name
 * is accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/file_name_length.hpp"
#include "support/test_text.hpp"

namespace quorvex::files {
namespace {

using quorvex::testing::Repeat;

TEST(file_name_length_test, refuses_names_longer_than_the_rule_allows) {
    struct Case {
        std::string name;
        std::size_t length;  // 0: accepted
    };
    const std::string e = "\xC3\xA9";        // two bytes
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    // The lengths lie on both sides of 255: 125 * 2 + 5 = 255 is accepted, while 126 * 2 + 4 and
    // 84 * 3 + 4 both give 256.
    const Case cases[] = {
        {"Point.asm", 0},
        {Repeat(e, 125) + "a.asm", 0},
        {Repeat(e, 126) + ".asm", 256},
        {Repeat(euro, 84) + ".asm", 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Problem> problem = files::CheckFileNameLength(c.name, files::kUtf8FileNames);
        if (c.length == 0) {
            EXPECT_FALSE(problem) << problem->message;
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->where, "class");
        EXPECT_NE(problem->message.find("is " + std::to_string(c.length) +
                                        " bytes long, more than the 255 a file name may have"),
                  std::string::npos)
            << problem->message;
        EXPECT_NE(problem->message.find("\u2026\""), std::string::npos) << "the name is quoted in part";
    }
}

TEST(file_name_length_test, another_system_brings_its_own_unit_and_limit) {
    // Half the byte count stands in as the unit: 8 bytes count as 4 and just fit, 10 count as 5
    // and do not.
    constexpr files::FileNameRule kCharacters{4, "characters", [](std::string_view utf8) { return utf8.size() / 2; }};
    EXPECT_FALSE(files::CheckFileNameLength("12345678", kCharacters));
    const std::optional<Problem> problem = files::CheckFileNameLength("1234567890", kCharacters);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->message.find("is 5 characters long, more than the 4"), std::string::npos) << problem->message;
}

TEST(file_name_length_test, windows_counts_utf16_units) {
    const std::string e = "\xC3\xA9";             // one unit
    const std::string clef = "\xF0\x9D\x84\x9E";  // two units
    EXPECT_EQ(files::Utf16Length("Point.asm"), 9u);
    EXPECT_EQ(files::Utf16Length(e + clef), 3u);
    // 251 + 4 = 255 units fit, though the name takes 506 bytes in UTF-8. One more letter gives
    // 256, and so do 126 surrogate pairs: 126 * 2 + 4.
    EXPECT_FALSE(files::CheckFileNameLength(Repeat(e, 251) + ".asm", files::kUtf16FileNames));
    EXPECT_TRUE(files::CheckFileNameLength(Repeat(e, 252) + ".asm", files::kUtf16FileNames));
    EXPECT_TRUE(files::CheckFileNameLength(Repeat(clef, 126) + ".asm", files::kUtf16FileNames));
}

}  // namespace
}  // namespace quorvex::files
