/*
 * Checks reading against real files in a temporary folder: descriptions under a limit given by the
 * caller, class files read whole or up to a certain line, and the stamp that tells whether a file
 * has changed. A result carries either bytes or a failure with its kind and message. What the path
 * leads to matters as much as its size, so folders, pipes and devices are tried too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>

#include <sys/stat.h>

#include "files/read_file.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, removed with all its content afterwards.
class read_file_test : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a string that can
        // be changed in place.
        std::string pattern = (fs::temp_directory_path() / "quorvex-read-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is returned.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }

    fs::path folder_;
};

TEST_F(read_file_test, reads_a_regular_file_whole_up_to_the_limit) {
    // The length is passed because the zero byte inside would otherwise end the string. The limit
    // in the next line equals the file's size, which is still accepted.
    const std::string bytes("{\"class\":\"P\"}\0 and more\n", 25);
    const files::ReadResult read = files::ReadDescription(Write("P.json", bytes).string(), bytes.size());
    EXPECT_FALSE(read.failure) << read.failure->message;
    EXPECT_EQ(read.bytes, bytes);
}

TEST_F(read_file_test, refuses_or_fails_with_a_reason) {
    using Kind = files::ReadFailure::Kind;
    struct Case {
        std::string name;
        // A function rather than a path, so that each file or pipe is made only when its case
        // runs.
        std::function<std::string()> path;
        std::size_t limit;
        Kind kind;
        std::string message;  // a part of it
    };
    const Case cases[] = {
        {"one byte over the limit", [&] { return Write("big.json", std::string(11, ' ')).string(); }, 10,
         Kind::Refused, "larger than 10 bytes, the most a description may have"},
        {"over the default limit, refused unread",
         [&] {
             // Extending an empty file sets its size without writing 64 MiB of data; one byte over
             // the limit is enough to be refused.
             fs::resize_file(Write("huge.json", ""), files::kDescriptionSizeLimit + 1);
             return (folder_ / "huge.json").string();
         },
         files::kDescriptionSizeLimit, Kind::Refused, "larger than 64 MiB"},
        {"a folder", [&] { return folder_.string(); }, files::kDescriptionSizeLimit, Kind::Refused, "not a regular file"},
        {"a pipe with no writer",
         [&] {
             const fs::path pipe = folder_ / "pipe";
             // A plain blocking open of a pipe for reading waits for a writer, so a reader that
             // opened it that way would hang here instead of failing.
             EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
             return pipe.string();
         },
         files::kDescriptionSizeLimit, Kind::Refused, "not a regular file; give a file, or - for standard input"},
        {"a missing file", [&] { return (folder_ / "nowhere.json").string(); }, files::kDescriptionSizeLimit,
         Kind::Refused, "does not exist"},
        // A regular file whose reading fails: nothing is mapped at address 0.
        {"a read error", [] { return std::string("/proc/self/mem"); }, files::kDescriptionSizeLimit, Kind::Unreadable,
         "cannot read: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const files::ReadResult read = files::ReadDescription(c.path(), c.limit);
        ASSERT_TRUE(read.failure);
        EXPECT_EQ(read.failure->kind, c.kind);
        EXPECT_NE(read.failure->message.find(c.message), std::string::npos) << read.failure->message;
    }
}

TEST_F(read_file_test, a_class_file_is_read_only_from_a_regular_file_within_the_limit) {
    struct Case {
        std::string name;
        std::function<std::string()> path;
        std::string message;  // empty: read whole
    };
    const Case cases[] = {
        {"a link to a regular file",
         [&] {
             // The link is followed, since what counts is the file it leads to.
             fs::create_symlink(Write("Point.asm", "IFNDEF\n"), folder_ / "Link.asm");
             return (folder_ / "Link.asm").string();
         },
         ""},
        {"a folder", [&] { return fs::create_directory(folder_ / "Dir.asm"), (folder_ / "Dir.asm").string(); },
         "not a regular file"},
        {"a pipe with no writer",
         [&] {
             EXPECT_EQ(mkfifo((folder_ / "Pipe.asm").c_str(), 0600), 0);
             return (folder_ / "Pipe.asm").string();
         },
         "not a regular file"},
        {"an endless device", [] { return std::string("/dev/zero"); }, "not a regular file"},
        {"over the limit",
         [&] {
             // Only the size is set, so a file of over 1 GiB costs no writing.
             fs::resize_file(Write("Big.asm", ""), files::kClassFileSizeLimit + 1);
             return (folder_ / "Big.asm").string();
         },
         "larger than 1 GiB, the most a class file may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const files::ReadResult read = files::ReadRegularFile(c.path(), "a class file");
        if (c.message.empty()) {
            EXPECT_FALSE(read.failure);
            EXPECT_EQ(read.bytes, "IFNDEF\n");
            EXPECT_TRUE(read.stamp);
        } else {
            ASSERT_TRUE(read.failure);
            EXPECT_EQ(read.failure->kind, files::ReadFailure::Kind::Refused);
            // The whole message is compared here, not a part of it as for descriptions.
            EXPECT_EQ(read.failure->message, c.message);
        }
    }
}

// Read up to the line that holds the end, wherever the reads' pieces fall.
TEST_F(read_file_test, a_file_read_up_to_a_line_stops_after_it) {
    // Text after the wanted line, longer than a further piece of 65536 bytes, so that reading on
    // would show in the result. In the case with 65530 x's the end text starts at offset 65531 and
    // runs past 65536. With 65525 x's the 11 characters of "P_Init ENDP" fill the piece exactly,
    // and the newline is the first byte of the next.
    const std::string far(70000, 'x');
    const struct {
        const char* name;
        std::string bytes, expected;
    } cases[] = {
        {"the end in the middle", "a\nP_Init ENDP\nrest\n", "a\nP_Init ENDP\n"},
        {"the line goes on", "P_Init ENDP ; done\nrest", "P_Init ENDP ; done\n"},
        {"the first of two", "P_Init ENDP\nQ_Init ENDP\n", "P_Init ENDP\n"},
        {"no end", "a\nb\n", "a\nb\n"},
        {"the end on the last line, unended", "a\nP_Init ENDP", "a\nP_Init ENDP"},
        {"the end across the first piece's end", std::string(65530, 'x') + "P_Init ENDP\n" + far,
         std::string(65530, 'x') + "P_Init ENDP\n"},
        {"its newline in the next piece", std::string(65536 - 11, 'x') + "P_Init ENDP\n" + far,
         std::string(65536 - 11, 'x') + "P_Init ENDP\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const files::ReadResult read =
            files::ReadRegularFileUpTo(Write("Up.asm", c.bytes).string(), "a class file", "_Init ENDP");
        ASSERT_FALSE(read.failure) << read.failure->message;
        EXPECT_EQ(read.bytes, c.expected);
    }
    EXPECT_EQ(files::ReadRegularFileUpTo((folder_ / "None.asm").string(), "a class file", "_Init ENDP").failure->message,
              "does not exist");
}

// The generator writes class files larger than any description.
TEST_F(read_file_test, a_class_file_over_64_mib_is_read_whole) {
    const fs::path path = Write("Large.asm", "IFNDEF\n");
    // Growing the file keeps its first bytes and fills the rest with zeros, so the size and the
    // start together show a whole read.
    fs::resize_file(path, (std::size_t{64} << 20) + 1);
    const files::ReadResult read = files::ReadRegularFile(path.string(), "a class file");
    ASSERT_FALSE(read.failure) << read.failure->message;
    EXPECT_EQ(read.bytes.size(), (std::size_t{64} << 20) + 1);
    EXPECT_TRUE(read.bytes.starts_with("IFNDEF\n"));
}

TEST_F(read_file_test, the_stamp_tells_another_file_or_a_change_in_size_or_time) {
    const fs::path path = Write("Point.asm", "IFNDEF\n");
    // Reads the file anew at each call, so every comparison below sees its present state.
    const auto stamp = [&] { return files::ReadRegularFile(path.string(), "a class file").stamp; };
    const std::optional<files::FileStamp> first = stamp();
    ASSERT_TRUE(first);
    EXPECT_EQ(stamp(), first);
    // The time is moved by ten seconds explicitly, since a rewrite could fall within the clock's
    // resolution and leave the time as it was.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(10));
    EXPECT_NE(stamp(), first);
    const std::optional<files::FileStamp> touched = stamp();
    Write("Other.asm", "IFNDEF\n");
    // Both files exist at once before the rename, so their numbers must differ. Only the number is
    // compared, as the new file's time would differ anyway.
    fs::rename(folder_ / "Other.asm", path);
    EXPECT_NE(stamp()->number, touched->number);
}

TEST(read_file_names, standard_input_is_named_in_words) {
    EXPECT_EQ(files::InputName("-"), "standard input");
    EXPECT_EQ(files::InputName("P.json"), "P.json");
}

}  // namespace
}  // namespace quorvex::files
