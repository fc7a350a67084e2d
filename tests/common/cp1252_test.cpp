/*
 * Checks ToCp1252, which turns UTF-8 into Windows-1252 bytes, and Cp1252ToUtf8 as the way back.
 * The tests cover texts that convert with no error set, a round trip over the byte values 1 to
 * 0xFF, and texts that are refused. A refusal carries the index of the first character that does
 * not fit and its code point, or kNotUtf8 where the input is ill-formed.
 */
#include <gtest/gtest.h>

#include "common/cp1252.hpp"

namespace quorvex {
namespace {

TEST(cp1252_test, converts_to_single_bytes) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    const Case cases[] = {
        {"Point", "Point"},
        {"", ""},
        {"Caf\xC3\xA9", "Caf\xE9"},          // é
        {"\xE2\x82\xAC", "\x80"},            // €, the first byte of the 0x80 row
        {"\xE2\x80\x9A", "\x82"},            // ‚
        {"\xC5\x92", "\x8C"},                // Œ
        {"\xE2\x84\xA2", "\x99"},            // ™
        {"\xC5\xB8", "\x9F"},                // Ÿ, the last
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},    // no-break space and ÿ
        {"\x7F\t", "\x7F\t"},                // controls are left to the caller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const Cp1252Text converted = ToCp1252(c.utf8);
        EXPECT_FALSE(converted.error);
        EXPECT_EQ(converted.bytes, c.cp1252);
    }
}

TEST(cp1252_test, every_byte_comes_back_from_its_utf8_form) {
    // Starts at 1 because U+0000 is refused, as the next test shows. The five bytes without a
    // character in Windows-1252 become the C1 control of the same number, which ToCp1252 refuses,
    // so the error must name the byte itself.
    for (int byte = 1; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const std::string text(1, static_cast<char>(byte));
        const Cp1252Text back = ToCp1252(Cp1252ToUtf8(text));
        const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        if (undefined) {
            ASSERT_TRUE(back.error);
            EXPECT_EQ(back.error->codePoint, static_cast<char32_t>(byte));
        } else {
            EXPECT_FALSE(back.error);
            EXPECT_EQ(back.bytes, text);
        }
    }
}

TEST(cp1252_test, reports_the_first_character_it_cannot_hold) {
    struct Case {
        std::string utf8;
        std::size_t index;
        char32_t codePoint;
    };
    // The first text states its length, since a plain literal would end at the NUL and leave "a",
    // which converts.
    const Case cases[] = {
        {std::string("a\0b", 3), 1, 0},
        {"\xC2\x80", 0, 0x80},
        {"x\xC2\x85", 1, 0x85},
        {"\xC2\x9F", 0, 0x9F},
        {"a\xC3\xA9\xE4\xB8\xAD\xE4\xB8\xAD", 2, 0x4E2D},  // counted in characters, not bytes
        {"\xF0\x9F\x98\x80", 0, 0x1F600},
        {"\xFF", 0, kNotUtf8},
        {"ab\xC3", 2, kNotUtf8},               // cut short
        {"\xC3(", 0, kNotUtf8},                // no continuation byte
        {"\x80", 0, kNotUtf8},                 // continuation without a lead
        {"\xC0\xAF", 0, kNotUtf8},             // overlong
        {"\xE0\x80\xAF", 0, kNotUtf8},         // overlong
        {"\xED\xA0\x80", 0, kNotUtf8},         // surrogate
        {"\xF4\x90\x80\x80", 0, kNotUtf8},     // past U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.utf8));
        const Cp1252Text converted = ToCp1252(c.utf8);
        ASSERT_TRUE(converted.error);
        EXPECT_EQ(converted.error->index, c.index);
        EXPECT_EQ(converted.error->codePoint, c.codePoint);
    }
}

}  // namespace
}  // namespace quorvex
