/*
 * These tests drive the question-asking build guard against class files in a test folder, with
 * scripted answers in place of dialogs and a recorder in place of the status line. MayWrite is the
 * pivot: true leaves the writing to the caller, while false means that this path is done, either
 * because nothing is to be written or because the guard has already merged the hand edits into the
 * file itself. What was asked, told and shown is therefore checked beside the returned value.
 * Helpers near the top load fixtures and move file bytes unchanged, and the later tests add parent
 * and neighbour class files to the folder before the guard runs.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "description/description.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"
#include "support/scripted_questions.hpp"
#include "support/target_folder.hpp"
#include "window/build_command.hpp"
#include "window/build_guard.hpp"
#include "window/window_class.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex {
namespace {

using namespace quorvex::testing;
namespace fs = std::filesystem;

// Loads the example afresh on each call, so a test can change the class it gets without touching
// another's.
ClassDescription PointDescription() {
    return *LoadDescription(ReadFixture("../../examples/point.json")).description;
}

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparisons need. A
// file that can't be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the guard
// that runs next reads complete bytes. An existing file is truncated first.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

using GuardedBuildTest = testing::TargetFolderTest;

// circle.asm as the window writes it, knowing no documentation: Draw's
// description and parameter keep their placeholders.
std::string CircleWithoutDocumentation() {
    std::string circle = ReadFixture("circle.asm");
    // Swaps the first occurrence only. A text that is not found fails the test by name through
    // EXPECT_NE, which does not stop it; the second check then keeps npos away from replace, which
    // would throw.
    const auto replace = [&](std::string_view documented, std::string_view placeholder) {
        const std::size_t at = circle.find(documented);
        EXPECT_NE(at, std::string::npos) << documented;
        if (at != std::string::npos) circle.replace(at, documented.size(), placeholder);
    };
    replace(";\n; #DESCRIPTION: Draws the circle around its centre...\n", layout::kMethodDescriptionBlock);
    replace(";\n; #PARAM:       A  The device context...\n", layout::kParamPlaceholderBlock);
    return circle;
}

// The file in the way, the class the window holds, the user's answers:
// whether BUILD goes on, what was asked, the status and the file afterwards.
TEST_F(GuardedBuildTest, scenarios) {
    const std::string generated = ReadFixture("point.asm");
    const std::string edited = ReadFixture("point_filled.asm");
    // One method more than the files on disk have, so a build has something new to write.
    ClassDescription wider = PointDescription();
    wider.methods.push_back({"Grow", "", ""});
    // The method name is a reserved word, which earns the class one warning.
    ClassDescription reserved = PointDescription();
    reserved.methods.push_back({"mov", "", ""});
    // Changes the parameters of the first method, whose declaration is also edited by hand in
    // point_typedef_edited.asm. With both sides changed, the merge meets a conflict.
    ClassDescription otherProto = PointDescription();
    otherProto.methods[0].proto = ", :DWORD";
    const std::string editedProc = ReadFixture("point_typedef_edited.asm");
    ClassDescription longName = PointDescription();
    longName.className = std::string(40, 'P');
    ClassDescription shape = PointDescription();
    shape.className = "Shape";
    // With its method gone, the procedure in the edited file belongs to no method of the class.
    ClassDescription withoutMove = PointDescription();
    withoutMove.methods.clear();
    std::string editedSlot = edited;
    // The 25 is the length of the text searched for: "dd offset " has 10 characters and
    // "Poin_Move_Funct" has 15. The replacement therefore only appends "; mine" to that entry. The
    // fixture must contain the text, since replace throws on npos.
    editedSlot.replace(editedSlot.find("dd offset Poin_Move_Funct"), 25, "dd offset Poin_Move_Funct ; mine");

    // The answer decides who writes. For the edited file and the wider class, Yes gives false with
    // "File Written!", because the guard has merged and saved already; No gives true with no
    // status and the file still unchanged, because replacing it is left to the caller; Cancel
    // gives false and writes nothing.
    const struct {
        std::string name;
        std::optional<std::string> onDisk;
        ClassDescription window;
        // Used up from the front, one for each question, so the length agrees with the questions
        // column.
        std::deque<Answer> answers;
        bool goesOn;
        std::size_t questions;
        // Compared as a prefix, so a row can leave out the path or the details that follow.
        std::string status;  // "" when the guard shows none
        std::optional<std::string> fileAfter;  // nothing: as it was
        std::string told = "";                 // a part of the one box told, "" for none
    } cases[] = {
        {"no file", std::nullopt, PointDescription(), {}, true, 0, "", std::nullopt},
        {"untouched file", generated, wider, {}, true, 0, "", std::nullopt},
        {"warnings, No", std::nullopt, reserved, {Answer::No}, false, 1,
         "Not Written! The class has 1 warning", std::nullopt},
        {"warnings, Yes", std::nullopt, reserved, {Answer::Yes}, true, 1, "", std::nullopt},
        {"a long class name, No", std::nullopt, longName, {Answer::No}, false, 1,
         "Not Written! The class has 1 warning", std::nullopt},
        {"hand edits of a method gone, Yes", edited, withoutMove, {Answer::Yes}, false, 1,
         "File Written! " + Target().string() + ", keeping 1 procedure of no method", std::nullopt,
         "[kept-procedure] Poin_Move_Funct: its method is no longer in the class"},
        {"hand edits, Yes", edited, wider, {Answer::Yes}, false, 1, "File Written!", std::nullopt},
        {"hand edits, Yes, nothing new", edited, PointDescription(), {Answer::Yes}, false, 1, "Up To Date! ", edited},
        {"hand edits, No", edited, wider, {Answer::No}, true, 1, "", edited},
        {"hand edits, Cancel", edited, wider, {Answer::Cancel}, false, 1, "Not Written! ", edited},
        {"conflict", editedProc, otherProto, {Answer::Yes}, false, 1, "Not Written! 1 conflict in ", editedProc},
        {"hand edits of another class, Yes", edited, shape, {Answer::Yes}, false, 1, "Not Written! ", edited},
        {"the edited slot of a dropped method", editedSlot, withoutMove, {Answer::Yes}, false, 1,
         "Not Written! 1 conflict in ", editedSlot},
        {"not a class file, No", std::string("notes\n"), PointDescription(), {Answer::No}, false, 1,
         "Not Written! ", std::string("notes\n")},
        {"not a class file, Yes", std::string("notes\n"), PointDescription(), {Answer::Yes}, true, 1, "",
         std::string("notes\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, as a row without a file on disk must start with none.
        // Removing a missing file is no error.
        fs::remove(Target());
        if (c.onDisk) WriteFile(Target(), *c.onDisk);
        ScriptedQuestions questions(c.answers);
        RecordingStatus status;
        // The guard takes a callable rather than a description, so it gets the class by calling
        // back, as it would ask a live window.
        AskingBuildGuard build([&] { return c.window; }, questions, status);
        EXPECT_EQ(build.MayWrite(Target().string()), c.goesOn);
        EXPECT_EQ(questions.asked.size(), c.questions);
        EXPECT_TRUE(status.Last().starts_with(c.status)) << status.Last();
        // An empty prefix matches any text, so the check above proves nothing for these rows. That
        // no status was shown has to be tested separately.
        if (c.status.empty()) {
            EXPECT_TRUE(status.shown.empty());
        }
        // Rows that give no contents skip this comparison, among them the merging ones, whose file
        // does change.
        if (c.fileAfter) {
            EXPECT_EQ(ReadFile(Target()), *c.fileAfter);
        }
        // Only a row that names a told text has its boxes counted. The count is asserted before
        // the first box is read, and a failure there ends the whole test, not just the row.
        if (c.told.empty()) continue;
        ASSERT_EQ(questions.told.size(), 1u);
        EXPECT_NE(questions.told[0].find(c.told), std::string::npos) << questions.told[0];
    }
}

// Checks the merged bytes themselves, where the table above checks the outcome.
TEST_F(GuardedBuildTest, a_kept_edit_is_merged_into_the_new_file) {
    WriteFile(Target(), ReadFixture("point_filled.asm"));
    ClassDescription wider = PointDescription();
    wider.methods.push_back({"Grow", "", ""});
    ScriptedQuestions questions({Answer::Yes});
    RecordingStatus status;
    // The returned value is left aside here; the file, the question and the status texts are what
    // count.
    AskingBuildGuard([&] { return wider; }, questions, status).MayWrite(Target().string());
    const std::string merged = ReadFile(Target());
    // These lines come from the hand-edited fixture and the Grow procedure from the wider class.
    // Finding both shows that neither side simply replaced the other.
    EXPECT_NE(merged.find("   mov eax, A\n   add [edi].X, eax\n"), std::string::npos);
    EXPECT_NE(merged.find("Poin_Grow_Funct  PROC"), std::string::npos);
    EXPECT_EQ(questions.asked[0], "Point.asm holds changes made by hand. Yes: keep them (update the file). "
                                  "No: replace the file. Cancel: write nothing.");
    EXPECT_EQ(questions.defaults[0], Answer::Yes);
    // The whole list is compared, which fixes the order too: "Writing" comes before the result,
    // and nothing else is shown.
    EXPECT_EQ(status.shown, (std::vector<std::string>{"Writing: " + Target().string() + "...",
                                                    "File Written! " + Target().string() + ", keeping your hand edits"}));
}

TEST_F(GuardedBuildTest, a_conflict_names_its_lines_and_warnings_default_to_no) {
    WriteFile(Target(), ReadFixture("point_typedef_edited.asm"));
    ClassDescription otherProto = PointDescription();
    otherProto.methods[0].proto = ", :DWORD";
    otherProto.methods.push_back({"mov", "", ""});
    // The first Yes accepts the warning about "mov"; only then does the guard get to the hand
    // edits, where the second Yes asks to keep them and so runs into the conflict.
    ScriptedQuestions questions({Answer::Yes, Answer::Yes});
    RecordingStatus status;
    AskingBuildGuard([&] { return otherProto; }, questions, status).MayWrite(Target().string());
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_NE(questions.asked[0].find("[reserved-word] method mov: "), std::string::npos) << questions.asked[0];
    // The default is No for warnings, whereas the question about hand edits defaults to Yes.
    EXPECT_EQ(questions.defaults[0], Answer::No);
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_NE(questions.told[0].find("line 33 of Point.asm (<declarations>) meets line 33 of the new file"),
              std::string::npos)
        << questions.told[0];
}

// A directory at the target path is neither questioned nor removed: the guard returns true and the
// write that follows meets the obstacle.
TEST_F(GuardedBuildTest, a_folder_in_the_way_is_left_for_build_to_fail_on) {
    fs::create_directory(Target());
    ScriptedQuestions questions({});
    RecordingStatus status;
    AskingBuildGuard guard([] { return PointDescription(); }, questions, status);
    EXPECT_TRUE(guard.MayWrite(Target().string()));
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(fs::is_directory(Target()));
}

// A child in the save folder: its parent's class file beside it or not, and
// an own member that the parent has already.
TEST_F(GuardedBuildTest, a_child_is_built_against_its_parents_file_in_the_save_folder) {
    // Goes from the description through the model and the fields and back to a description, so
    // that the guard receives the class in the form the window would supply.
    const ClassDescription circle = *LoadDescription(ReadFixture("../cli/inputs/circle_nodoc.json")).description;
    MemoryTrace trace;
    // As the window holds it: the overrides' PROTO lists are their ancestor's, unknown to the records.
    ClassModel model = BuildModel(circle, trace);
    MemoryFields fields;
    fields.Write(Field::ClassName, "Circle");
    fields.Write(Field::ParentName, "Shape");
    const ClassDescription window = DescribeWindowClass(fields, model.methods, model.variables);
    // Not the fixture's usual target: the file is named after the child, and its folder is where
    // Shape.asm is looked for.
    const fs::path target = folder_ / "Circle.asm";
    {
        // First run, with no Shape.asm in the folder. The overrides cannot be resolved, so the
        // guard refuses without a question and names the file it lacks.
        ScriptedQuestions questions({});
        RecordingStatus status;
        AskingBuildGuard build([&] { return window; }, questions, status);
        EXPECT_FALSE(build.MayWrite(target.string()));
        EXPECT_NE(status.Last().find("Not Written"), std::string::npos) << status.Last();
        EXPECT_NE(status.Last().find("Shape.asm was not found"), std::string::npos) << status.Last();
    }
    // Supplying the parent's file is the only change before the second run, so the different
    // outcome comes from it alone.
    fs::copy_file(fs::path(QUORVEX_FIXTURES) / "../cli/inputs/ancestors/Shape.asm", folder_ / "Shape.asm");
    ScriptedQuestions questions({});
    RecordingStatus status;
    AskingBuildGuard build([&] { return window; }, questions, status);
    // Asserted rather than expected, because the steps below use what this guard found out about
    // the ancestors.
    ASSERT_TRUE(build.MayWrite(target.string())) << status.Last();
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(build.WrittenNote(), "");
    MemoryOutput written;
    // Inherited() is read after MayWrite and handed to the writer, which needs it for the PROTO
    // lists of the overrides. The output goes to memory, so this step leaves no Circle.asm in the
    // folder to raise a question about hand edits later.
    WriteWindowClass(fields, model.methods, model.variables, written, status, build.Inherited());
    EXPECT_EQ(written.Bytes(), CircleWithoutDocumentation());

    ClassDescription own = window;
    // This Draw is added as the class's own method, not as an override, so it collides with the
    // Draw of Shape. That is a warning the user may accept, not a refusal, hence the one question.
    own.methods.push_back({"Draw", ", :DWORD", ""});
    ScriptedQuestions asked({Answer::No});
    AskingBuildGuard warned([&] { return own; }, asked, status);
    EXPECT_FALSE(warned.MayWrite(target.string()));
    ASSERT_EQ(asked.asked.size(), 1u);
    EXPECT_NE(asked.asked[0].find("[parent-member] method Draw"), std::string::npos) << asked.asked[0];
    EXPECT_NE(asked.asked[0].find("; delete it, then choose it in Edit > Override Method to override Shape's method"),
              std::string::npos)
        << asked.asked[0];

    // The structure _Shape_ is Shape's include guard.
    ClassDescription guard = window;
    // The clash is between symbols, not files: no file named _Shape_.asm is needed for the
    // warning.
    guard.className = "_Shape_";
    ScriptedQuestions clash({Answer::No});
    AskingBuildGuard clashed([&] { return guard; }, clash, status);
    EXPECT_FALSE(clashed.MayWrite((folder_ / "_Shape_.asm").string()));
    ASSERT_EQ(clash.asked.size(), 1u);
    EXPECT_NE(clash.asked[0].find("[symbol-clash] class _Shape_"), std::string::npos) << clash.asked[0];
}

// BUILD refuses what the command line refuses of a chain of parents: a
// parent that is no class name, and an override while a grandparent's
// file is missing, though the parent has the method.
TEST_F(GuardedBuildTest, a_chain_that_the_command_line_refuses_writes_nothing) {
    // Shape.asm does exist in the subfolder, so a parent written as a path is refused for its form
    // and not because no file is there.
    fs::create_directories(folder_ / "sub");
    fs::copy_file(fs::path(QUORVEX_FIXTURES) / "../cli/inputs/ancestors/Shape.asm", folder_ / "sub" / "Shape.asm");
    // Ring's parent for the last row. Circle itself derives from Shape, whose file is missing from
    // this folder, so the chain breaks one step above the parent.
    std::ofstream(folder_ / "Circle.asm", std::ios::binary) << CircleWithoutDocumentation();
    // The character position counts from one: in "sub\Shape" the letters s, u and b are 1 to 3 and
    // the separator is 4.
    const struct {
        std::string parent;
        bool overrides;
        std::string status;
    } cases[] = {
        {"sub\\Shape", false, "the parent \"sub\\Shape\" is not a class name: character 4 ('\\')"},
        {"sub/Shape", false, "the parent \"sub/Shape\" is not a class name: character 4 ('/')"},
        {"Circle", true, "cannot override \"Draw\": the class file of Shape is needed; Shape.asm was not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        ClassDescription ring;
        ring.className = "Ring";
        ring.parentName = c.parent;
        ring.methods.push_back({"Draw", "", ""});
        // Only the last row marks Draw as an override. The other two are refused for the parent's
        // name even without one.
        ring.methods[0].overrides = c.overrides;
        MemoryTrace trace;
        ClassModel model = BuildModel(ring, trace);
        MemoryFields fields;
        fields.Write(Field::ClassName, ring.className);
        fields.Write(Field::ParentName, c.parent);
        const ClassDescription window = DescribeWindowClass(fields, model.methods, model.variables);
        ScriptedQuestions questions({});
        RecordingStatus status;
        AskingBuildGuard build([&] { return window; }, questions, status);
        EXPECT_FALSE(build.MayWrite((folder_ / "Ring.asm").string()));
        EXPECT_TRUE(questions.asked.empty());
        // The prefix shows that the build was refused and the next check shows why, so a refusal
        // for another reason fails the test.
        EXPECT_TRUE(status.Last().starts_with("Not Written! ")) << status.Last();
        EXPECT_NE(status.Last().find(c.status), std::string::npos) << status.Last();
        EXPECT_FALSE(fs::exists(folder_ / "Ring.asm"));
    }
}

// BUILD checks the class against the class files in the save folder: one
// with its class prefix is warned of, its own file and a copy of it are not.
TEST_F(GuardedBuildTest, the_class_files_beside_the_target_are_checked_against) {
    // Point and Point3D begin with the same four letters and so both get the class prefix "Poin_".
    ClassDescription point3d = PointDescription();
    point3d.className = "Point3D";
    NullTrace none;
    WriteFile(folder_ / "Point3D.asm", GenerateClassFile(point3d, none));
    // The target's own file and the copy both hold class Point with that same prefix. They are the
    // two that must raise no warning.
    WriteFile(Target(), ReadFixture("point.asm"));
    WriteFile(folder_ / "PointCopy.asm", ReadFixture("point.asm"));
    ScriptedQuestions questions({Answer::No});
    RecordingStatus status;
    AskingBuildGuard build([] { return PointDescription(); }, questions, status);
    EXPECT_FALSE(build.MayWrite(Target().string()));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_NE(questions.asked[0].find("[shared-prefix] class Point: the class \"Point\" has the same class prefix "
                                      "\"Poin_\" as the class \"Point3D\" in "),
              std::string::npos)
        << questions.asked[0];
    // One question can list several warnings, so the count in the status is what proves that
    // neither the own file nor the copy was added to the list.
    EXPECT_EQ(status.Last(), "Not Written! The class has 1 warning");
}

// Without overrides a missing parent's file stops nothing and asks nothing:
// the status line is to say once that the checks against it were skipped.
TEST_F(GuardedBuildTest, a_child_beside_no_parents_file_is_written_with_a_note) {
    // The class gets a parent but no method marked as an override, so nothing that has to be
    // written depends on Shape.asm.
    ClassDescription point = PointDescription();
    point.parentName = "Shape";
    ScriptedQuestions questions({});
    RecordingStatus status;
    AskingBuildGuard build([&] { return point; }, questions, status);
    ASSERT_TRUE(build.MayWrite(Target().string())) << status.Last();
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(questions.told.empty());
    // The guard shows nothing itself. The remark is fetched through WrittenNote once MayWrite has
    // run, for the caller to add to its own status.
    EXPECT_TRUE(status.shown.empty()) << status.Last();
    const std::string note = build.WrittenNote();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The text opens with a comma because it continues another sentence.
    EXPECT_EQ(note.rfind(", note: the checks against the members of the ancestors were skipped: Shape.asm was not "
                         "found (looked in ",
                         0),
              0u)
        << note;
    // Looks for the folder's last part only, so the check does not depend on how the rest of the
    // path is spelled.
    EXPECT_NE(note.find(folder_.filename().string()), std::string::npos) << note;
}

}  // namespace
}  // namespace quorvex
