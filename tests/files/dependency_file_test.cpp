/*
 * Checks the text of make-style dependency rules, both the escaping of paths and the layout of
 * targets with their sources.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/dependency_file.hpp"

namespace quorvex::files {
namespace {

TEST(dependency_file_test, escapes_what_make_and_ninja_read_as_syntax) {
    struct Case {
        std::string path;
        std::string written;
    };
    const Case cases[] = {
        {"src/Point.asm", "src/Point.asm"},
        {"my classes/Point.asm", "my\\ classes/Point.asm"},
        {"a\tb", "a\\\tb"},
        {"dir\\ x", "dir\\\\\\ x"},  // a backslash before a blank is doubled
        {"C:\\src\\Point.asm", "C:\\src\\Point.asm"},
        {"#1/P.asm", "\\#1/P.asm"},
        {"$HOME/P.asm", "$$HOME/P.asm"},
    };
    // The same path is target and source, so one comparison covers the escaping on both sides of
    // the colon.
    for (const Case& c : cases)
        EXPECT_EQ(DependencyRules({{c.path, {c.path}}}), c.written + ": \\\n  " + c.written + "\n") << c.path;
}

// A target without sources ends at its colon, with no backslash to continue the line.
TEST(dependency_file_test, one_rule_per_target_with_all_its_sources) {
    EXPECT_EQ(DependencyRules({{"out/A.asm", {"a.json", "out/P.asm"}}, {"out/B.asm", {}}}),
              "out/A.asm: \\\n  a.json \\\n  out/P.asm\nout/B.asm:\n");
}

}  // namespace
}  // namespace quorvex::files
