/*
 * Checks how a description is cut to its summary sentence and how class names are turned into
 * distinct page file names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "docs/reference_pages.hpp"

namespace quorvex::docs {
namespace {

// A full stop counts as the end just when white space follows and it lies outside a tag; a blank
// line ends the summary as well.
TEST(reference_pages_test, summary_is_the_first_sentence) {
    const struct {
        const char* description;
        const char* summary;
    } cases[] = {
        {"A point. It moves.", "A point."},
        {"A point.\nIt moves.", "A point."},
        {"Version 1.2 of the point, no end", "Version 1.2 of the point, no end"},
        {"First paragraph\n\nsecond one.", "First paragraph"},
        {"See <a href=\"a. b.html\">this. page</a>. Then", "See <a href=\"a. b.html\">this."},
        {"Unclosed <b", "Unclosed <b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(Summary(c.description), c.summary);
    }
}

// The index and style sheet come first, then the classes in input order. Names are kept distinct
// without regard to case, so the second Point skips Point-2, which point-2 already occupies, and
// gets Point-3.
TEST(reference_pages_test, every_class_gets_a_page_of_its_own) {
    std::vector<DocumentedClass> classes;
    for (const char* name : {"Point", "point", "index", "A?b", "Point"}) classes.push_back({"x.asm", {.name = name}});
    const std::vector<Page> pages = ReferencePages(classes);
    std::vector<std::string> names;
    for (const Page& page : pages) names.push_back(page.fileName);
    const std::vector<std::string> expected = {"index.html", "style.css",     "Point.html",
                                               "point-2.html", "index-2.html", "A-3Fb.html", "Point-3.html"};
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace quorvex::docs
