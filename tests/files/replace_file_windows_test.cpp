/*
 * Checks ReplaceWholeFile on Windows with names outside ASCII, with line feeds, and with targets
 * that are held open, become a folder or change during the write. Handles opened through the
 * Windows API play the part of other programs, and content callbacks alter the folder while the
 * new file is being made. After each replacement the tests look at the message or its absence and
 * at the names left in the folder, where a forgotten temporary file would show up as an extra
 * entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <windows.h>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/unchanged_file.hpp"
#include "files/utf8_path.hpp"
#include "support/test_text.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

class replace_file_windows_test : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / (L"quorvex-replace-" + std::to_wstring(std::random_device{}()));
        // create_directory returns false when the folder already exists, so a random number that
        // was used before stops the test here instead of letting it share, and later delete, a
        // folder in use.
        ASSERT_TRUE(fs::create_directory(folder_));
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Names stay wide strings, because a conversion to the narrow code page of the system may fail
    // or alter letters outside ASCII.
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
    EXPECT_EQ(files::ReplaceWholeFile(folder / L"Gr\u00F6\u00DFe.asm", "IFNDEF\n"), std::nullopt);
    EXPECT_EQ(Read(folder / L"Gr\u00F6\u00DFe.asm"), "IFNDEF\n");
    EXPECT_EQ(Entries(folder), std::set<std::wstring>{L"Gr\u00F6\u00DFe.asm"});
}

TEST_F(replace_file_windows_test, replaces_an_existing_file_whole_and_keeps_line_feeds) {
    std::ofstream(folder_ / "Point.asm", std::ios::binary) << "an older and much longer file\n";
    // A text-mode stream on Windows stores "\r\n" for each "\n", so the new file has to be written
    // in binary for both line feeds to arrive as they are.
    EXPECT_EQ(files::ReplaceWholeFile(folder_ / "Point.asm", "new\nlines\n"), std::nullopt);
    EXPECT_EQ(Read(folder_ / "Point.asm"), "new\nlines\n");
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});
}

TEST_F(replace_file_windows_test, a_missing_folder_is_reported) {
    const std::optional<std::string> failure = files::ReplaceWholeFile(folder_ / "missing" / "Point.asm", "x");
    ASSERT_TRUE(failure);
    // The expected name is made with Utf8FromPath, since messages carry paths as UTF-8.
    EXPECT_NE(failure->find("cannot write " + files::Utf8FromPath(folder_ / "missing" / "Point.asm")), std::string::npos)
        << *failure;
    EXPECT_NE(failure->find("missing"), std::string::npos) << *failure;
    EXPECT_TRUE(Entries(folder_).empty());
}

TEST_F(replace_file_windows_test, a_file_held_open_by_another_program_is_left_whole) {
    std::ofstream(folder_ / "Point.asm", std::ios::binary) << "the editor's copy\n";
    // An editor that keeps the file open without letting others delete it.
    const HANDLE held = CreateFileW((folder_ / "Point.asm").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle shares reading but neither writing nor deleting, so Windows refuses to let
    // another file take this name while it is open. The failure therefore falls on the replacing
    // step, and the new file made by then has to be removed again.
    const std::optional<std::string> failure = files::ReplaceWholeFile(folder_ / "Point.asm", "new\n");
    // Closed before the assertions: a failed ASSERT_TRUE leaves the test at once, and a handle
    // still open would keep TearDown from removing the folder.
    CloseHandle(held);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("cannot replace"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("Point.asm: the file is open in another program"), std::string::npos) << *failure;
    EXPECT_EQ(Read(folder_ / "Point.asm"), "the editor's copy\n");
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});

    // One that keeps it open for writing while a file read is replaced: the
    // check cannot hold it still, so nothing is written.
    const std::string name = files::Utf8FromPath(folder_ / "Point.asm");
    // Read before the writer opens the file, so the result describes the file undisturbed.
    const files::ReadResult read = files::ReadRegularFile(name, "a class file");
    // Unlike the first handle, this one shares reading, writing and deleting, so its sharing mode
    // does not forbid the swap. The refusal has to come from the condition passed to
    // ReplaceWholeFile, although the bytes have not changed.
    const HANDLE writing = CreateFileW((folder_ / "Point.asm").c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);
    const std::optional<std::string> refused =
        files::ReplaceWholeFile(folder_ / "Point.asm", "new\n", files::UnchangedSince(name, read));
    CloseHandle(writing);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("Point.asm: the file is open in another program"), std::string::npos) << *refused;
    EXPECT_EQ(Read(folder_ / "Point.asm"), "the editor's copy\n");
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});
}

// A folder that takes the target's name while the file is written.
TEST_F(replace_file_windows_test, a_failed_move_removes_the_temporary_file) {
    // The folder has to appear during the write: one that is there from the start is refused
    // earlier and with another message, as the next test shows.
    const auto content = [&](const files::PieceWriter& write) {
        fs::create_directory(folder_ / "Point.asm");
        write("x");
    };
    const std::optional<std::string> failure = files::ReplaceWholeFile(folder_ / "Point.asm", content);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("cannot replace"), std::string::npos) << *failure;
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});
}

TEST_F(replace_file_windows_test, a_folder_at_the_target_is_refused_before_anything_is_written) {
    fs::create_directory(folder_ / "Point.asm");
    const std::optional<std::string> failure = files::ReplaceWholeFile(folder_ / "Point.asm", "x");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Point.asm: neither a regular file nor a link to one; left as it is"), std::string::npos)
        << *failure;
    // The folder itself is the single entry, so the refusal left no temporary file beside it.
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});
}

TEST_F(replace_file_windows_test, a_file_changed_while_its_replacement_was_made_is_left_as_changed) {
    const fs::path target = folder_ / "Point.asm";
    std::ofstream(target, std::ios::binary) << "read\n";
    const std::string name = files::Utf8FromPath(target);
    const files::ReadResult read = files::ReadRegularFile(name, "a class file");
    ASSERT_TRUE(read.stamp);
    // The edit appends 20 bytes to the same file, which grows from 5 to 25 between the read and
    // the check, so the size differs even if the clock is too coarse to tell the two times apart.
    const auto editedMeanwhile = [&](const files::PieceWriter& write) {
        std::ofstream(target, std::ios::binary | std::ios::app) << "saved by the editor\n";
        write("merged\n");
    };
    const std::optional<std::string> failure =
        files::ReplaceWholeFile(target, editedMeanwhile, files::UnchangedSince(name, read));
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, name + ": changed since it was read; nothing was written");
    EXPECT_EQ(Read(target), "read\nsaved by the editor\n");
    EXPECT_EQ(Entries(folder_), std::set<std::wstring>{L"Point.asm"});

    // A file made where there was none stays.
    const fs::path created = folder_ / "New.asm";
    // Not filled by a read, this result stands for a file that was found missing; the condition
    // made from it asks that the name is still free.
    const files::ReadResult missing;
    const auto made = [&](const files::PieceWriter& write) {
        std::ofstream(created, std::ios::binary) << "made meanwhile\n";
        write("mine\n");
    };
    const std::string createdName = files::Utf8FromPath(created);
    // A file that appeared gets a message of its own, distinct from that for a changed file.
    EXPECT_EQ(files::ReplaceWholeFile(created, made, files::UnchangedSince(createdName, missing)),
              createdName + ": made by someone else since it was found missing; nothing was written");
    EXPECT_EQ(Read(created), "made meanwhile\n");
    EXPECT_EQ(Entries(folder_), (std::set<std::wstring>{L"New.asm", L"Point.asm"}));
}

}  // namespace
}  // namespace quorvex::files
