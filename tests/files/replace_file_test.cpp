/*
 * Runs the POSIX ways of replacing a file against real folders and looks mainly at the returned
 * message, the bytes at the target and the names left in the folder. The fixture gives each test a
 * temporary folder of its own, and a table of strategies puts the same demands on the whole
 * operation, the unnamed file and the named file. Content comes from a callback, so a test can
 * alter the folder or fail in the middle of a write. Steps that kill the process or lower its
 * limits run in the child of a death test, and the parent then inspects the folder.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <new>
#include <set>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "files/replace_file.hpp"
#include "files/replace_file_posix.hpp"
#include "files/replace_target.hpp"
#include "files/unchanged_file.hpp"
#include "support/test_text.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

class replace_file_test : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvex-replace-XXXXXX").string();
        // mkdtemp writes the name it made over the six X characters, so the pattern must be a
        // writable string, and folder_ is taken from it after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A set, because directory_iterator gives entries in no fixed order. Names with a leading dot
    // are included, so a temporary file left behind makes the comparison fail.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
        return names;
    }

    // Empties the folder but keeps it, so that each strategy in a loop starts without the files of
    // the one before.
    void Clear() const {
        for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    }

    fs::perms Permissions(const std::string& name) const {
        return fs::status(folder_ / name).permissions();
    }

    static std::string Read(const fs::path& path) { return quorvex::testing::ReadBytes(path); }

    fs::path folder_;
};

TEST_F(replace_file_test, writes_a_new_file_and_leaves_nothing_else) {
    EXPECT_EQ(files::ReplaceWholeFile(folder_ / "Point.asm", "IFNDEF\n"), std::nullopt);
    EXPECT_EQ(Read(folder_ / "Point.asm"), "IFNDEF\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
}

TEST_F(replace_file_test, replaces_an_existing_file_whole) {
    std::ofstream(folder_ / "Point.asm") << "an older and much longer file\n";
    EXPECT_EQ(files::ReplaceWholeFile(folder_ / "Point.asm", "new\n"), std::nullopt);
    EXPECT_EQ(Read(folder_ / "Point.asm"), "new\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
}

TEST_F(replace_file_test, a_missing_folder_is_reported) {
    const std::optional<std::string> failure = files::ReplaceWholeFile(folder_ / "missing" / "Point.asm", "x");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("missing"), std::string::npos) << *failure;
    EXPECT_TRUE(Entries().empty());
}

// A folder that takes the target's name while the file is written.
TEST_F(replace_file_test, a_failed_rename_removes_the_temporary_file) {
    const auto content = [&](const files::PieceWriter& write) {
        fs::create_directories(folder_ / "Point.asm" / "inside");
        write("x");
    };
    // A file cannot be renamed over a folder, so the content is written and the last step fails.
    // The message has to say "cannot replace", and the folder that caused the failure must be the
    // one entry left.
    const std::optional<std::string> failure = files::ReplaceWholeFile(folder_ / "Point.asm", content);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("cannot replace"), std::string::npos) << *failure;
    EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
}

// Each way of replacing, and whether it can run here.
struct Strategy {
    const char* name;
    // The condition decides, once the new file is complete, whether it may still take the target's
    // place.
    std::function<std::optional<std::string>(const fs::path&, const files::FileContent&, const files::ReplaceCondition&)>
        replaceIf;

    // For the tests in which the state of the old file plays no part: the condition is a
    // default-made one.
    std::optional<std::string> replace(const fs::path& target, const files::FileContent& content) const {
        return replaceIf(target, content, {});
    }
};

// Gives TryReplaceThroughUnnamedFile the signature of the other strategies. Its outcome arrives in
// failure, while a result of false is turned into a message, so a test that expects nullopt fails
// with that text instead of taking the untouched target for a success.
std::optional<std::string> ThroughUnnamedFile(const fs::path& target, const files::FileContent& content,
                                              const files::ReplaceCondition& condition) {
    std::optional<std::string> failure;
    if (!files::TryReplaceThroughUnnamedFile(target, content, failure, condition)) return "no unnamed files here";
    return failure;
}

const Strategy kStrategies[] = {
    {"files::ReplaceWholeFile",
     [](const fs::path& target, const files::FileContent& content, const files::ReplaceCondition& condition) {
         // ReplaceWholeFile is also called with plain text and without a condition, so the lambda
         // settles which form the table holds.
         return files::ReplaceWholeFile(target, content, condition);
     }},
    {"unnamed file", ThroughUnnamedFile},
    {"named file", files::ReplaceThroughNamedFile},
};

TEST_F(replace_file_test, a_replaced_file_keeps_its_permissions_and_a_new_one_gets_the_umask) {
    // The umask belongs to the whole process. It is set to 022 so that the mode expected of
    // New.asm is known, 0666 without the 022 bits being 0644, and the old value is put back for
    // the tests that follow.
    const mode_t umask = ::umask(022);
    for (const Strategy& strategy : kStrategies) {
        SCOPED_TRACE(strategy.name);
        Clear();
        // None of these is the 0644 that a new file gets here, so a replacement that took its mode
        // from the umask would fail in each round.
        for (const fs::perms kept : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
            std::ofstream(folder_ / "Kept.asm") << "old\n";
            fs::permissions(folder_ / "Kept.asm", kept);
            EXPECT_EQ(strategy.replace(folder_ / "Kept.asm", files::ContentOf("new\n")), std::nullopt);
            EXPECT_EQ(Permissions("Kept.asm"), kept);
            EXPECT_EQ(Read(folder_ / "Kept.asm"), "new\n");
        }
        EXPECT_EQ(strategy.replace(folder_ / "New.asm", files::ContentOf("new\n")), std::nullopt);
        EXPECT_EQ(Permissions("New.asm"), fs::perms(0644));
        EXPECT_EQ(Entries(), (std::set<std::string>{"Kept.asm", "New.asm"}));
    }
    ::umask(umask);
}

// Over the file-size limit the kernel sends SIGXFSZ in the middle of the
// write; the run ends there, and must leave the old file and nothing else.
TEST_F(replace_file_test, a_run_ended_by_the_file_size_limit_leaves_the_old_file_only) {
    // 1 << 16 is 65536 bytes, sixteen times the limit of 4096, so the write is sure to cross it.
    const std::string big(1 << 16, 'x');
    for (const Strategy& strategy : kStrategies) {
        SCOPED_TRACE(strategy.name);
        Clear();
        std::ofstream(folder_ / "Point.asm") << "old\n";
        const rlimit limit{4096, 4096};
        // The block runs in a child process, so the lowered limit does not bind the test program.
        // Should the replacement return instead of being killed, std::exit(0) ends the child
        // normally and the check for SIGXFSZ fails.
        EXPECT_EXIT(
            {
                setrlimit(RLIMIT_FSIZE, &limit);
                strategy.replace(folder_ / "Point.asm", files::ContentOf(big));
                std::exit(0);
            },
            ::testing::KilledBySignal(SIGXFSZ), "");
        EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
        EXPECT_EQ(Read(folder_ / "Point.asm"), "old\n");
    }
}

TEST_F(replace_file_test, content_given_in_pieces_becomes_the_file_whole) {
    for (const Strategy& strategy : kStrategies) {
        SCOPED_TRACE(strategy.name);
        Clear();
        std::ofstream(folder_ / "Point.asm") << "a longer old file\n";
        // The empty piece in the middle must add nothing and must not be taken for the end of the
        // content.
        const auto pieces = [](const files::PieceWriter& write) {
            for (const char* piece : {"IFNDEF _Point_\n", "", "ENDIF\n"}) write(piece);
        };
        EXPECT_EQ(strategy.replace(folder_ / "Point.asm", pieces), std::nullopt);
        EXPECT_EQ(Read(folder_ / "Point.asm"), "IFNDEF _Point_\nENDIF\n");
        EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
    }
}

// Has to run in a child process, since it changes the signal handling and the size limit for good.
// Three pieces of 65536 bytes are offered against a limit of 4096: the first already fails, and
// the writer must return false for it and for the two after it, which brings refused to 3. The
// result is true when, besides that, the message names the target and carries the system's text
// for EFBIG.
bool WriteFailsPastTheSizeLimit(const Strategy& strategy, const fs::path& target) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(1 << 16, 'x');
    int refused = 0;
    const auto content = [&](const files::PieceWriter& write) {
        for (int i = 0; i < 3; ++i) refused += !write(big);
    };
    const std::optional<std::string> failure = strategy.replace(target, content);
    return failure && failure->find("cannot write " + target.string() + ": ") != std::string::npos &&
           failure->find(std::strerror(EFBIG)) != std::string::npos && refused == 3;
}

// Content that fails as it is made, or a write that fails, leaves the old
// file whole and no temporary file.
TEST_F(replace_file_test, a_failure_while_writing_leaves_the_old_file_only) {
    for (const Strategy& strategy : kStrategies) {
        SCOPED_TRACE(strategy.name);
        Clear();
        std::ofstream(folder_ / "Point.asm") << "old\n";
        const auto throwing = [](const files::PieceWriter& write) {
            write("half");
            throw std::bad_alloc();
        };
        // A piece is already written when the exception is thrown, so the cleanup has to happen
        // while the stack unwinds, and the exception must still reach the caller as
        // std::bad_alloc.
        EXPECT_THROW(strategy.replace(folder_ / "Point.asm", throwing), std::bad_alloc);
        EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});

        // Past the file-size limit, with SIGXFSZ ignored, the write fails
        // with EFBIG; the writer must say so, and refuse every piece after.
        EXPECT_EXIT(std::exit(WriteFailsPastTheSizeLimit(strategy, folder_ / "Point.asm") ? 0 : 1),
            ::testing::ExitedWithCode(0), "");
        // What the child learned comes back as its exit status, 0 or 1, because its variables are
        // lost to the parent; the folder is shared by both and can be examined here.
        EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});
        EXPECT_EQ(Read(folder_ / "Point.asm"), "old\n");
    }
}

TEST_F(replace_file_test, the_cleanup_signals_remove_the_file_then_end_the_run) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGXFSZ}) {
        SCOPED_TRACE(signal);
        const fs::path path = folder_ / ".quorvex-0000.tmp";
        std::ofstream(path) << "half a file";
        // The file is made by the parent and removed in the child. Removing it is not enough: the
        // child must also die by the very signal that was raised, so that whoever started the run
        // sees the true cause. If the signal were swallowed, std::exit(0) would fail the check.
        EXPECT_EXIT(
            {
                files::RemoveOnSignal removal(path);
                std::raise(signal);
                std::exit(0);
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_TRUE(Entries().empty());
    }
}

TEST_F(replace_file_test, a_link_is_followed_and_anything_but_a_regular_file_refused) {
    fs::create_directories(folder_ / "real");
    fs::create_directories(folder_ / "proj");
    std::ofstream(folder_ / "real" / "Point.asm") << "old\n";
    // A relative link is read from the folder that holds it, so "../real/Point.asm" leads from
    // proj to real. Link.asm reaches the same file through a second link, New.asm points to a file
    // that does not exist yet, and Loop.asm points to itself.
    fs::create_symlink("../real/Point.asm", folder_ / "proj" / "Point.asm");
    fs::create_symlink("Point.asm", folder_ / "proj" / "Link.asm");
    fs::create_symlink("../real/New.asm", folder_ / "proj" / "New.asm");
    fs::create_symlink("Loop.asm", folder_ / "proj" / "Loop.asm");
    fs::create_directories(folder_ / "proj" / "Folder.asm");
    // Opening a pipe for writing normally waits until there is a reader, so a pipe taken for an
    // ordinary target could hang the run.
    ASSERT_EQ(mkfifo((folder_ / "proj" / "Pipe.asm").c_str(), 0600), 0);
    fs::create_symlink(folder_ / "proj" / "Pipe.asm", folder_ / "proj" / "PipeLink.asm");

    for (const char* name : {"Point.asm", "Link.asm"}) {
        SCOPED_TRACE(name);
        // The content is the link's own name, so the second round cannot pass on the bytes that
        // the first one left.
        EXPECT_EQ(files::ReplaceWholeFile(folder_ / "proj" / name, std::string(name) + "\n"), std::nullopt);
        EXPECT_EQ(Read(folder_ / "real" / "Point.asm"), std::string(name) + "\n");
        // symlink_status looks at the link itself; this fails if the new file has taken the place
        // of the link instead of the file behind it.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / "proj" / name)));
    }
    EXPECT_EQ(files::ReplaceWholeFile(folder_ / "proj" / "New.asm", "new\n"), std::nullopt);
    EXPECT_EQ(Read(folder_ / "real" / "New.asm"), "new\n");

    for (const char* name : {"Loop.asm", "Folder.asm", "Pipe.asm", "PipeLink.asm"}) {
        SCOPED_TRACE(name);
        const std::optional<std::string> failure = files::ReplaceWholeFile(folder_ / "proj" / name, "x");
        ASSERT_TRUE(failure);
        // The message must name the path as it was given: for PipeLink.asm that is the link, not
        // the pipe behind it.
        EXPECT_NE(failure->find(std::string(name) + ": "), std::string::npos) << *failure;
        EXPECT_NE(failure->find("; left as it is"), std::string::npos) << *failure;
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder_ / "proj" / "Pipe.asm")));
    EXPECT_TRUE(fs::is_empty(folder_ / "proj" / "Folder.asm"));
    // Two links are followed: Link.asm gives proj/Point.asm, whose text "../real/Point.asm" is
    // joined to proj. The ".." stays in the result, and paths are compared by their parts, so the
    // expected path has to keep it too.
    EXPECT_EQ(files::ResolveReplaceTarget(folder_ / "proj" / "Link.asm").file,
              folder_ / "proj" / "../real/Point.asm");
}

// The condition is asked once the new file is complete; the content runs
// while it is made, which is where another program's edit would fall.
TEST_F(replace_file_test, a_file_changed_while_its_replacement_was_made_is_left_as_changed) {
    for (const Strategy& strategy : kStrategies) {
        SCOPED_TRACE(strategy.name);
        Clear();
        const fs::path target = folder_ / "Point.asm";
        std::ofstream(target) << "read\n";
        const files::ReadResult read = files::ReadRegularFile(target.string(), "a class file");
        ASSERT_TRUE(read.stamp);
        const files::ReplaceCondition unchanged = files::UnchangedSince(target.string(), read);
        // Asked before anything has happened, the condition must find no difference; otherwise the
        // refusal below would prove nothing about the edit.
        EXPECT_EQ(files::NotAsRead(*unchanged, target), std::nullopt);

        const auto editedMeanwhile = [&](const files::PieceWriter& write) {
            std::ofstream(target, std::ios::app) << "saved by the editor\n";
            write("merged\n");
        };
        const std::optional<std::string> failure = strategy.replaceIf(target, editedMeanwhile, unchanged);
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, target.string() + ": changed since it was read; nothing was written");
        EXPECT_EQ(Read(target), "read\nsaved by the editor\n");
        EXPECT_EQ(Entries(), std::set<std::string>{"Point.asm"});

        // Another run puts its own file in place meanwhile: same bytes, another file.
        const files::ReadResult again = files::ReadRegularFile(target.string(), "a class file");
        const auto otherRun = [&](const files::PieceWriter& write) {
            EXPECT_EQ(files::ReplaceWholeFile(target, again.bytes), std::nullopt);
            write("mine\n");
        };
        // The bytes are equal before and after the other run, so the refusal has to come from
        // something other than the content. The file of the other run must stay.
        EXPECT_TRUE(strategy.replaceIf(target, otherRun, files::UnchangedSince(target.string(), again)));
        EXPECT_EQ(Read(target), again.bytes);

        // A file made where there was none.
        const files::ReadResult missing;
        const auto made = [&](const files::PieceWriter& write) {
            std::ofstream(folder_ / "New.asm") << "made meanwhile\n";
            write("mine\n");
        };
        const fs::path created = folder_ / "New.asm";
        // The ReadResult was never filled by a read and stands for a file that was not there, so
        // the condition holds while the name is still free. The content callback takes the name
        // first, and its file must win.
        EXPECT_TRUE(strategy.replaceIf(created, made, files::UnchangedSince(created.string(), missing)));
        EXPECT_EQ(Read(created), "made meanwhile\n");
        EXPECT_EQ(Entries(), (std::set<std::string>{"New.asm", "Point.asm"}));
    }
}

}  // namespace
}  // namespace quorvex::files
