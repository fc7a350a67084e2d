/*
 * Checks that Excerpt keeps at most 40 characters and marks a cut with an ellipsis, and that bytes
 * which are not printable UTF-8 become \xNN, in Printable without any cut at 40.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/message_text.hpp"
#include "support/test_text.hpp"

namespace quorvex {
namespace {

using quorvex::testing::Repeat;

TEST(message_text_test, excerpts_keep_40_characters_and_escape_what_is_not_printable) {
    struct Case {
        std::string text;
        std::string excerpt;
    };
    const std::string e = "\xC3\xA9";  // é
    // The limit counts characters read, not written: 39 a's and one \xFF make 40, though the
    // escape takes four places, so the second \xFF becomes the ellipsis.
    const Case cases[] = {
        {"short", "short"},
        {std::string(40, 'a'), std::string(40, 'a')},
        {std::string(41, 'a'), std::string(40, 'a') + "\u2026"},
        {Repeat(e, 41), Repeat(e, 40) + "\u2026"},
        {"ab\xFF", "ab\\xFF"},
        {"\x1B[31mred", "\\x1B[31mred"},
        {"tab\tnew\nline", "tab\\x09new\\x0Aline"},
        {"C1 \xC2\x85", "C1 \\xC2\\x85"},
        {"overlong \xE0\x80\x80", "overlong \\xE0\\x80\\x80"},
        {"cut \xC3", "cut \\xC3"},
        {std::string(39, 'a') + "\xFF\xFF", std::string(39, 'a') + "\\xFF\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Excerpt(c.text), c.excerpt);
    }
    EXPECT_EQ(Printable(std::string(100, 'a') + "\xFF"), std::string(100, 'a') + "\\xFF");
}

}  // namespace
}  // namespace quorvex
