#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "class_file/line_text.hpp"

namespace quorvex::class_file {
namespace {

// Lines of blanks, tabs, CRs, comment starts and a few letters, so that
// every boundary case of a word turns up often.
rc::Gen<std::string> AwkwardLine() {
    return rc::gen::container<std::string>(rc::gen::element(' ', '\t', '\r', ';', 'a', 'B', '.', '\n'));
}

RC_GTEST_PROP(line_text_test, word_views_are_the_words, ()) {
    const std::string line = *AwkwardLine();
    const std::vector<std::string> words = Words(line);
    const std::vector<std::string_view> views = WordViews(line);
    RC_ASSERT(std::vector<std::string>(views.begin(), views.end()) == words);
}

RC_GTEST_PROP(line_text_test, the_word_reader_gives_the_word_views, ()) {
    const std::string line = *AwkwardLine();
    std::vector<std::string_view> read;
    WordReader reader(line);
    for (std::string_view word = reader.Next(); !word.empty(); word = reader.Next()) read.push_back(word);
    RC_ASSERT(read == WordViews(line));
    RC_ASSERT(FirstWord(line) == (read.empty() ? std::string_view() : read.front()));
}

// The quick test may pass a line that does not collapse to the text, but
// never fails one that does.
RC_GTEST_PROP(line_text_test, may_collapse_to_passes_every_line_that_collapses_to_the_text, ()) {
    const std::string line = *AwkwardLine();
    const std::string other = *AwkwardLine();
    for (const std::string& text : {Collapse(line), Collapse(other), other})
        if (CollapsesTo(line, text)) RC_ASSERT(MayCollapseTo(line, text));
}

RC_GTEST_PROP(line_text_test, collapse_joins_the_runs_between_blanks_with_one_blank, ()) {
    const std::string line = *AwkwardLine();
    std::string joined, word;
    for (const char c : line + ' ') {
        if (c != ' ' && c != '\t' && c != '\r') {
            word += c;
            continue;
        }
        if (!word.empty()) joined += (joined.empty() ? "" : " ") + word;
        word.clear();
    }
    RC_ASSERT(Collapse(line) == joined);
    RC_ASSERT(CollapsesTo(line, joined));
}

}  // namespace
}  // namespace quorvex::class_file
