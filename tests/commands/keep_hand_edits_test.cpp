/*
 * Checks how a file that stands in the way of BUILD is read, judged and replaced without losing
 * somebody's edits. ReadTargetFile classifies it against the wanted class, and CommitHandEdits
 * writes only if the file is still the one that was read. File access and generator come in
 * through ClassFileAccess, which lets the tests count calls or make the write fail. The last two
 * tests drive the same path through AskingBuildGuard, from the question to the status line.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <new>

#include "commands/keep_hand_edits.hpp"
#include "description/description.hpp"
#include "support/fakes.hpp"
#include "support/target_folder.hpp"
#include "window/build_guard.hpp"

namespace quorvex::commands {
namespace {

using testing::ReadFixture;
namespace fs = std::filesystem;

ClassDescription PointDescription() {
    return *LoadDescription(ReadFixture("../../examples/point.json")).description;
}

// Differs from the fixtures by one method, so a merge has work to do. The guard tests pass the
// function itself, as the source the guard gets the window's class from.
ClassDescription WiderPoint() {
    ClassDescription wider = PointDescription();
    wider.methods.push_back({"Grow", "", ""});
    return wider;
}

// Grow is only in the wanted class, so its presence tells that class from the declarations read
// back from the file.
bool HasGrow(const ClassDescription& description) {
    for (const MethodDescription& method : description.methods)
        if (method.name == "Grow") return true;
    return false;
}

class KeepHandEditsTest : public testing::TargetFolderTest {
protected:
    // The temporary stream closes within the statement, so the bytes can be read back right after
    // it.
    void Put(const std::string& bytes) const { std::ofstream(Target(), std::ios::binary) << bytes; }
};

TEST_F(KeepHandEditsTest, classifies_what_stands_in_the_way) {
    // "a file its declarations generate" differs from the wanted class by Grow and is still
    // Untouched: the file is measured against what its own declarations give, not only against the
    // new output.
    const struct {
        const char* name;
        std::optional<std::string> onDisk;  // nothing: no file; "/": a folder
        ClassDescription wanted;
        TargetKind kind;
    } cases[] = {
        {"no file", std::nullopt, PointDescription(), TargetKind::None},
        {"a folder", std::string("/"), PointDescription(), TargetKind::None},
        {"the very file", ReadFixture("point.asm"), PointDescription(), TargetKind::Untouched},
        {"a file its declarations generate", ReadFixture("point.asm"), WiderPoint(), TargetKind::Untouched},
        {"hand edits", ReadFixture("point_filled.asm"), WiderPoint(), TargetKind::HandEdited},
        {"not a class file", std::string("hello\n"), PointDescription(), TargetKind::NotClassFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all and not remove, since the row before may have left a folder under this name.
        fs::remove_all(Target());
        // An empty optional is unequal to "/", so the row without a file passes both branches and
        // nothing is created.
        if (c.onDisk == "/") fs::create_directory(Target());
        else if (c.onDisk) Put(*c.onDisk);
        const TargetFile target = ReadTargetFile(Target(), c.wanted, DirectAccess());
        EXPECT_EQ(target.kind, c.kind);
        // The description read back is handed on only for hand edits, the one kind where it is
        // needed for a merge.
        EXPECT_EQ(target.readBack.has_value(), c.kind == TargetKind::HandEdited);
        if (c.kind == TargetKind::NotClassFile) {
            EXPECT_TRUE(target.notClassFile.starts_with("line 1: ")) << target.notClassFile;
        }
    }
}

// A commit decided on one read writes only while the file is still that one.
TEST_F(KeepHandEditsTest, commits_only_while_the_file_is_the_one_read) {
    const struct {
        const char* name;
        std::optional<std::string> readAs;  // nothing: no file when it was read
        std::optional<std::string> meanwhile;  // what was put there after the read; nothing: none
        bool written;
    } cases[] = {
        {"unchanged file", std::string("old\n"), std::nullopt, true},
        {"file edited meanwhile", std::string("old\n"), std::string("edited\n"), false},
        {"still no file", std::nullopt, std::nullopt, true},
        {"file made meanwhile", std::nullopt, std::string("theirs\n"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Target());
        if (c.readAs) Put(*c.readAs);
        // Has to come before the second Put: what is remembered here is what the commit compares
        // the file with.
        const FileOnDisk file = ReadFileOnDisk(Target());
        ASSERT_EQ(file.present, c.readAs.has_value());
        // Plays another program that writes between the read and the commit.
        if (c.meanwhile) Put(*c.meanwhile);
        // The result is the failure, so an empty optional means that the file was written. The
        // condition made from the earlier read reaches ReplaceWholeFile through the callback.
        const std::optional<std::string> failure = CommitHandEdits(
            Target(), "new\n", file.read,
            [](const fs::path& path, const std::string& bytes, const files::ReplaceCondition& condition) {
                return files::ReplaceWholeFile(path, bytes, condition);
            });
        EXPECT_EQ(!failure, c.written) << failure.value_or("");
        // Both rows that refuse have a meanwhile, so the dereference holds. A refusal must leave
        // those bytes in place, not the ones read before.
        EXPECT_EQ(ReadFileOnDisk(Target()).read.bytes, c.written ? "new\n" : *c.meanwhile);
    }
}

// Gives every answer as Yes and keeps nothing.
class SayingYes final : public Questions {
public:
    Answer Ask(std::string_view, Choices, Answer) override { return Answer::Yes; }
    void Tell(std::string_view) override {}
};

// The file system and the generator, with every call counted.
struct CountedAccess {
    // The callbacks keep a pointer to this object, so it has to outlive the guard that uses them.
    // The direct access is a local and is therefore captured by value. Replacing is passed through
    // uncounted.
    ClassFileAccess Access() {
        const ClassFileAccess direct = DirectAccess();
        return {[this, direct](const fs::path& path) {
                    ++reads;
                    return direct.read(path);
                },
                [this, direct](std::string_view bytes) {
                    ++readBacks;
                    return direct.readBack(bytes);
                },
                [this, direct](const ClassDescription& description) {
                    ++generated;
                    // Adds 1 for the wanted class and 0 for the file's own declarations; generated
                    // counts both.
                    wantedGenerated += HasGrow(description);
                    return direct.generate(description);
                },
                direct.replace};
    }
    int reads = 0, readBacks = 0, generated = 0, wantedGenerated = 0;
};

TEST_F(KeepHandEditsTest, build_over_hand_edits_reads_the_file_once_and_generates_the_class_once) {
    Put(ReadFixture("point_filled.asm"));
    CountedAccess counted;
    SayingYes yes;
    testing::RecordingStatus status;
    AskingBuildGuard guard(WiderPoint, yes, status, counted.Access());
    // False although all went well: the guard has written the merged file, and BUILD must not
    // write over it.
    EXPECT_FALSE(guard.MayWrite(Target().string()));
    EXPECT_TRUE(status.Last().starts_with("File Written!")) << status.Last();
    // Judging and merging share a single read, so they cannot work from two different states of
    // the file.
    EXPECT_EQ(counted.reads, 1);
    EXPECT_EQ(counted.readBacks, 1);
    EXPECT_EQ(counted.wantedGenerated, 1);
    // The other generation is the file's own declarations, which tell a hand edit from none.
    EXPECT_EQ(counted.generated, 2);
}

TEST_F(KeepHandEditsTest, a_failure_while_writing_is_said_on_the_status_line) {
    Put(ReadFixture("point_filled.asm"));
    ClassFileAccess access = DirectAccess();
    // Fails by throwing instead of returning a message, which the guard has to catch and put into
    // words.
    access.replace = [](const fs::path&, const std::string&, const files::ReadResult&) -> std::optional<std::string> {
        throw std::bad_alloc();
    };
    SayingYes yes;
    testing::RecordingStatus status;
    AskingBuildGuard guard(WiderPoint, yes, status, access);
    // False here too, or BUILD would go on and replace the file whose edits could not be saved.
    EXPECT_FALSE(guard.MayWrite(Target().string()));
    EXPECT_EQ(status.Last(), "Write Failed! not enough memory");
}

}  // namespace
}  // namespace quorvex::commands
