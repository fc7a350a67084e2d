// The class file over CreateFileA and WriteFile.
#include <gtest/gtest.h>

#include <windows.h>

#include "support/fakes.hpp"
#include "test_window.hpp"
#include "ui/win32_class_file.hpp"
#include "window/build_command.hpp"

namespace quorvex::ui {
namespace {

// The returned counts are bytes: IFNDEF, a blank, _Point_ and the newline make 6 + 1 + 7 + 1 = 15,
// and an empty piece counts 0. The inner scope destroys the file object, and the checks after it
// depend on the handle being closed by then.
TEST(class_file_test, writes_each_piece_whole_and_closes_on_destruction) {
    TempFolder folder;
    const std::string path = folder.Path() + "\\Point.asm";
    Win32ClassFileCreator creator;
    {
        std::unique_ptr<ClassFile> file = creator.Create(path);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->Write("IFNDEF _Point_\n"), 15u);
        EXPECT_EQ(file->Write(""), 0u);
        EXPECT_EQ(file->Write("ENDIF\n"), 6u);
        // Other openers may read and write meanwhile.
        const HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE);
        // Closed here so that the class file's own handle is the one left to block the deletion
        // below.
        if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
        // Still open: deleting it fails without FILE_SHARE_DELETE.
        EXPECT_FALSE(DeleteFileA(path.c_str()));
    }
    EXPECT_EQ(ReadFileBytes(path), "IFNDEF _Point_\nENDIF\n");
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(DeleteFileA(path.c_str()));  // closed now
}

TEST(class_file_test, replaces_an_existing_longer_file) {
    TempFolder folder;
    const std::string path = folder.Path() + "\\Point.asm";
    // Without truncation, the 4 new bytes would leave 4996 of the old ones behind them.
    WriteFileBytes(path, std::string(5000, 'o'));
    Win32ClassFileCreator creator;
    // The temporary file object dies at the end of this statement, which closes the file before it
    // is read back.
    creator.Create(path)->Write("new\n");
    EXPECT_EQ(ReadFileBytes(path), "new\n");
}

TEST(class_file_test, cannot_be_created_in_a_missing_folder_or_under_a_bad_name) {
    TempFolder folder;
    Win32ClassFileCreator creator;
    EXPECT_EQ(creator.FailureReason(), "");
    EXPECT_EQ(creator.Create(folder.Path() + "\\missing\\Point.asm"), nullptr);
    // The reason belongs to the latest failure, so it is kept before the next Create.
    const std::string missing = creator.FailureReason();
    // Windows allows no | in a file name, so this fails although the folder exists.
    EXPECT_EQ(creator.Create(folder.Path() + "\\Po|nt.asm"), nullptr);
    const std::string badName = creator.FailureReason();
    // The system's own words, on one line, and not the same for both.
    for (const std::string& reason : {missing, badName}) {
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
    }
    EXPECT_NE(missing, badName);
}

// A file that takes no writes: WriteFile fails on a read-only handle.
std::unique_ptr<ClassFile> OpenReadOnly(const std::string& path, DWORD& lastError) {
    // OPEN_EXISTING needs the file to be there already.
    WriteFileBytes(path, "");
    UniqueHandle handle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    return std::make_unique<Win32ClassFile>(std::move(handle), lastError);
}

TEST(class_file_test, a_failed_write_reports_no_bytes_and_the_build_says_write_failed) {
    TempFolder folder;
    // The file object reports its error code into this variable, so it is declared first and
    // outlives the file.
    DWORD lastError = ERROR_SUCCESS;
    const std::unique_ptr<ClassFile> file = OpenReadOnly(folder.Path() + "\\Point.asm", lastError);
    EXPECT_EQ(file->Write("IFNDEF _Point_\n"), 0u);
    EXPECT_NE(lastError, static_cast<DWORD>(ERROR_SUCCESS));

    quorvex::testing::PointExample point;
    quorvex::testing::RecordingStatus status;
    // The same handle refuses the build's writes too, so the build returns false.
    EXPECT_FALSE(WriteWindowClass(point.fields, point.methods, point.variables, *file, status));
    EXPECT_EQ(status.Last(), "Write Failed!");
}

}  // namespace
}  // namespace quorvex::ui
