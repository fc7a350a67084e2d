/*
 * Runs ReplaceFile on a real temporary folder and checks its result, the bytes on disk and the
 * folder's entries. An empty optional means success, and a failure carries a message. Listing the
 * entries reveals a temporary file left behind, which comparing contents would miss.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/replace_file.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

class replace_file_test : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvex-replace-XXXXXX").string();
        // mkdtemp fills in the six X characters in place, so it needs the writable buffer, and the
        // same string then holds the folder's real name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
        return names;
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path folder_;
};

TEST_F(replace_file_test, writes_a_new_file_and_leaves_nothing_else) {
    EXPECT_EQ(ReplaceFile(folder_ / "Point.asm", "IFNDEF\n"), std::nullopt);
    EXPECT_EQ(Read(folder_ / "Point.asm"), "IFNDEF\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
}

TEST_F(replace_file_test, replaces_an_existing_file_whole) {
    // Longer than the new text, so writing over it without truncating would leave a tail.
    std::ofstream(folder_ / "Point.asm") << "an older and much longer file\n";
    EXPECT_EQ(ReplaceFile(folder_ / "Point.asm", "new\n"), std::nullopt);
    EXPECT_EQ(Read(folder_ / "Point.asm"), "new\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
}

TEST_F(replace_file_test, a_missing_folder_is_reported) {
    const std::optional<std::string> failure = ReplaceFile(folder_ / "missing" / "Point.asm", "x");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("missing"), std::string::npos) << *failure;
    EXPECT_TRUE(Entries().empty());
}

TEST_F(replace_file_test, a_failed_rename_removes_the_temporary_file) {
    fs::create_directory(folder_ / "Point.asm");
    // A file cannot be renamed over a directory, so the failure comes at the last step, when the
    // temporary file already exists and has to be removed.
    fs::create_directory(folder_ / "Point.asm" / "inside");
    const std::optional<std::string> failure = ReplaceFile(folder_ / "Point.asm", "x");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("cannot replace"), std::string::npos) << *failure;
    EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
}

}  // namespace
}  // namespace quorvex::cli
