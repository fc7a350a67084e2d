/*
 * Checks the words in which the window shows warnings, refusals and overridable methods. A Problem
 * carries the place it is about, a message that may name further fields, and a code.
 * WarningInWindowTerms joins them into one line, using the description to turn indexes into the
 * names that the lists show, and BuildWarningsQuestion puts several such lines into one question.
 * The description must be the one the problem was made for, since a subject holds an index and not
 * a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/class_checks.hpp"
#include "window/window_terms.hpp"

namespace quorvex {
namespace {

// A warning whose message names fields between its texts: the lead, then
// each field and the text after it.
Problem Naming(Subject subject, std::string code, std::string lead,
               const std::vector<std::pair<Subject, std::string>>& fieldsAndTexts) {
    // ProblemAbout takes the message before the code, unlike the parameters of this function.
    Problem warning = ProblemAbout(std::move(subject), std::move(lead), code);
    // AppendField works on the message as it stands, so field and text have to be added in turn.
    // The lead "Move" is also, then method 0 with " and ", then variable 0 with ".", reads in the
    // end as: is also method Move and variable X.
    for (const auto& [field, text] : fieldsAndTexts) {
        AppendField(warning, field);
        warning.message += text;
    }
    return warning;
}

TEST(window_terms_test, warnings_name_the_symbol_as_the_window_shows_it) {
    // Indexes count from 0, so Method(1, ...) is Size. The variable's name has a space in it and
    // must be shown unchanged.
    ClassDescription description{"Point", "Shape", {{"Move", "", ""}, {"Size", "", ""}}, {{"my var", TypeCode::Dword, "0"}}};
    // The part of the entry, such as proto or value, is dropped from the symbol. An index past the
    // list has no name to show and stays as methods[9].name. A place given as plain text is kept,
    // and an empty one gives an empty symbol.
    const struct {
        Problem warning;
        std::string symbol;
    } cases[] = {
        {ProblemAbout(Subject::Method(1, "name"), "m", ""), "method Size"},
        {ProblemAbout(Subject::Method(0, "proto"), "m", ""), "method Move"},
        {ProblemAbout(Subject::Variable(0, "value"), "m", ""), "variable my var"},
        {ProblemAbout(Subject::Top("class"), "m", ""), "class Point"},
        {ProblemAbout(Subject::Top("parent"), "m", ""), "parent Shape"},
        {Problem{"", "m"}, ""},
        {ProblemAbout(Subject::Method(9, "name"), "m", ""), "methods[9].name"},
        {Problem{"Circ_Fill_Funct", "m"}, "Circ_Fill_Funct"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning.where);
        EXPECT_EQ(SymbolInWindowTerms(c.warning, description), c.symbol);
    }
    // The whole line: the code in brackets, the symbol, then the message.
    EXPECT_EQ(WarningInWindowTerms(ProblemAbout(Subject::Method(1, "name"), "the text", "reserved-word"), description),
              "[reserved-word] method Size: the text");
}

TEST(window_terms_test, messages_name_entries_as_the_lists_do_in_the_window_code_page) {
    // The literal is split before the e because a hex escape takes as many hex digits as follow,
    // and "\xDFe" would be one escape. The description holds its texts in the window's code page,
    // with one byte for each of ö and ß.
    const ClassDescription description{"Gr\xF6\xDF" "e", "", {{"Move", "", ""}, {"getX", "", ""}},
                                       {{"X", TypeCode::Dword, "0", true}}};
    // In the last case the message arrives in UTF-8, where ö is the two bytes C3 B6, and must come
    // out as the single byte F6. The name taken from the description is in the code page already
    // and must not be converted again. An index past the list stays a path inside the message too.
    const struct {
        Problem warning;
        std::string line;
    } cases[] = {
        {Naming(Subject::Method(1, "name"), "duplicate-member", "the get accessor \"getX\" is also ",
                {{Subject::Method(1, "name"), "; rename"}}),
         "[duplicate-member] method getX: the get accessor \"getX\" is also method getX; rename"},
        {Naming(Subject::Method(0, "name"), "duplicate-member", "\"Move\" is also ",
                {{Subject::Method(0, "name"), " and "}, {Subject::Variable(0, "name"), "."}}),
         "[duplicate-member] method Move: \"Move\" is also method Move and variable X."},
        {Naming(Subject::Method(7, "name"), "x", "past the list: ", {{Subject::Method(7, "name"), ""}}),
         "[x] methods[7].name: past the list: methods[7].name"},
        {ProblemAbout(Subject::Top("class"), "\"Gr\xC3\xB6\xC3\x9F" "e\" has character 3 ('\xC3\xB6')", "not-identifier"),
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
    // The advice to write a JSON key becomes the menu command that does the same. The rest of the
    // message, with the quoted method names and the ancestor's file, has to stay as it is. In the
    // third case the place is a procedure and no entry, so it is shown unchanged.
    const struct {
        Problem warning;
        std::string line;
    } cases[] = {
        {ProblemAbout(Subject::Method(0, "name"),
                      "the method \"Draw\" is already a method of the ancestor Shape (Shape.asm): the structure would "
                      "hold two members \"Draw\"; add \"override\": true to override Shape's method, or rename it",
                      "parent-member"),
         "[parent-member] method Draw: the method \"Draw\" is already a method of the ancestor Shape (Shape.asm): the "
         "structure would hold two members \"Draw\"; delete it, then choose it in Edit > Override Method to override "
         "Shape's method, or rename it"},
        {ProblemAbout(Subject::Top("class"),
                      "Circle is not abstract, but leaves the abstract method \"Draw\" of Shape (Shape.asm) without an "
                      "override: override it with \"override\": true, or give the class \"abstract\": true",
                      "abstract-unimplemented"),
         "[abstract-unimplemented] class Circle: Circle is not abstract, but leaves the abstract method \"Draw\" of Shape "
         "(Shape.asm) without an override: choose it in Edit > Override Method to override it, or check Edit > "
         "Abstract Class"},
        {{"Circ_Fill_Funct", "its method is no longer in the description, but the procedure was edited by hand",
          "kept-procedure"},
         "[kept-procedure] Circ_Fill_Funct: its method is no longer in the class, but the procedure was edited by hand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(WarningInWindowTerms(c.warning, description), c.line);
    }
    // A bare text, without a subject or a description, gets the same change of words.
    EXPECT_EQ(InWindowWords("line 1: expected X: not a class file of quorvex"),
              "line 1: expected X: not a class file that Quorvex wrote");
}

TEST(window_terms_test, an_ancestors_method_shows_its_list_as_the_documentation_does) {
    // The stored list begins with a comma, which is dropped inside the brackets. An empty list
    // still shows its brackets, so that it reads as a method without parameters.
    EXPECT_EQ(OverridableEntryText({"Draw", ", :DWORD, :WORD", "Shape"}), "Draw (:DWORD, :WORD)  from Shape");
    EXPECT_EQ(OverridableEntryText({"Area", "", "Shape"}), "Area ()  from Shape");
    // The fourth value marks the method as abstract; left out, as above, it counts as false.
    EXPECT_EQ(OverridableEntryText({"Area", "", "Shape", true}), "Area ()  from Shape  (abstract)");
}

TEST(window_terms_test, the_question_shows_some_warnings_and_counts_the_rest) {
    const ClassDescription description{"Point", "", {}, {}};
    // Three equal warnings, to show that repeated lines are neither merged nor left out of the
    // count.
    const std::vector<Problem> warnings(3, ProblemAbout(Subject::Top("class"), "bad", "not-identifier"));
    // With a limit of 2 the heading still counts 3, two lines are shown, and 3 - 2 = 1 is left for
    // the last line.
    const std::string question = BuildWarningsQuestion(warnings, description, 2);
    EXPECT_EQ(question, "The class has 3 warnings:\n\n[not-identifier] class Point: bad\n"
                        "[not-identifier] class Point: bad\n... and 1 more\n\nWrite the file anyway?");
}

// The window names the fields that a check names, as the lists do, and
// leaves a text of the user's that looks like a field as it is.
TEST(window_terms_test, the_checks_fields_are_named_as_the_lists_do) {
    // The second method is really called methods[0].name. Were fields found by their look in the
    // finished message, that name would turn into "method Move". Its character 8 is the bracket
    // after the seven letters of "methods". The two methods called Move give one warning for the
    // pair, not one each.
    const struct {
        ClassDescription description;
        std::vector<std::string> lines;
    } cases[] = {
        {{"Point", "", {{"Move", "", ""}, {"methods[0].name", "", ""}, {"Move", "", ""}}, {}},
         {"[not-identifier] method methods[0].name: the method name \"methods[0].name\" is not a MASM identifier: "
          "character 8 ('[') cannot stand in a name; rename the method",
          "[duplicate-member] method Move: \"Move\" is also method Move; the structure would hold two members Move, "
          "and the file two Poin_MovePto and two Poin_Move_Funct; rename one of them"}},
        {{"A", "", {{"Move", ", :DWORD", ""}}, {}},
         {"[parameter-name] class A: the class name \"A\" is also parameter 1 of the stub of method Move (\"Move\"), "
          "where \"SetObject edi, A\" then names the parameter, not the class; rename the class"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        // The warnings come from the real checks and not from texts made up here, so a change of
        // wording there shows up in this test.
        for (const Problem& warning : checks::CheckClass(c.description, {}, {}))
            lines.push_back(WarningInWindowTerms(warning, c.description));
        // Comparing the whole list also fails on a further warning or another order.
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
}  // namespace quorvex

