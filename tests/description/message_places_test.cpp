/*
 * Checks that a problem found in a JSON class description names the line and column of the token
 * it is about, and that the message codes agree with the command-line guide. A table text goes
 * through WithoutMarker, which turns the "@" into an expected place, then through
 * ProblemsWithCode, which loads it, runs the checks and places the warnings; the test compares the
 * first problem left. Texts with a byte-order mark or a CR state their place as numbers instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "checks/class_checks.hpp"
#include "checks/run_classes.hpp"
#include "checks/warning_codes.hpp"
#include "description/description.hpp"

namespace quorvex {
namespace {

// A description with "@" just before the token a message is about.
struct PlaceCase {
    std::string json;
    // The code of the expected problem; problems with other codes in the same text do not count.
    std::string code;
};

// A table text as the loader gets it, with the line and column, both from 1, where the marker
// stood.
struct Marked {
    std::string text;
    TextPlace place;
};

// Cuts out the first "@" and derives its place from the text before it. In the first table case
// the marker is at index 17 and the line feed at 14, so the line is 2 and the column 17 - 15 + 1 =
// 3. A later "@" stays, as in the name "@Version". The text must have a marker: without one, at +
// 1 wraps to 0 and the text comes back doubled.
Marked WithoutMarker(const std::string& json) {
    const std::size_t at = json.find('@');
    const std::string head = json.substr(0, at);
    const std::size_t lineStart = head.rfind('\n');
    const auto line = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n') + 1);
    return {head + json.substr(at + 1), {line, at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1}};
}

// The problems of the description with the code: the load's error, or the
// warnings of the load and the checks, in a run beside a second class Point.
std::vector<Problem> ProblemsWithCode(const std::string& text, const std::string& code) {
    LoadedDescription loaded = LoadDescription(text);
    std::vector<Problem> found;
    if (!loaded.description) {
        // A failed load gives one error, taken as it comes: PlaceProblem is not called for it
        // here, so the load must have set its place.
        found.push_back(loaded.error);
    } else {
        found = loaded.warnings;
        for (Problem& warning : checks::CheckClass(*loaded.description, {}, loaded.warnings))
            found.push_back(warning);
        // The described class is entry 0, the one asked about; the "same-class" case names it
        // Point to clash with the other entry.
        const std::vector<checks::ClassInRun> run = {{"a.json", loaded.description->className, {}}, {"b.json", "Point", {}}};
        for (Problem& warning : checks::SameClassInRun(run, 0)) found.push_back(warning);
        // Placing waits until the load's warnings and those of both checks are gathered, so that
        // one loop reaches them all.
        for (Problem& warning : found) PlaceProblem(warning, loaded.places);
    }
    // A text may break more than one rule, so only the code under test is kept; an empty result
    // means it was not reported.
    std::erase_if(found, [&](const Problem& problem) { return problem.code != code; });
    return found;
}

// One plain method for texts whose problem lies elsewhere, since an empty method list is a problem
// itself ("no-methods"). It must stay above kPlaceCases: both are built at start-up in the order
// they stand, and the table reads it.
const std::string kMethod = R"("methods": [{"name": "M"}])";

// The marker stands before the key for an unknown key, before the second of two equal keys, before
// the value for a wrong type, and before the object that lacks a field. A text with a NUL needs
// its length given, as a literal would end there: 16 counts the marker, the NUL and the closing
// brace.
const PlaceCase kPlaceCases[] = {
    {"{\"class\": \"P\",\n  @}", "invalid-json"},
    {std::string("{\"class\": \"P\"@\0}", 16), "invalid-json"},
    {"@[1]", "invalid-json"},
    {"{\"class\": @1e999, " + kMethod + "}", "invalid-json"},
    {"{\"class\": \"P\", " + kMethod + ",\n @\"class\": \"Q\"}", "key-twice"},
    {R"({"class": "P", "methods": [{"name": "M", "doc": {"returns": "x", @"returns": "y"}}]})", "key-twice"},
    {"{\"class\": \"P\", " + kMethod + ", @\"colour\": 1}", "unknown-key"},
    {"{\"class\": \"P\", " + kMethod + ",\n  @\"colour\":   \"red\"}", "unknown-key"},
    {"{\"class\": \"P\", " + kMethod + ", @\"colour\": {\"red\": [1]}}", "unknown-key"},
    {R"({"class": "P", "methods": [{"name": "M", @"descripton": "x"}]})", "unknown-key"},
    {R"({"class": "P", "methods": [{"name": "M", "doc": {@"return": "x"}}]})", "unknown-key"},
    {R"({"class": "P", "methods": [{"name": "M", "doc": {"returns": "x", @"colour": {"red": 1}}}]})", "unknown-key"},
    {R"({"class": "P", "methods": [{"name": "M", "doc": {@")" + std::string(50, 'k') + R"(": 1}}]})", "unknown-key"},
    {"{\"class\": @1, " + kMethod + "}", "wrong-type"},
    {R"({"class": "P", "methods": [{"description": "a\"b\\", "name": "M", @"get": 1}]})", "unknown-key"},
    {R"({"class": "P", "methods": [{"name": "M"}], "variables": [{"name": "X", "type": "BYTE", "value": "0", @"gte": true}]})", "unknown-key"},
    {R"({"class": "P", "methods": @{}})", "wrong-type"},
    {R"({"class": "P", "methods": [@"M"]})", "wrong-type"},
    {R"({"class": "P", "methods": [{"name": "M"}], "variables": [{"name": "X", "type": "BYTE", "value": "0", "get": @1}]})", "wrong-type"},
    {"@{" + kMethod + "}", "missing-field"},
    {R"({"class": "P", "methods": [{"name": "M"},
        @{"proto": ", :DWORD"}]})", "missing-field"},
    {R"({"class": "P", "methods": [{"name": "M"}], "variables": [@{"name": "X", "type": "BYTE"}]})", "missing-field"},
    {"{\"class\": @\"\", " + kMethod + "}", "missing-field"},
    {R"({"class": "P", "methods": [{"name": @"M\u0001"}]})", "bad-character"},
    {R"({"class": "P", "methods": [{"name": "M", "description": @"\u70B9"}]})", "bad-character"},
    {R"({"class": "P", "methods": [{"name": "M"}], "variables": [{"name": "X", "type": @"QWORD", "value": "0"}]})", "unknown-type"},
    {"{\"class\": \"P\", " + kMethod + ", \"author\": @\"a\\nb\"}", "doc-text"},
    {R"({"class": "P", "methods": [{"name": "M", "doc": {"returns": @"a..b"}}]})", "doc-text"},
    {R"({"class": "P", "methods": [{"name": "M", "doc": {"params": {"Q": @"x"}}}]})", "doc-param"},
    {R"({"class": "P", "methods": @[]})", "no-methods"},
    {R"(@{"class": "P", "variables": []})", "no-methods"},
    {"{\"class\": @\"con\", " + kMethod + "}", "file-name"},
    {R"({"class": "P", "methods": [{"name": "M"}, {"name": @"Size"}]})", "reserved-word"},
    {"{\"class\": @\"3DPoint\", " + kMethod + "}", "not-identifier"},
    {R"({"class": "P", "methods": [{"name": "Move"}, {"name": @"Move"}]})", "duplicate-member"},
    {"{\"class\": \"Point3D\", \"parent\": @\"Point\", " + kMethod + "}", "shared-prefix"},
    {R"({"class": @"G", "methods": [{"name": "M", "proto": ", :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD"}]})",
     "parameter-name"},
    {R"({"class": "P", "methods": [{"name": "M"}], "variables": [{"name": @"AVeryLongVariableNameOfTwentyNine", "type": "BYTE", "value": "0", "get": true}]})",
     "accessor-field"},
    {R"({"class": "P", "methods": [{"name": "M", "proto": @", :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD"}]})",
     "proto-cut"},
    {R"({"class": "P", "methods": [{"name": "M", "proto": @":DWORD"}]})", "proto-form"},
    {R"({"class": "P", "methods": [{"name": "M", "proto": @", :VARARG"}]})", "proto-vararg"},
    {R"({"class": "P", "methods": [{"name": "M", "proto": @", :FOO"}]})", "proto-type"},
    {R"({"class": "P", "methods": [{"name": "M"}], "variables": [{"name": "X", "type": "BYTE", "value": @"''"}]})",
     "empty-string"},
    {R"({"class": "P", "methods": [{"name": "M"}, {"name": @"SetObject"}]})", "macro-name"},
    {R"({"class": "P", "methods": [{"name": "M"}, {"name": @"@Version"}]})", "predefined-name"},
    {R"({"class": "P", "methods": [{"name": "M"}], "variables": [{"name": "X", "type": "BYTE", "value": @"300"}]})",
     "value-range"},
    {R"({"class": "P", "methods": [{"name": "M", "description": @")" + std::string(130, 'd') + R"("}]})", "text-cut"},
    {"{\"class\": @\"" + std::string(38, 'C') + "\", " + kMethod + "}", "long-class-name"},
    {"{\"class\": @\"Point\", " + kMethod + "}", "same-class"},
};

// A case without a problem ends the whole test, because front() needs one; a wrong place fails
// only its case and the loop goes on.
TEST(message_places_test, each_problem_names_the_place_of_its_token) {
    for (const PlaceCase& c : kPlaceCases) {
        const Marked marked = WithoutMarker(c.json);
        const std::vector<Problem> found = ProblemsWithCode(marked.text, c.code);
        ASSERT_FALSE(found.empty()) << c.code << " in " << marked.text;
        EXPECT_EQ(found.front().place, marked.place)
            << c.code << " in " << marked.text << ": at " << found.front().place.line << ":"
            << found.front().place.column << ", " << found.front().where << ": " << found.front().message;
    }
}

// Lines and columns as an editor counts them: LF, CR LF and a lone CR each
// end a line, and a byte-order mark takes no column of line 1.
TEST(message_places_test, places_count_lines_and_columns_as_editors_do) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string methods = "{" + kMethod + ",";
    const struct {
        std::string label, json, code;
        TextPlace place;
    } cases[] = {
        {"a BOM, a value", bom + "{\"class\": 1, " + kMethod + "}", "wrong-type", {1, 11}},
        {"a BOM, a syntax error", bom + "{\"class\": }", "invalid-json", {1, 11}},
        {"a BOM, a NUL byte", bom + std::string("{\0}", 3), "invalid-json", {1, 2}},
        {"a BOM, a key", bom + "{\"colour\": 1, " + kMethod + "}", "unknown-key", {1, 2}},
        {"a lone CR", methods + "\r \"class\": 1}", "wrong-type", {2, 11}},
        {"CR LF", methods + "\r\n \"class\": 1}", "wrong-type", {2, 11}},
        {"LF", methods + "\n \"class\": 1}", "wrong-type", {2, 11}},
        {"CR, then CR LF", methods + "\r\r\n \"class\": 1}", "wrong-type", {3, 11}},
        {"LF CR", methods + "\n\r \"class\": 1}", "wrong-type", {3, 11}},
        {"a lone CR in a list", "{\"class\": \"P\", \"methods\": [\r{\"name\": 1}]}", "wrong-type", {2, 10}},
        {"a lone CR, a syntax error", "{\"class\": \"P\",\r\r  }", "invalid-json", {3, 3}},
        {"a lone CR, a NUL byte", std::string("{\r\0}", 4), "invalid-json", {2, 1}},
    };
    for (const auto& c : cases) {
        const std::vector<Problem> found = ProblemsWithCode(c.json, c.code);
        ASSERT_FALSE(found.empty()) << c.label;
        EXPECT_EQ(found.front().place, c.place) << c.label << ": at " << found.front().place.line << ":"
                                                << found.front().place.column << ", " << found.front().message;
    }
}

// Read as binary, so the bytes come unchanged. A file that does not open gives an empty text, and
// then the search for each code fails.
std::string CliGuideText() {
    std::ifstream file(QUORVEX_CLI_GUIDE, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A number once given keeps its meaning: none is given twice, and the
// command-line guide's tables show each beside its code.
TEST(message_places_test, each_code_has_a_number_of_its_own_in_the_guide) {
    const std::string guide = CliGuideText();
    // One set for all three tables, so that an error and a warning sharing a number are caught
    // too.
    std::set<std::string> numbers;
    for (const auto& table : {std::span<const MessageCode>(kErrorCodes), std::span<const MessageCode>(checks::kWarningCodes),
                              std::span<const MessageCode>(kReaderWarningCodes)})
        for (const MessageCode& code : table) {
            const std::string number = checks::CodeNumber(code.code);
            EXPECT_TRUE(numbers.insert(number).second) << number << " is given twice";
            // The row must match to the blank, so padding a column of the guide's table breaks the
            // search.
            EXPECT_NE(guide.find("| `" + std::string(code.code) + "` | " + number + " |"), std::string::npos)
                << code.code << " " << number;
        }
}

}  // namespace
}  // namespace quorvex
