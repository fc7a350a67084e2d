#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/window_terms.hpp"

namespace quorvex {
namespace {

TEST(window_terms_test, warnings_name_the_symbol_as_the_window_shows_it) {
    ClassDescription description{"Point", "Shape", {{"Move", "", ""}, {"Size", "", ""}}, {{"my var", TypeCode::Dword, "0"}}};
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
    EXPECT_EQ(WarningInWindowTerms({"methods[1].name", "the text", "reserved-word"}, description),
              "[reserved-word] method Size: the text");
}

TEST(window_terms_test, messages_name_entries_as_the_lists_do_in_the_window_code_page) {
    const ClassDescription description{"Gr\xF6\xDF" "e", "", {{"Move", "", ""}, {"getX", "", ""}},
                                       {{"X", TypeCode::Dword, "0", true}}};
    const struct {
        Problem warning;
        std::string line;
    } cases[] = {
        {{"methods[1].name", "the get accessor \"getX\" is also methods[1].name; rename", "duplicate-member"},
         "[duplicate-member] method getX: the get accessor \"getX\" is also method getX; rename"},
        {{"methods[0].name", "\"Move\" is also methods[0].name and variables[0].name.", "duplicate-member"},
         "[duplicate-member] method Move: \"Move\" is also method Move and variable X."},
        {{"methods[7].name", "past the list: methods[7].name", "x"}, "[x] methods[7].name: past the list: methods[7].name"},
        {{"class", "\"Gr\xC3\xB6\xC3\x9F" "e\" has character 3 ('\xC3\xB6')", "not-identifier"},
         "[not-identifier] class Gr\xF6\xDF" "e: \"Gr\xF6\xDF" "e\" has character 3 ('\xF6')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(WarningInWindowTerms(c.warning, description), c.line);
    }
}

// Where the command line names the description, its keys or its own name,
// the window says what it has.
TEST(window_terms_test, messages_speak_the_windows_words) {
    const ClassDescription description{"Circle", "Shape", {{"Draw", "", ""}}, {}};
    const struct {
        Problem warning;
        std::string line;
    } cases[] = {
        {{"methods[0].name",
          "the method \"Draw\" is already a method of the ancestor Shape (Shape.asm): the structure would hold two "
          "members \"Draw\"; add \"override\": true to override Shape's method, or rename it",
          "parent-member"},
         "[parent-member] method Draw: the method \"Draw\" is already a method of the ancestor Shape (Shape.asm): the "
         "structure would hold two members \"Draw\"; delete it, then choose it in Edit > Override Method to override "
         "Shape's method, or rename it"},
        {{"Circ_Fill_Funct", "its method is no longer in the description, but the procedure was edited by hand",
          "kept-procedure"},
         "[kept-procedure] Circ_Fill_Funct: its method is no longer in the class, but the procedure was edited by hand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(WarningInWindowTerms(c.warning, description), c.line);
    }
    EXPECT_EQ(InWindowWords("line 1: expected X: not a class file of quorvex"),
              "line 1: expected X: not a class file that Quorvex wrote");
}

TEST(window_terms_test, the_question_shows_some_warnings_and_counts_the_rest) {
    const ClassDescription description{"Point", "", {}, {}};
    const std::vector<Problem> warnings(3, Problem{"class", "bad", "not-identifier"});
    const std::string question = BuildWarningsQuestion(warnings, description, 2);
    EXPECT_EQ(question, "The class has 3 warnings:\n\n[not-identifier] class Point: bad\n"
                        "[not-identifier] class Point: bad\n... and 1 more\n\nWrite the file anyway?");
}

}  // namespace
}  // namespace quorvex
