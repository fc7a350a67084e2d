/*
 * Checks ReplaceFile on Windows: names outside ASCII, line ends, and failures that must leave the
 * old file and no temporary one. The fixture makes a folder for each test and removes it
 * afterwards, and the tests compare the result, the bytes and the entries. windows.h defines
 * ReplaceFile as a macro, so it is undefined before the project's header comes in; otherwise the
 * function's name would be rewritten.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <windows.h>
#undef ReplaceFile

#include "files/replace_file.hpp"
#include "support/test_text.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

class replace_file_windows_test : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / (L"quorvex-replace-" + std::to_wstring(std::random_device{}()));
        // create_directory returns false for a folder that exists already, so a clash of random
        // names fails the test.
        ASSERT_TRUE(fs::create_directory(folder_));
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Wide strings keep names such as the one with U+00F6 and U+00DF intact, whatever the code
    // page.
    std::set<std::wstring> Entries(const fs::path& folder) const {
        std::set<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().wstring());
        return names;
    }

    static std::string Read(const fs::path& path) { return quorvex::testing::ReadBytes(path); }

    fs::path folder_;
};

TEST_F(replace_file_windows_test, writes_into_a_folder_with_a_non_ascii_name) {
    const fs::path folder = folder_ / L"\u00DCberpr\u00FCfung";
    fs::create_directory(folder);
    EXPECT_EQ(files::ReplaceFile(folder / L"Gr\u00F6\u00DFe.asm", "IFNDEF\n"), std::nullopt);
    EXPECT_EQ(Read(folder / L"Gr\u00F6\u00DFe.asm"), "IFNDEF\n");
    EXPECT_EQ(Entries(folder), std::set<std::wstring>{L"Gr\u00F6\u00DFe.asm"});
}

TEST_F(replace_file_windows_test, replaces_an_existing_file_whole_and_keeps_line_feeds) {
    std::ofstream(folder_ / "Point.asm", std::ios::binary) << "an older and much longer file\n";
    // Writing in text mode would turn each line feed into a carriage return and a line feed.
    EXPECT_EQ(files::ReplaceFile(folder_ / "Point.asm", "new\nlines\n"), std::nullopt);
    EXPECT_EQ(Read(folder_ / "Point.asm"), "new\nlines\n");
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});
}

TEST_F(replace_file_windows_test, a_missing_folder_is_reported) {
    const std::optional<std::string> failure = files::ReplaceFile(folder_ / "missing" / "Point.asm", "x");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("cannot create a file in"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("missing"), std::string::npos) << *failure;
    EXPECT_TRUE(Entries(folder_).empty());
}

TEST_F(replace_file_windows_test, a_file_held_open_by_another_program_is_left_whole) {
    std::ofstream(folder_ / "Point.asm", std::ios::binary) << "the editor's copy\n";
    // An editor that keeps the file open without letting others delete it.
    const HANDLE held = CreateFileW((folder_ / "Point.asm").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The open handle shares reading but neither writing nor deleting, so the old file cannot be
    // replaced while it is held.
    const std::optional<std::string> failure = files::ReplaceFile(folder_ / "Point.asm", "new\n");
    // Closed before the assertions, since a fatal one returns at once and the open handle would
    // keep TearDown from removing the folder.
    CloseHandle(held);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("cannot replace"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("Point.asm: the file is open in another program"), std::string::npos) << *failure;
    EXPECT_EQ(Read(folder_ / "Point.asm"), "the editor's copy\n");
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});
}

TEST_F(replace_file_windows_test, a_failed_move_removes_the_temporary_file) {
    // A directory of the target's name makes the final move fail after the new content has been
    // written beside it.
    fs::create_directory(folder_ / "Point.asm");
    const std::optional<std::string> failure = files::ReplaceFile(folder_ / "Point.asm", "x");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("cannot replace"), std::string::npos) << *failure;
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});
}

}  // namespace
}  // namespace quorvex::cli
