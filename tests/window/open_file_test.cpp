#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/generate_class.hpp"
#include "support/fakes.hpp"
#include "window/open_file.hpp"
#include "window/window_terms.hpp"

namespace quorvex {
namespace {

using testing::ReadFixture;

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

TEST(opened_file_test, reads_class_files_and_descriptions_with_their_own_readers) {
    const OpenedFile asmFile = ReadOpenedFile("Point.asm", ReadFixture("point_filled.asm"));
    ASSERT_TRUE(asmFile.description);
    EXPECT_TRUE(asmFile.classFile);
    EXPECT_EQ(Generate(*asmFile.description), ReadFixture("point.asm"));
    EXPECT_TRUE(asmFile.disagreements.empty());

    std::string typedefEdited = ReadFixture("point.asm");
    typedefEdited.replace(typedefEdited.find(":DWORD, :DWORD, :DWORD\n"), 22, ":DWORD, :DWORD, :DWORD, :SDWORD");
    const OpenedFile disagreeing = ReadOpenedFile("Point.asm", typedefEdited);
    ASSERT_TRUE(disagreeing.description);
    EXPECT_EQ(disagreeing.description->methods.at(0).proto, ", :DWORD, :DWORD, :SDWORD");
    EXPECT_EQ(disagreeing.disagreements,
              std::vector<std::string>{"method Move: its TYPEDEF (line 33) takes (:DWORD, :DWORD, :SDWORD), its "
                                       "procedure (line 159) (:DWORD, :DWORD)"});

    const OpenedFile json = ReadOpenedFile("point.JSON", ReadFixture("../../examples/point.json"));
    ASSERT_TRUE(json.description);
    EXPECT_FALSE(json.classFile);

    const OpenedFile cut =
        ReadOpenedFile("c.json", R"({"class": "C", "methods": [{"name": ")" + std::string(40, 'm') + R"("}]})");
    ASSERT_TRUE(cut.description);
    EXPECT_EQ(cut.warnings.size(), 1u);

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
    std::string text;
    for (int i = 0; i < 130; ++i) text += "\xC3\xA9";
    const OpenedFile cut =
        ReadOpenedFile("c.json", R"({"class": "C", "methods": [{"name": "M", "description": ")" + text + R"("}]})");
    ASSERT_TRUE(cut.description);
    ASSERT_EQ(cut.warnings.size(), 1u);
    EXPECT_EQ(WarningInWindowTerms(cut.warnings[0], *cut.description),
              "[text-cut] method M: longer than 127 characters, cut to \"" + std::string(40, '\xE9') + "\x85\"");
}

}  // namespace
}  // namespace quorvex
