/*
 * Checks the small helpers the rest of the program shares: hex text, work spread over threads,
 * trace lines, fixed-size fields, comparison without case, search outside comments, and texts
 * fitted to a box. Most tests run a table of inputs with exact expected bytes. Widths are measured
 * by Characters, one unit per character, so the expected line breaks can be counted by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/fit_text.hpp"
#include "common/hex.hpp"
#include "common/parallel_for.hpp"
#include "common/text.hpp"
#include "common/trace.hpp"
#include "support/fakes.hpp"

namespace quorvex::testing {
namespace {

TEST(common_test, format_hex_h) {
    const struct {
        std::uint32_t value;
        const char* text;
    } cases[] = {
        {0, "00000000H"}, {1, "00000001H"}, {3054, "00000BEEH"}, {4294967295u, "FFFFFFFFH"}, {0x12345678, "12345678H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        char out[kHexTextSize];
        // Filled first and compared over its full size, so that a byte the function fails to write
        // shows up as an x.
        std::memset(out, 'x', sizeof out);
        FormatHexH(c.value, out);
        EXPECT_EQ(std::string(out, sizeof out), std::string(c.text, sizeof out));
    }
}

TEST(common_test, each_index_is_worked_on_once_whatever_the_threads) {
    // The caller works too, so the threads started are one fewer than the smaller of the two
    // numbers: 3 on 16 starts 2, and 1000 on 6 starts 5. No index at all, or 0 threads, starts
    // none, and with 0 threads the caller does all five.
    const struct {
        std::size_t count;
        std::size_t threads;
    } cases[] = {{0, 4}, {1, 4}, {5, 0}, {5, 1}, {3, 16}, {1000, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " on " + std::to_string(c.threads));
        // Atomic counters, because several threads add to them; an index handed out twice would
        // show as 2.
        std::vector<std::atomic<int>> calls(c.count);
        std::atomic<std::size_t> started{0};
        std::atomic<bool> startedOnCaller{false};
        const std::thread::id caller = std::this_thread::get_id();
        ForEachIndex(
            c.count, c.threads, [&](std::size_t i) { ++calls[i]; },
            [&] {
                ++started;
                if (std::this_thread::get_id() == caller) startedOnCaller = true;
            });
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(calls[i], 1) << i;
        // Each thread started, and only those, is prepared first.
        EXPECT_EQ(started, std::max(std::min(c.count, c.threads), std::size_t{1}) - 1);
        EXPECT_FALSE(startedOnCaller);
    }
}

// Every call fails: each thread stops at its first, and nothing more begins.
TEST(common_test, an_exception_of_any_thread_is_thrown_to_the_caller) {
    std::atomic<std::size_t> begun{0};
    EXPECT_THROW(ForEachIndex(1000, 4,
                              [&](std::size_t) {
                                  ++begun;
                                  throw std::runtime_error("failed");
                              }),
                 std::runtime_error);
    // A range and not exactly 4: a thread that comes late may find the failure already there and
    // begin nothing.
    EXPECT_GE(begun, 1u);
    EXPECT_LE(begun, 4u);
}

TEST(common_test, trace_line_is_label_digits_and_cr_lf) {
    MemoryTrace trace;
    // The label's odd capitals are part of the expected bytes.
    TraceLine(trace, trace_label::kMethodCount, 3);
    EXPECT_EQ(trace.bytes, "Meth COunt:  00000003H\r\n");
}

TEST(common_test, copy_to_field_cuts_and_terminates) {
    char field[4];
    std::memset(field, 'x', sizeof field);
    // A field of 4 takes 3 characters and the terminator; the number returned leaves the
    // terminator out.
    EXPECT_EQ(CopyToField(field, "abcdef"), 3u);
    EXPECT_EQ(std::string(field, 4), std::string("abc\0", 4));
    EXPECT_EQ(CopyToField(field, ""), 0u);
    EXPECT_EQ(field[0], '\0');
}

// A default string_view has no data at all; a getter's empty parameter list
// is copied from one. Under UBSan a memcpy from it is an error.
TEST(common_test, copy_to_field_takes_a_text_without_data) {
    char field[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(CopyToField(field, std::string_view()), 0u);
    EXPECT_EQ(field[0], '\0');
}

TEST(common_test, field_text_stops_at_the_field_end_without_terminator) {
    // The array is full and has no terminator, so its size alone has to end the text.
    const char field[3] = {'a', 'b', 'c'};
    EXPECT_EQ(FieldText(field), "abc");
}

TEST(common_test, case_insensitive_comparison_folds_only_ascii_letters) {
    EXPECT_TRUE(EqualIgnoringAsciiCase("  [ You Must ]", "  [ YOU MUST ]"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("abc", "abcd"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("\xC9", "\xE9"));  // É and é stay apart
    // By plain bytes "M" comes before "g"; only folding puts getX first.
    EXPECT_TRUE(LessIgnoringAsciiCase("getX", "Move"));
    EXPECT_FALSE(LessIgnoringAsciiCase("MOVE", "move"));
    EXPECT_TRUE(LessIgnoringAsciiCase("_x", "Ax"));  // "A" sorts as "a", behind "_"
}

TEST(common_test, a_part_is_found_in_code_and_passed_over_in_comments) {
    struct Case {
        std::string_view text;
        std::size_t from;
        std::size_t found;
    };
    constexpr std::size_t npos = std::string_view::npos;
    // The position is that of the underscore. In the second row the comment takes 14 characters
    // with its line break, so the match is at 14 + 1 = 15. A start at 1 skips the match at 0 and
    // finds the one at 11.
    const Case cases[] = {
        {"A_Init ENDP\n", 0, 1},
        {"; A_Init ENDP\nA_Init ENDP\n", 0, 15},
        {"  CMETHOD M ; see A_Init ENDP\n  A_Init ENDP\n", 0, 33},
        {"x ; y\n_Init ENDP", 0, 6},  // a comment ends with its line
        {"; _Init ENDP only here", 0, npos},
        {"_Init ENDP _Init ENDP", 1, 11},
        {"", 0, npos},
    };
    for (const Case& c : cases) EXPECT_EQ(FindInCode(c.text, "_Init ENDP", c.from), c.found) << c.text;
}

// One unit per character, as a fixed-pitch font measures.
long Characters(std::string_view text) { return static_cast<long>(text.size()); }

TEST(common_test, texts_fit_a_width_shortened_in_the_middle_or_wrapped) {
    // The mark \x85 counts as one character: a limit of 7 leaves 3 + 1 + 3. With 14 there are 13
    // to share, and the odd one goes to the front, 7 + 1 + 6. Wrapping breaks after a space or
    // backslash and cuts at the limit only where there is neither.
    const struct {
        std::string text;
        long limit;
        std::string shortened, wrapped;
    } cases[] = {
        {"short", 10, "short", "short"},
        {"abcdefghijkl", 7, "abc\x85" "jkl", "abcdefg\r\nhijkl"},
        {"C:\\projects\\classes\\Point.asm", 14, "C:\\proj\x85" "nt.asm",
         "C:\\projects\\\r\nclasses\\\r\nPoint.asm"},
        {"one two three", 8, "one \x85" "ree", "one two \r\nthree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortenInMiddle(c.text, c.limit, Characters), c.shortened);
        EXPECT_LE(Characters(ShortenInMiddle(c.text, c.limit, Characters)), c.limit);
        EXPECT_EQ(Wrapped(c.text, c.limit, Characters), c.wrapped);
    }
}

TEST(common_test, a_message_keeps_a_screenful_of_its_list) {
    std::string message = "Opened with texts cut:\n\n";
    for (int i = 0; i < 10; ++i) message += "text " + std::to_string(i) + "\n";
    message += "\nWrite the file anyway?";
    // The message has 14 rows and the box 8. Heading, two blank rows, the question and the "more"
    // line take 5, which leaves 3 of the 10 texts and a count of 7.
    const std::string fitted = FitMessage(message, 100, 8, Characters);
    EXPECT_EQ(fitted, "Opened with texts cut:\n\ntext 0\ntext 1\ntext 2\n\x85 and 7 more\n\nWrite the file anyway?");
    // 14 rows fit into 20, so nothing is cut.
    EXPECT_EQ(FitMessage(message, 100, 20, Characters), message);
    // A line wider than the box takes as many rows as it wraps to.
    EXPECT_EQ(FitMessage("h\n\naaaa bbbb\ncccc dddd\neeee ffff\n\nq", 5, 7, Characters),
              "h\n\naaaa \nbbbb\n\x85 and 2 more\n\nq");
    // With no list to shorten, the quoted text gives way: 7 characters and two quotes make 9, just
    // the width of the box.
    EXPECT_EQ(FitMessage("cut to \"abcdefghijklmnop\"\n\nb c", 9, 5, Characters), "cut to \"abc\x85nop\"\n\nb c");
}

}  // namespace
}  // namespace quorvex::testing
