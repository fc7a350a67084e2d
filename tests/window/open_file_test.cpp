/*
 * Turns the bytes of a file into an opened class and checks what the window can say about it.
 * ReadOpenedFile picks a reader by the kind of file and gives a description, with warnings or
 * disagreements, or else an error. Its result then goes to AncestorMismatches, which compares a
 * class file with the ancestors found in the given folders, or to RefusalText, which words the
 * error. The ancestor test writes Shape.asm into a folder of its own before each comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generate/generate_class.hpp"
#include "support/fakes.hpp"
#include "support/target_folder.hpp"
#include "window/open_file.hpp"
#include "window/window_terms.hpp"

namespace quorvex {
namespace {

using testing::ReadFixture;

// GenerateClassFile needs a trace to write to, but the tests compare the returned text alone.
std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

TEST(opened_file_test, reads_class_files_and_descriptions_with_their_own_readers) {
    const OpenedFile asmFile = ReadOpenedFile("Point.asm", ReadFixture("point_filled.asm"));
    ASSERT_TRUE(asmFile.description);
    EXPECT_TRUE(asmFile.classFile);
    // Both fixtures describe the same class: what point_filled.asm has beyond point.asm does not
    // enter the description, so generating from it gives point.asm byte for byte.
    EXPECT_EQ(Generate(*asmFile.description), ReadFixture("point.asm"));
    EXPECT_TRUE(asmFile.disagreements.empty());

    std::string typedefEdited = ReadFixture("point.asm");
    // The text searched for has 23 characters and 22 are replaced, so the line break stays. The
    // break in the search also makes sure that the list ends after its third :DWORD. The list gets
    // a fourth type, while the PROC line keeps its two parameters.
    typedefEdited.replace(typedefEdited.find(":DWORD, :DWORD, :DWORD\n"), 22, ":DWORD, :DWORD, :DWORD, :SDWORD");
    const OpenedFile disagreeing = ReadOpenedFile("Point.asm", typedefEdited);
    ASSERT_TRUE(disagreeing.description);
    // The TYPEDEF wins over the procedure. Its first :DWORD is not part of the method's own list,
    // so four types there give three here.
    EXPECT_EQ(disagreeing.description->methods.at(0).proto, ", :DWORD, :DWORD, :SDWORD");
    EXPECT_EQ(disagreeing.disagreements,
              std::vector<std::string>{"method Move: its TYPEDEF (line 33) takes (:DWORD, :DWORD, :SDWORD), its "
                                       "procedure (line 159) (:DWORD, :DWORD)"});

    // The ending is recognised in capitals too.
    const OpenedFile json = ReadOpenedFile("point.JSON", ReadFixture("../../examples/point.json"));
    ASSERT_TRUE(json.description);
    EXPECT_FALSE(json.classFile);

    // A name of 40 characters is too long but no reason to refuse the file: it is cut, with one
    // warning.
    const OpenedFile cut =
        ReadOpenedFile("c.json", R"({"class": "C", "methods": [{"name": ")" + std::string(40, 'm') + R"("}]})");
    ASSERT_TRUE(cut.description);
    EXPECT_EQ(cut.warnings.size(), 1u);

    // The error is a part of the message, enough to show which check refused the file.
    const struct {
        std::string name, bytes, error;
    } refused[] = {
        {"notes.asm", "hello\n", "line 1: "},
        {"empty.asm", "", "the file is empty"},
        {"broken.json", "{\"class\": ", "line 1"},
        {"empty.json", "{}", "class"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const OpenedFile opened = ReadOpenedFile(c.name, c.bytes);
        EXPECT_FALSE(opened.description);
        EXPECT_NE(opened.error.find(c.error), std::string::npos) << opened.error;
    }
}

// The window shows a cut text's quote in its own code page: 40 characters and "…".
TEST(opened_file_test, a_cut_text_is_quoted_in_the_window_code_page) {
    // Each é takes two bytes in UTF-8, so the text has 260 bytes but 130 characters, three over
    // the limit of 127. In the expected line \xE9 is é and \x85 is the ellipsis in Windows-1252.
    std::string text;
    for (int i = 0; i < 130; ++i) text += "\xC3\xA9";
    const OpenedFile cut =
        ReadOpenedFile("c.json", R"({"class": "C", "methods": [{"name": "M", "description": ")" + text + R"("}]})");
    ASSERT_TRUE(cut.description);
    ASSERT_EQ(cut.warnings.size(), 1u);
    EXPECT_EQ(WarningInWindowTerms(cut.warnings[0], *cut.description),
              "[text-cut] method M: longer than 127 characters, cut to \"" + std::string(40, '\xE9') + "\x85\"");
}

using OpenedAncestorsTest = testing::TargetFolderTest;

// Circle beside Shape, whose Draw took a parameter after circle_old_parent.asm
// was written; then beside a Shape whose Draw is gone.
TEST_F(OpenedAncestorsTest, a_class_file_that_no_longer_matches_its_ancestors_says_how) {
    const std::string shape = ReadFixture("../cli/inputs/ancestors/Shape.asm");
    std::string withoutDraw = shape;
    // The search goes on from the place just replaced. It ends because "Fill" contains no "Draw".
    for (std::size_t at = withoutDraw.find("Draw"); at != std::string::npos; at = withoutDraw.find("Draw", at))
        withoutDraw.replace(at, 4, "Fill");
    // An empty shapeFile means that no Shape.asm is there. A parent that is not found gives no
    // mismatch, as there is nothing to compare with.
    const struct {
        std::string name, classFile, shapeFile;
        std::vector<std::string> mismatches;
    } cases[] = {
        {"an override's list changed", ReadFixture("../cli/inputs/circle_old_parent.asm"), shape,
         {"Draw: the file's override has the PROTO list \"\", the ancestor's is \", :DWORD\""}},
        {"matching", ReadFixture("circle.asm"), shape, {}},
        {"the parent's file not there", ReadFixture("../cli/inputs/circle_old_parent.asm"), "", {}},
        {"no parent", ReadFixture("point.asm"), shape, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the file of the case before, which the case without a parent file would
        // otherwise find.
        std::filesystem::remove(folder_ / "Shape.asm");
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before AncestorMismatches reads them.
        if (!c.shapeFile.empty()) std::ofstream(folder_ / "Shape.asm", std::ios::binary) << c.shapeFile;
        const OpenedFile opened = ReadOpenedFile("Circle.asm", c.classFile);
        const std::filesystem::path folders[] = {folder_};
        EXPECT_EQ(AncestorMismatches(opened, c.classFile, folders), c.mismatches);
    }
    std::ofstream(folder_ / "Shape.asm", std::ios::binary) << withoutDraw;
    const std::string circle = ReadFixture("circle.asm");
    const std::filesystem::path folders[] = {folder_};
    const std::vector<std::string> gone = AncestorMismatches(ReadOpenedFile("Circle.asm", circle), circle, folders);
    // When an override has no method above it, that one message stands in place of a comparison of
    // lists.
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_TRUE(gone[0].starts_with("method Draw: no ancestor has a method \"Draw\" to override")) << gone[0];
    EXPECT_EQ(AncestorMismatchesText("C:\\f\\Circle.asm", gone),
              "C:\\f\\Circle.asm no longer matches its ancestors:\n\n" + gone[0] +
                  "\n\nBUILD writes it anew to match them, keeping your hand edits.");
}

// The first words differ for a class file and a JSON description, and the file is named just as
// the caller gave it, with or without its folder.
TEST(opened_file_test, a_refused_class_file_is_not_one_that_quorvex_wrote) {
    const OpenedFile notes = ReadOpenedFile("notes.asm", "hello\n");
    EXPECT_EQ(RefusalText("C:\\notes.asm", notes),
              "C:\\notes.asm is not a class file:\n\nline 1: expected the include guard \"IFNDEF _<class name>_\": "
              "not a class file that Quorvex wrote");
    EXPECT_TRUE(RefusalText("a.json", ReadOpenedFile("a.json", "{}")).starts_with("a.json is not a valid class description:"));
}

}  // namespace
}  // namespace quorvex
