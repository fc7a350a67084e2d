#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "description/description.hpp"
#include "files/matching_output.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"

namespace quorvex::files {
namespace {

// A file matches the class file only when it has its bytes, whatever the
// size of the parts it is read in: one byte, fewer than a line, more than
// the whole file.
TEST(matching_output_test, a_file_matches_only_with_the_bytes_of_the_class_file) {
    const LoadedDescription loaded = LoadDescription(quorvex::testing::ReadFixture("point_imported.json"));
    ASSERT_TRUE(loaded.description) << loaded.error.message;
    NullTrace trace;
    const std::string whole = GenerateClassFile(*loaded.description, trace);
    std::string changed = whole;
    changed[whole.size() / 2] ^= 1;
    const struct {
        std::string label, bytes;
        bool matches;
    } cases[] = {
        {"the same bytes", whole, true},
        {"a byte more", whole + "\n", false},
        {"a byte less", whole.substr(0, whole.size() - 1), false},
        {"a byte changed", changed, false},
        {"empty", "", false},
    };
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "matching_output_test.asm";
    for (const auto& c : cases)
        for (const std::size_t part : {std::size_t{1}, std::size_t{7}, whole.size() + 1}) {
            SCOPED_TRACE(c.label + ", parts of " + std::to_string(part));
            std::ofstream(path, std::ios::binary) << c.bytes;
            FileReader file(path);
            ASSERT_TRUE(file.Opened());
            MatchingOutput matching(file, part);
            EXPECT_EQ(matching.Matched(GenerateClassFile(*loaded.description, trace, matching)), c.matches);
        }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace quorvex::files
