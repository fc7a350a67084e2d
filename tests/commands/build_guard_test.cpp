/*
 * Checks the step that decides, before a class file is written, whether the write may go on. The
 * window's class becomes a ClassDescription, its warnings are worded in window terms and put as a
 * question, and the file at the target path is classified and, when hand edits are kept, merged.
 * AskingBuildGuard::MayWrite returns true when the caller is to write the file, and false when the
 * guard has refused or has already dealt with the file itself. The guard tests work on files in a
 * temporary folder, with ScriptedQuestions standing for the user and RecordingStatus for the
 * status line.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "commands/build_guard.hpp"
#include "checks/window_terms.hpp"
#include "class_build/class_build.hpp"
#include "class_build/window_class.hpp"
#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "generator/class_writer.hpp"
#include "support/fakes.hpp"
#include "update/existing_class_file.hpp"
#include "update/opened_file.hpp"

namespace quorvex {
namespace {

using namespace quorvex::testing;
namespace fs = std::filesystem;

// Generates with the trace dropped. The result is compared byte for byte with fixtures and with
// what the window's records give.
std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

// The optional is dereferenced unchecked, so the example has to load. Each call loads it anew,
// which lets a test change its own description without touching another's.
ClassDescription PointDescription() {
    return *LoadDescription(ReadFixture("../../examples/point.json")).description;
}

// Brings one class to bytes by two routes, straight from the window's records and through
// description, JSON and loader. Equal bytes show that saving loses nothing the generator needs.
TEST(window_class_test, the_window_class_saved_and_loaded_builds_the_window_file) {
    PointExample point;
    point.fields.Write(Field::ParentName, "Shape");
    // Only kMakeSetter is passed, so Y has to come back with set but no get, beside the example's
    // first variable, which has both.
    AddVariable(point.methods, point.variables, "Y", TypeCode::Word, "7", kMakeSetter, point.trace);
    const ClassDescription described = DescribeWindowClass(point.fields, point.methods, point.variables);
    // Accessors come back as flags of their variables and not as methods, so Y's setter leaves the
    // number of methods at 1.
    ASSERT_EQ(described.methods.size(), 1u);
    ASSERT_EQ(described.variables.size(), 2u);
    EXPECT_TRUE(described.variables[0].get && described.variables[0].set);
    EXPECT_TRUE(!described.variables[1].get && described.variables[1].set);

    MemoryOutput window;
    RecordingStatus status;
    WriteClassFile({point.fields, point.methods, point.variables}, window, status);
    const LoadedDescription loaded = LoadDescription(DescriptionToJson(described));
    ASSERT_TRUE(loaded.description) << loaded.error.message;
    EXPECT_EQ(Generate(*loaded.description), window.Bytes());
}

TEST(window_class_test, each_variable_of_one_name_takes_an_accessor_of_its_own) {
    MemoryFields fields;
    fields.Write(Field::ClassName, "Twin");
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
    AddVariable(methods, variables, "X", TypeCode::Dword, "0", kMakeGetter, trace);
    // Same name but no accessor flags: a lookup by name alone would credit the first X's getter to
    // this one too.
    AddVariable(methods, variables, "X", TypeCode::Dword, "1", 0, trace);
    const ClassDescription described = DescribeWindowClass(fields, methods, variables);
    ASSERT_EQ(described.variables.size(), 2u);
    // Adding the two bools counts the getters. Either X may hold it, 1 + 0 or 0 + 1, but a getter
    // credited to both would give 2.
    EXPECT_EQ(described.variables[0].get + described.variables[1].get, 1);
    // The getter's record must be claimed by a variable; left over, it would show up here as a
    // method of its own.
    EXPECT_TRUE(described.methods.empty());
}

TEST(window_terms_test, warnings_name_the_symbol_as_the_window_shows_it) {
    ClassDescription description{"Point", "Shape", {{"Move", "", ""}, {"Size", "", ""}}, {{"my var", TypeCode::Dword, "0"}}};
    // The index picks the entry and the part after it does not matter: methods[0].proto and
    // methods[1].name both give "method" and the name. Index 9 lies past the two methods, so that
    // path comes back as it was, and an empty path gives an empty symbol.
    const struct {
        std::string where, symbol;
    } cases[] = {
        {"methods[1].name", "method Size"}, {"methods[0].proto", "method Move"},
        {"variables[0].value", "variable my var"}, {"class", "class Point"},
        {"parent", "parent Shape"}, {"", ""}, {"methods[9].name", "methods[9].name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(checks::SymbolInWindowTerms({c.where, "m"}, description), c.symbol);
    }
    EXPECT_EQ(checks::WarningInWindowTerms({"methods[1].name", "the text", "reserved-word"}, description),
              "[reserved-word] method Size: the text");
}

TEST(window_terms_test, messages_name_entries_as_the_lists_do_in_the_window_code_page) {
    // The description holds single-byte characters, F6 and DF, as the window does. The literal is
    // split before "e" because a hex escape swallows every hex digit that follows it.
    const ClassDescription description{"Gr\xF6\xDF" "e", "", {{"Move", "", ""}, {"getX", "", ""}},
                                       {{"X", TypeCode::Dword, "0", true}}};
    // Paths are replaced inside the message as well as in front of it, and the full stop after
    // variables[0].name stays. An index past the list is left alone in both places. The last row
    // turns UTF-8 into the window's code page: the two bytes C3 B6 become the one byte F6.
    const struct {
        Problem warning;
        std::string line;
    } cases[] = {
        {{"methods[1].name", "the get accessor \"getX\" is also methods[1].name; rename", "duplicate-member"},
         "[duplicate-member] method getX: the get accessor \"getX\" is also method getX; rename"},
        {{"methods[0].name", "\"Move\" is also methods[0].name and variables[0].name.", "duplicate-member"},
         "[duplicate-member] method Move: \"Move\" is also method Move and variable X."},
        {{"methods[7].name", "past the list: methods[7].name", "x"}, "[x] methods[7].name: past the list: methods[7].name"},
        {{"class", "\"Gr\xC3\xB6\xC3\x9F" "e\" has character 3 ('\xC3\xB6')", "not-identifier"},
         "[not-identifier] class Gr\xF6\xDF" "e: \"Gr\xF6\xDF" "e\" has character 3 ('\xF6')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(checks::WarningInWindowTerms(c.warning, description), c.line);
    }
}

TEST(window_terms_test, the_question_shows_some_warnings_and_counts_the_rest) {
    const ClassDescription description{"Point", "", {}, {}};
    const std::vector<Problem> warnings(3, Problem{"class", "bad", "not-identifier"});
    // With 3 warnings and a limit of 2, two are written out and 3 - 2 = 1 is counted in the
    // closing line.
    const std::string question = checks::BuildWarningsQuestion(warnings, description, 2);
    EXPECT_EQ(question, "The class has 3 warnings:\n\n[not-identifier] class Point: bad\n"
                        "[not-identifier] class Point: bad\n... and 1 more\n\nWrite the file anyway?");
}

TEST(existing_class_file_test, classifies_what_stands_in_the_way) {
    std::string edited = ReadFixture("point_filled.asm");
    // An absent file is nullopt and not an empty string, so that "nothing there" stays distinct
    // from a file without content.
    const struct {
        std::optional<std::string> onDisk;
        update::ExistingFileKind kind;
    } cases[] = {
        {std::nullopt, update::ExistingFileKind::Missing},
        {ReadFixture("point.asm"), update::ExistingFileKind::Untouched},
        {edited, update::ExistingFileKind::HandEdited},
        {std::string("hello\n"), update::ExistingFileKind::NotClassFile},
    };
    for (const auto& c : cases) {
        // Class files are long, so 20 characters are enough to tell the rows apart in a failure
        // message.
        SCOPED_TRACE(c.onDisk.value_or("(none)").substr(0, 20));
        EXPECT_EQ(update::ClassifyExistingFile(c.onDisk).kind, c.kind);
    }
    // A file that is no class file also reports where reading stopped; a line of 0 would mean that
    // no place was given.
    EXPECT_GT(update::ClassifyExistingFile(std::string("hello\n")).unreadable.line, 0u);
}

TEST(opened_file_test, reads_class_files_and_descriptions_with_their_own_readers) {
    // The reader follows from the file name. The bytes are handed over separately, so no file of
    // that name has to exist.
    const update::OpenedFile asmFile = update::ReadOpenedFile("Point.asm", ReadFixture("point_filled.asm"));
    ASSERT_TRUE(asmFile.description);
    EXPECT_TRUE(asmFile.classFile);
    // The filled fixture has hand-written code, yet its description generates the plain point.asm:
    // procedure bodies are no part of a description.
    EXPECT_EQ(Generate(*asmFile.description), ReadFixture("point.asm"));
    EXPECT_TRUE(asmFile.disagreements.empty());

    std::string typedefEdited = ReadFixture("point.asm");
    // The search text ends in a line break to match only a list that stops after three entries.
    // The count 22 is 6 + 2 + 6 + 2 + 6, the list without that break, so the line still ends where
    // it did.
    typedefEdited.replace(typedefEdited.find(":DWORD, :DWORD, :DWORD\n"), 22, ":DWORD, :DWORD, :DWORD, :SDWORD");
    const update::OpenedFile disagreeing = update::ReadOpenedFile("Point.asm", typedefEdited);
    ASSERT_TRUE(disagreeing.description);
    // The TYPEDEF wins over the procedure. Its list now has four entries, and proto holds the last
    // three, each with its leading comma; the first :DWORD is not part of proto.
    EXPECT_EQ(disagreeing.description->methods.at(0).proto, ", :DWORD, :DWORD, :SDWORD");
    EXPECT_EQ(disagreeing.disagreements,
              std::vector<std::string>{"method Move: its TYPEDEF (line 33) takes (:DWORD, :DWORD, :SDWORD), its "
                                       "procedure (line 159) (:DWORD, :DWORD)"});

    // The capitals in the extension show that the choice of reader ignores case.
    const update::OpenedFile json = update::ReadOpenedFile("point.JSON", ReadFixture("../../examples/point.json"));
    ASSERT_TRUE(json.description);
    EXPECT_FALSE(json.classFile);

    // A method name of 40 characters does not keep the file from opening; it costs one warning.
    const update::OpenedFile cut =
        update::ReadOpenedFile("c.json", R"({"class": "C", "methods": [{"name": ")" + std::string(40, 'm') + R"("}]})");
    ASSERT_TRUE(cut.description);
    EXPECT_EQ(cut.warnings.size(), 1u);

    // Each error is a fragment looked for in the message, not the whole text. The last row is
    // well-formed JSON that is refused for want of a class.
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
        const update::OpenedFile opened = update::ReadOpenedFile(c.name, c.bytes);
        EXPECT_FALSE(opened.description);
        EXPECT_NE(opened.error.find(c.error), std::string::npos) << opened.error;
    }
}

// Gives the answers in turn and keeps what it was asked and told.
class ScriptedQuestions final : public commands::Questions {
public:
    explicit ScriptedQuestions(std::deque<commands::Answer> answers) : answers_(std::move(answers)) {}
    // Question and default are recorded before an answer is picked, so asked and defaults stay
    // equally long. Once the script runs out the default is returned, and a question too many
    // shows in the size of asked instead of ending the test.
    commands::Answer Ask(std::string_view text, commands::Choices, commands::Answer byDefault) override {
        asked.emplace_back(text);
        defaults.push_back(byDefault);
        if (answers_.empty()) return byDefault;
        const commands::Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void Tell(std::string_view text) override { told.emplace_back(text); }
    // Boxes that only inform go to told, apart from the questions, so a test can count each kind
    // on its own.
    std::vector<std::string> asked, told;
    std::vector<commands::Answer> defaults;

private:
    std::deque<commands::Answer> answers_;
};

// Binary mode keeps line ends as they are on disk, which the byte comparisons rely on. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary and closes at the end of the statement, so the bytes are on disk
// before the guard looks. Earlier content is replaced.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class GuardedBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other runs of these tests may share the machine's temporary folder.
        folder_ = fs::temp_directory_path() /
                  ("quorvex_guard_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(std::random_device()()));
        // Removing a folder that does not exist is no error, so this also serves the usual case of
        // a fresh name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Runs after a failed ASSERT too, so a test that stops early leaves no folder behind.
    void TearDown() override { fs::remove_all(folder_); }
    fs::path Target() const { return folder_ / "Point.asm"; }

    fs::path folder_;
};

// The file in the way, the class the window holds, the user's answers:
// whether BUILD goes on, what was asked, the status and the file afterwards.
TEST_F(GuardedBuildTest, scenarios) {
    using commands::Answer;
    const std::string generated = ReadFixture("point.asm");
    const std::string edited = ReadFixture("point_filled.asm");
    // One method more than the fixtures declare, so that a merge has something new to bring in.
    ClassDescription wider = PointDescription();
    wider.methods.push_back({"Grow", "", ""});
    ClassDescription reserved = PointDescription();
    reserved.methods.push_back({"mov", "", ""});
    // Changes Move's parameter list, whose TYPEDEF the file on disk has in a changed form as well.
    // Two different changes to the same place are what makes a conflict.
    ClassDescription otherProto = PointDescription();
    otherProto.methods[0].proto = ", :DWORD";
    const std::string editedProc = ReadFixture("point_typedef_edited.asm");
    ClassDescription longName = PointDescription();
    longName.className = std::string(40, 'P');
    ClassDescription shape = PointDescription();
    shape.className = "Shape";
    // Drops the method whose procedure was edited by hand; the merge then has to keep a procedure
    // that no method asks for.
    ClassDescription withoutMove = PointDescription();
    withoutMove.methods.clear();
    std::string editedSlot = edited;
    // The count 25 is the length of the text searched for, so the remark lands behind the slot on
    // the same line. If the fixture lacked that text, replace would throw. Dropping Move would
    // remove this edited line, hence the conflict expected below.
    editedSlot.replace(editedSlot.find("dd offset Poin_Move_Funct"), 25, "dd offset Poin_Move_Funct ; mine");

    // Yes means different things to the two questions. After warnings it lets BUILD go on, so
    // goesOn is true. After hand edits it makes the guard merge and write the file itself, so
    // goesOn is false even on success; there No is the answer that returns true and leaves the
    // replacing to BUILD. Rows without a told text rely on its default.
    const struct {
        std::string name;
        std::optional<std::string> onDisk;
        ClassDescription window;
        std::deque<Answer> answers;
        bool goesOn;
        std::size_t questions;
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
         "[kept-procedure] Poin_Move_Funct: its method is no longer in the description"},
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
        // Every row starts without a file, whatever the row before it left; removing a missing
        // file is no error.
        fs::remove(Target());
        if (c.onDisk) WriteFile(Target(), *c.onDisk);
        // The rows are const, so the script takes its own copy of the answers and uses that up.
        ScriptedQuestions questions(c.answers);
        RecordingStatus status;
        commands::AskingBuildGuard build([&] { return c.window; }, questions, status);
        EXPECT_EQ(build.MayWrite(Target().string()), c.goesOn);
        EXPECT_EQ(questions.asked.size(), c.questions);
        // Every text starts with the empty string, so this line proves nothing for rows without a
        // status; the next check covers those.
        EXPECT_TRUE(status.Last().starts_with(c.status)) << status.Last();
        if (c.status.empty()) {
            EXPECT_TRUE(status.shown.empty());
        }
        // Compared only where a row gives a content. "hand edits, Yes" gives none, as its file
        // changes; the merged text has a test of its own.
        if (c.fileAfter) {
            EXPECT_EQ(ReadFile(Target()), *c.fileAfter);
        }
        if (c.told.empty()) continue;
        // ASSERT and not EXPECT, since the next line indexes the first entry.
        ASSERT_EQ(questions.told.size(), 1u);
        EXPECT_NE(questions.told[0].find(c.told), std::string::npos) << questions.told[0];
    }
}

TEST_F(GuardedBuildTest, a_kept_edit_is_merged_into_the_new_file) {
    WriteFile(Target(), ReadFixture("point_filled.asm"));
    ClassDescription wider = PointDescription();
    wider.methods.push_back({"Grow", "", ""});
    ScriptedQuestions questions({commands::Answer::Yes});
    RecordingStatus status;
    // The result is not looked at here: with Yes the outcome is the file the guard has written.
    commands::AskingBuildGuard([&] { return wider; }, questions, status).MayWrite(Target().string());
    const std::string merged = ReadFile(Target());
    // Both sides of the merge must be there: the body written by hand in the old file, and the
    // procedure of the method that is new in the window.
    EXPECT_NE(merged.find("   mov eax, A\n   add [edi].X, eax\n"), std::string::npos);
    EXPECT_NE(merged.find("Poin_Grow_Funct  PROC"), std::string::npos);
    EXPECT_EQ(questions.asked[0], "Point.asm holds changes made by hand. Yes: keep them (update the file). "
                                  "No: replace the file. Cancel: write nothing.");
    EXPECT_EQ(questions.defaults[0], commands::Answer::Yes);
    // The order counts: the path is announced before the write and confirmed after it.
    EXPECT_EQ(status.shown, (std::vector<std::string>{"Writing: " + Target().string() + "...", "File Written! " + Target().string()}));
}

TEST_F(GuardedBuildTest, a_conflict_names_its_lines_and_warnings_default_to_no) {
    WriteFile(Target(), ReadFixture("point_typedef_edited.asm"));
    ClassDescription otherProto = PointDescription();
    otherProto.methods[0].proto = ", :DWORD";
    // A reserved word as a name adds a warning, so that both questions come up in one run.
    otherProto.methods.push_back({"mov", "", ""});
    ScriptedQuestions questions({commands::Answer::Yes, commands::Answer::Yes});
    RecordingStatus status;
    commands::AskingBuildGuard([&] { return otherProto; }, questions, status).MayWrite(Target().string());
    // The warnings are asked about first, then the hand edits. Yes to both still ends in a
    // conflict, which is told in a box and not asked.
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_NE(questions.asked[0].find("[reserved-word] method mov: "), std::string::npos) << questions.asked[0];
    // Enter alone must not write a class that has warnings, while the question about hand edits
    // defaults to keeping them.
    EXPECT_EQ(questions.defaults[0], commands::Answer::No);
    ASSERT_EQ(questions.told.size(), 1u);
    // The two numbers belong to different files, the one on disk and the one to be generated; here
    // both happen to be 33.
    EXPECT_NE(questions.told[0].find("line 33 of Point.asm (<declarations>) meets line 33 of the new file"),
              std::string::npos)
        << questions.told[0];
}

TEST_F(GuardedBuildTest, a_folder_in_the_way_is_left_for_build_to_fail_on) {
    fs::create_directory(Target());
    ScriptedQuestions questions({});
    RecordingStatus status;
    commands::AskingBuildGuard guard([] { return PointDescription(); }, questions, status);
    // True without a question, just as for no file at all, and the folder is still there
    // afterwards.
    EXPECT_TRUE(guard.MayWrite(Target().string()));
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(fs::is_directory(Target()));
}

TEST(build_command_test, a_guard_that_says_no_stops_build_before_anything_is_shown_or_made) {
    class Refusing final : public BuildGuard {
    public:
        // Keeps the path, which shows that BUILD had put the file name together before it asked.
        bool MayWrite(const std::string& path) override {
            asked = path;
            return false;
        }
        std::string asked;
    } refusing;
    PointExample point;
    RecordingStatus status;
    MemoryFiles files;
    // The last entry is the guard; BUILD has to ask it before it touches the status line or the
    // files.
    BuildContext context{point.fields, status, point.trace, files, point.methods, point.variables, nullptr, &refusing};
    BuildCommand(context);
    EXPECT_EQ(refusing.asked, "C:\\Point.asm");
    EXPECT_TRUE(status.shown.empty());
    EXPECT_TRUE(files.created.empty());
}

// A child in the save folder: its parent's class file beside it or not, and
// an own member that the parent has already.
TEST_F(GuardedBuildTest, a_child_is_built_against_its_parents_file_in_the_save_folder) {
    const ClassDescription circle = *LoadDescription(ReadFixture("../cli/inputs/circle_nodoc.json")).description;
    MemoryTrace trace;
    // As the window holds it: the overrides' PROTO lists are their ancestor's, unknown to the records.
    ClassModel model = BuildModel(circle, trace);
    MemoryFields fields;
    fields.Write(Field::ClassName, "Circle");
    fields.Write(Field::ParentName, "Shape");
    // Made from the records and not from circle, so the overrides arrive without the parameter
    // lists of their ancestor.
    const ClassDescription window = DescribeWindowClass(fields, model.methods, model.variables);
    const fs::path target = folder_ / "Circle.asm";
    {
        // First without the parent's file: the guard refuses at once and asks nothing useful to
        // answer, so the script is empty. The block keeps this run's status apart from the next
        // one's.
        ScriptedQuestions questions({});
        RecordingStatus status;
        commands::AskingBuildGuard build([&] { return window; }, questions, status);
        EXPECT_FALSE(build.MayWrite(target.string()));
        EXPECT_NE(status.Last().find("Not Written"), std::string::npos) << status.Last();
        EXPECT_NE(status.Last().find("Shape.asm was not found"), std::string::npos) << status.Last();
    }
    // The parent is looked for beside the target, under its class name with .asm.
    fs::copy_file(fs::path(QUORVEX_FIXTURES) / "../cli/inputs/ancestors/Shape.asm", folder_ / "Shape.asm");
    ScriptedQuestions questions({});
    RecordingStatus status;
    commands::AskingBuildGuard build([&] { return window; }, questions, status);
    ASSERT_TRUE(build.MayWrite(target.string())) << status.Last();
    EXPECT_TRUE(questions.asked.empty());
    MemoryOutput written;
    // Inherited() is taken from the guard after its MayWrite has gone through with Shape.asm
    // present. It hands the writer what the records lack, so the bytes can match the fixture.
    WriteClassFile({fields, model.methods, model.variables, nullptr, build.Inherited()}, written, status);
    EXPECT_EQ(written.Bytes(), ReadFixture("../cli/inputs/circle_nodoc.asm"));

    ClassDescription own = window;
    // Shape has a Draw already. Declaring it with a parameter list of its own draws a warning,
    // where the plain overrides above passed without a question.
    own.methods.push_back({"Draw", ", :DWORD", ""});
    ScriptedQuestions asked({commands::Answer::No});
    commands::AskingBuildGuard warned([&] { return own; }, asked, status);
    // The class was written to memory only, so no file is in the way and the single question is
    // the one about the warning.
    EXPECT_FALSE(warned.MayWrite(target.string()));
    ASSERT_EQ(asked.asked.size(), 1u);
    EXPECT_NE(asked.asked[0].find("[parent-member] method Draw"), std::string::npos) << asked.asked[0];
}

}  // namespace
}  // namespace quorvex
