/*
 * Checks the text of dependency rules written for Make and Ninja, and the message given for a path
 * that such a rule cannot hold. Tables of cases feed DependencyRules and UnnamablePath, and the
 * results are compared as whole strings. Two constants take the platform's path rules from
 * std::filesystem, so the expected treatment of a colon and of a backslash follows the system the
 * test runs on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/dependency_file.hpp"

namespace quorvex::files {
namespace {

// Where "C:" is a drive, its colon is read as one by Make and Ninja alike.
const bool kDrives = std::filesystem::path("C:/x").has_root_name();
// Where "\" separates folders, it is no escape.
const bool kBackslashFolders = std::filesystem::path::preferred_separator == '\\';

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
        {"C:\\src\\Point.asm", kDrives ? "C:\\src\\Point.asm" : "C\\:\\src\\Point.asm"},
        {"out:x/P.asm", "out\\:x/P.asm"},
        {"#1/P.asm", "\\#1/P.asm"},
        {"$HOME/P.asm", "$$HOME/P.asm"},
        {"d%[*x/p.json", "d%[*x/p.json"},
    };
    // Each path is both the target and its own source, so one comparison covers both places. For
    // "#1/P.asm" the text is "\#1/P.asm: \", a line break, two blanks and "\#1/P.asm" again.
    for (const Case& c : cases)
        EXPECT_EQ(DependencyRules({{c.path, {c.path}}}), c.written + ": \\\n  " + c.written + "\n") << c.path;
}

TEST(dependency_file_test, one_rule_per_target_with_all_its_sources) {
    // A target without sources ends right after its colon, with no blank and no continuation
    // backslash.
    EXPECT_EQ(DependencyRules({{"out/A.asm", {"a.json", "out/P.asm"}}, {"out/B.asm", {}}}),
              "out/A.asm: \\\n  a.json \\\n  out/P.asm\nout/B.asm:\n");
}

TEST(dependency_file_test, names_the_path_that_make_cannot_read) {
    struct Case {
        std::string target;
        std::string source;
        std::optional<std::string> problem;
    };
    std::vector<Case> cases = {
        {"o/P.asm", "p.json", std::nullopt},
        {"o;x/P.asm", "p.json", "o;x/P.asm: Make reads \";\" as the start of a recipe"},
        {"o/P.asm", "d\nx/p.json", "d\nx/p.json: Make and Ninja end a rule at a line break"},
        {"o/P.asm", "d=x/p.json", "d=x/p.json: Make reads \"=\" as the assignment of a variable"},
        {"o/P.asm", "d|x/p.json", "d|x/p.json: Make reads \"|\" as the start of the order-only prerequisites"},
        {"o%x/P.asm", "p.json", "o%x/P.asm: Make reads \"%\" in a rule's target as a pattern"},
        {"o/P.asm", "d%x/p.json", std::nullopt},
    };
    if (!kBackslashFolders) {
        const std::string apart = ": Make and Ninja take a backslash before \":\" or \"#\" apart";
        cases.push_back({"o\\:x/P.asm", "p.json", "o\\:x/P.asm" + apart});
        cases.push_back({"o/P.asm", "d\\#x/p.json", "d\\#x/p.json" + apart});
        cases.push_back({"o/P.asm", "p.json\\", "p.json\\: Make and Ninja read a backslash at the end of a line as "
                                                "its continuation"});
    }
    // The first rule and the source b.json have nothing to report, so a problem has to be found in
    // the second rule, behind a good source.
    for (const Case& c : cases)
        EXPECT_EQ(UnnamablePath({{"o/A.asm", {"a.json"}}, {c.target, {"b.json", c.source}}}), c.problem) << c.source;
}

}  // namespace
}  // namespace quorvex::files
