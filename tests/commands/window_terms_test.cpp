/*
 * Checks how warnings are worded for the window: a path into the description becomes the kind and
 * name of the entry, and a list of warnings becomes one question with a limit on how many are
 * shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/window_terms.hpp"

namespace quorvex::commands {
namespace {

TEST(window_terms_test, warnings_name_the_symbol_as_the_window_shows_it) {
    ClassDescription description{"Point", "Shape", {{"Move", "", ""}, {"Size", "", ""}}, {{"my var", TypeCode::Dword, "0"}}};
    // Paths that name no entry pass through unchanged: methods[9] is beyond the two methods given,
    // and the empty path stays empty.
    const struct {
        std::string where, symbol;
    } cases[] = {
        {"methods[1].name", "method Size"}, {"methods[0].proto", "method Move"},
        {"variables[0].value", "variable my var"}, {"class", "class Point"},
        {"parent", "parent Shape"}, {"", ""}, {"methods[9].name", "methods[9].name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(SymbolInWindowTerms({c.where, "m"}, description), c.symbol);
    }
    // The code comes first in brackets, then the symbol, then the message untouched.
    EXPECT_EQ(WarningInWindowTerms({"methods[1].name", "the text", "reserved-word"}, description),
              "[reserved-word] method Size: the text");
}

TEST(window_terms_test, the_question_shows_some_warnings_and_counts_the_rest) {
    const ClassDescription description{"Point", "", {}, {}};
    const std::vector<Problem> warnings(3, Problem{"class", "bad", "not-identifier"});
    // Two of the three are spelled out, which leaves 1 for the "more" line; the heading still
    // counts all 3.
    const std::string question = BuildWarningsQuestion(warnings, description, 2);
    EXPECT_EQ(question, "The class has 3 warnings:\n\n[not-identifier] class Point: bad\n"
                        "[not-identifier] class Point: bad\n... and 1 more\n\nWrite the file anyway?");
}

}  // namespace
}  // namespace quorvex::commands
