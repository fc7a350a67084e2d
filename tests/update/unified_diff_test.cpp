/*
 * Checks UnifiedDiff against whole expected texts, from equal inputs, which give an empty diff, to
 * differences in line breaks alone.
 */
#include <gtest/gtest.h>

#include "update/unified_diff.hpp"

namespace quorvex::update {
namespace {

TEST(unified_diff_test, reads_as_patch_reads_it) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* diff;
    };
    // An empty side has the range 0,0, while two added lines give +1,2. A CR stays part of its
    // line, so "a\r\n" and "a\n" differ.
    const Case cases[] = {
        {"equal texts", "a\nb\n", "a\nb\n", ""},
        {"from an empty file", "", "a\nb\n", "--- old\n+++ new\n@@ -0,0 +1,2 @@\n+a\n+b\n"},
        {"a changed line", "a\nb\nc\n", "a\nB\nc\n", "--- old\n+++ new\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
        {"a last line without its break", "a\nb", "a\nb\n",
         "--- old\n+++ new\n@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n"},
        {"CRLF breaks become LF", "a\r\n", "a\n", "--- old\n+++ new\n@@ -1,1 +1,1 @@\n-a\r\n+a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnifiedDiff(c.from, c.to, "old", "new"), c.diff);
    }
}

}  // namespace
}  // namespace quorvex::update
