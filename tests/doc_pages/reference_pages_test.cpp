/*
 * Tests the HTML reference built from documented classes: the summary sentence, the page file
 * names, and the content of the index and class pages. ReferencePages returns the index first, the
 * style sheet second and then one page for each class in input order, so the page of class i is at
 * i + 2; the tests rely on this when they index the result. Classes come from literals, from
 * fixture files, or from JSON that is generated into a class file and read back. Content is
 * checked by searching for fragments of markup, which ties these tests to its exact spelling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "doc_pages/class_doc_reader.hpp"
#include "description/description.hpp"
#include "doc_pages/reference_pages.hpp"
#include "generate/generate_class.hpp"
#include "support/test_text.hpp"

namespace quorvex::doc_pages {
namespace {

// A sentence ends at a full stop followed by white space, so the one in 1.2 does not count, and
// neither does one inside a tag, such as in the quoted href. A blank line ends the summary too.
// The cut adds no closing tag, so the link in the fifth row is left open.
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

// Names must differ even when case is ignored, as some file systems do not tell case apart. So
// point becomes point-2, and the second Point becomes Point-3 because Point-2 would clash with it.
// A class called index gives way to the index page, and the question mark, 0x3F, is written as
// -3F.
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

TEST(reference_pages_test, a_long_class_name_gives_a_page_name_a_file_system_takes) {
    // 120 characters of Windows-1252 that each take "-XX" in a page name.
    const std::string accented(120, '\xE9');
    std::vector<DocumentedClass> classes;
    // A and B differ just after the long common part, so cutting alone would make their names
    // equal; the repeated name and the 300 plain letters test duplicates and length without
    // escapes.
    for (const std::string& name : {accented + "A", accented + "B", accented + "A", std::string(300, 'a')})
        classes.push_back({"x.asm", {.name = name}});
    const std::vector<Page> pages = ReferencePages(classes);
    // Two fixed pages and four classes; the indexes used below depend on it.
    ASSERT_EQ(pages.size(), 6u);
    std::set<std::string> lowered;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.fileName);
        EXPECT_LE(page.fileName.size(), 255u);
        EXPECT_TRUE(page.fileName.ends_with(".html") || page.fileName == "style.css");
        std::string name = page.fileName;
        // The parameter is unsigned char because tolower is undefined for negative values other
        // than EOF.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // insert reports false for a name already present, so this fails when two names differ
        // just in case.
        EXPECT_TRUE(lowered.insert(name).second);
        if (page.fileName != "index.html" && page.fileName != "style.css") {
            // The index must link to the shortened name, not to one derived from the class name a
            // second time.
            EXPECT_NE(pages[0].content.find("href=\"" + page.fileName + "\""), std::string::npos);
        }
    }
    EXPECT_TRUE(pages[2].fileName.starts_with("-E9-E9")) << pages[2].fileName;
    // The readable start of the name is kept: 200 letters, then a hyphen and whatever tells it
    // apart.
    EXPECT_TRUE(pages[5].fileName.starts_with(std::string(200, 'a') + "-")) << pages[5].fileName;
}

// Circle inherits from Shape. With both classes given, the inherited members link to Shape's page;
// with Circle alone, the parent is still named but without a link, and the inherited list says
// that there is none.
TEST(reference_pages_test, a_childs_page_lists_what_it_inherits_and_marks_its_overrides) {
    // The fixture must be readable as a class file, since the result is dereferenced without a
    // check.
    const auto read = [](const std::string& path) {
        return *ReadClassDoc(testing::ReadBytes(std::string(QUORVEX_FIXTURES) + "/" + path)).doc;
    };
    const DocumentedClass circle{"Circle.asm", read("circle.asm")};
    const DocumentedClass shape{"Shape.asm", read("../cli/inputs/ancestors/Shape.asm")};
    const std::vector<DocumentedClass> both = {shape, circle};
    // Shape comes first in the input, so its page is at 2 and Circle's at 3.
    const std::string page = ReferencePages(both)[3].content;
    for (const std::string row :
         {"<tr><td><code>Area</code></td><td>method (overridden here)</td><td><a href=\"Shape.html\"><code>Shape</code></a>",
          "<tr><td><code>getId</code></td><td>method</td><td><a href=\"Shape.html\">",
          "<tr><td><code>Id</code></td><td>variable</td><td><a href=\"Shape.html\">",
          "<p class=\"overrides\">Overrides <code>Draw</code> of <a href=\"Shape.html\"><code>Shape</code></a></p>"})
        EXPECT_NE(page.find(row), std::string::npos) << row << "\n" << page;
    // A destructor is not listed among the inherited methods.
    EXPECT_EQ(page.find("<code>destructor</code></td><td>method"), std::string::npos);

    // Without Shape in the input, Circle is the first class and its page moves to 2.
    const std::vector<DocumentedClass> alone = {circle};
    const std::string without = ReferencePages(alone)[2].content;
    EXPECT_NE(without.find("<h3>Inherited</h3>\n<p>none in this reference</p>"), std::string::npos);
    EXPECT_NE(without.find("Overrides <code>Draw</code> of <code>Shape</code>"), std::string::npos);
}

// An abstract class, by its flag or by a method of its own, is marked in
// the index and on its page, and so is an abstract method's procedure; a
// class that is neither is not.
TEST(reference_pages_test, marks_abstract_classes_and_methods) {
    // Takes the whole way from JSON through a generated class file to the parsed documentation, so
    // the abstract marks must survive being written as text. The JSON has to load, because the
    // description is dereferenced right after the check.
    const auto page = [](const std::string& json) {
        const LoadedDescription loaded = LoadDescription(json);
        EXPECT_TRUE(loaded.description) << loaded.error.message;
        NullTrace none;
        return DocumentedClass{"x.asm", *ReadClassDoc(GenerateClassFile(*loaded.description, none)).doc};
    };
    // Shape is abstract through its method Draw, Base through its own flag, and Plain not at all.
    const std::vector<DocumentedClass> classes = {
        page(R"({"class": "Shape", "methods": [{"name": "Area"}, {"name": "Draw", "abstract": true}]})"),
        page(R"({"class": "Base", "abstract": true, "methods": [{"name": "Run"}]})"),
        page(R"({"class": "Plain", "methods": [{"name": "Run"}]})")};
    const std::vector<Page> pages = ReferencePages(classes);
    const std::string mark = " <span class=\"abstract\">abstract</span>";
    EXPECT_NE(pages[0].content.find("<code>Shape</code></a>" + mark), std::string::npos) << pages[0].content;
    EXPECT_NE(pages[0].content.find("<code>Base</code></a>" + mark), std::string::npos);
    EXPECT_EQ(pages[0].content.find("<code>Plain</code></a>" + mark), std::string::npos);
    EXPECT_NE(pages[2].content.find("<h1>Class <code>Shape</code>" + mark + "</h1>"), std::string::npos) << pages[2].content;
    // The first and the last match are the same, so at most one method of Shape is marked; the
    // next check shows that it is Draw and not Area.
    EXPECT_EQ(pages[2].content.find("<p class=\"abstract\">"), pages[2].content.rfind("<p class=\"abstract\">"));
    EXPECT_NE(pages[2].content.find("<code>Draw</code> ()</h3>\n<p class=\"abstract\">"), std::string::npos);
    EXPECT_NE(pages[3].content.find("<h1>Class <code>Base</code>" + mark + "</h1>"), std::string::npos);
    EXPECT_EQ(pages[4].content.find("abstract"), std::string::npos);
}

// A control character, which an XML parser refuses, can reach a class name
// only through a file edited by hand; the diagrams show it as U+FFFD.
TEST(reference_pages_test, the_diagrams_hold_no_control_character) {
    // The second class has the first as its parent, so the name holding 0x01 is expected in the
    // diagram on both class pages as well as on the index.
    const std::vector<DocumentedClass> classes = {{"x.asm", {.name = "Po\x01int"}},
                                                  {"y.asm", {.name = "Ci\x1Frcle", .parent = "Po\x01int"}}};
    const std::vector<Page> pages = ReferencePages(classes);
    // Page 1 is the style sheet, which has no diagram.
    for (const std::size_t page : {0u, 2u, 3u}) {
        const std::string& content = pages[page].content;
        const std::size_t start = content.find("<svg ");
        ASSERT_NE(start, std::string::npos) << pages[page].fileName;
        const std::string svg = content.substr(start, content.find("</svg>") - start);
        // Line feeds are allowed. The test for c >= 0 keeps bytes of UTF-8 sequences out of the
        // count where char is signed, as they are negative there.
        EXPECT_EQ(std::count_if(svg.begin(), svg.end(), [](char c) { return c != '\n' && c >= 0 && c < 0x20; }), 0)
            << pages[page].fileName;
        EXPECT_NE(svg.find("Po\xEF\xBF\xBDint"), std::string::npos) << svg;
    }
}

}  // namespace
// The diagram names what a class below is left to fill as the command
// line's warning does: the nearest definition counts, the destructor never,
// the parent's first.
TEST(reference_pages_test, diagram_names_the_abstract_methods_a_class_leaves) {
    // Makes a procedure with an empty parameter list, so the classes below differ just in titles
    // and abstract flags.
    const auto procedure = [](const char* title, bool abstract) {
        MethodDoc made{.title = title, .list = ""};
        made.abstract = abstract;
        return made;
    };
    // A chain in which C inherits from B and B from A. For C, Draw is settled by B, Spin is left
    // open by B, Area is left open by A, and A's abstract destructor is not counted. That leaves
    // two, with B's Spin before A's Area.
    std::vector<DocumentedClass> classes = {
        {"A.asm", {.name = "A", .procedures = {procedure("destructor", true), procedure("Area", true),
                                                procedure("Draw", true)}}},
        {"B.asm", {.name = "B", .parent = "A", .procedures = {procedure("Draw", false), procedure("Spin", true)}}},
        {"C.asm", {.name = "C", .parent = "B", .procedures = {procedure("Run", false)}}},
    };
    const std::string index = ReferencePages(classes)[0].content;
    EXPECT_NE(index.find("<title>C; leaves abstract Spin, Area without an override</title>"), std::string::npos)
        << index;
    EXPECT_NE(index.find(">2 unimplemented</text>"), std::string::npos);
}

}  // namespace quorvex::doc_pages
