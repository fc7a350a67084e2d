#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "class_file/class_folder.hpp"
#include "commands/check_before_write.hpp"
#include "description/description.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"
#include "support/scripted_questions.hpp"
#include "support/target_folder.hpp"
#include "support/test_text.hpp"
#include "window/build_guard.hpp"
#include "window/classes_below.hpp"

namespace quorvex {
namespace {

using namespace quorvex::testing;
namespace fs = std::filesystem;

// Shape, Circle below it overriding Draw, Ring below Circle overriding
// Area, Square below Shape overriding Area.
constexpr const char* kShape =
    R"({"class": "Shape", "methods": [{"name": "Area", "proto": ""}, {"name": "Draw", "proto": ", :DWORD"},)"
    R"( {"name": "Move", "proto": ", :DWORD, :DWORD"}]})";
constexpr const char* kCircle =
    R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "override": true},)"
    R"( {"name": "Grow", "proto": ", :DWORD"}]})";
constexpr const char* kRing =
    R"({"class": "Ring", "parent": "Circle", "methods": [{"name": "Area", "override": true},)"
    R"( {"name": "Spin", "proto": ", :DWORD"}]})";
constexpr const char* kSquare = R"({"class": "Square", "parent": "Shape", "methods": [{"name": "Area", "override": true}]})";
// What BUILD writes: Circle gains an override of Move; Shape renames Draw
// and gives Area a parameter.
constexpr const char* kCircleWithMove =
    R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "override": true},)"
    R"( {"name": "Move", "override": true}, {"name": "Grow", "proto": ", :DWORD"}]})";
constexpr const char* kShapeRenamed =
    R"({"class": "Shape", "methods": [{"name": "Area", "proto": ", :DWORD"}, {"name": "Paint", "proto": ", :DWORD"},)"
    R"( {"name": "Move", "proto": ", :DWORD, :DWORD"}]})";

constexpr const char* kMoveStore = "   mov [edi].Move, offset Circ_Move_Funct    ; override of Circle\n";
constexpr const char* kSpinEdit = "   inc eax    ; Spin by hand\n";

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The class file of the description, against its ancestors in the folder.
std::string ClassFileOf(const fs::path& folder, const char* json) {
    ClassDescription description = *LoadDescription(json).description;
    const fs::path folders[] = {folder};
    EXPECT_FALSE(commands::ResolveAncestors(description, folders).refused) << json;
    NullTrace none;
    return GenerateClassFile(description, none);
}

void InsertAfter(const fs::path& file, const std::string& anchor, const std::string& lines) {
    std::string bytes = ReadBytes(file);
    const std::size_t at = bytes.find(anchor);
    ASSERT_NE(at, std::string::npos) << anchor;
    bytes.insert(bytes.find('\n', at) + 1, lines);
    WriteFile(file, bytes);
}

class ClassesBelowTest : public TargetFolderTest {
protected:
    void SetUp() override {
        TargetFolderTest::SetUp();
        MakeHierarchy();
    }
    // The four class files, anew, Ring's Spin edited by hand.
    void MakeHierarchy() {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* json : {kShape, kCircle, kRing, kSquare})
            WriteFile(File(LoadDescription(json).description->className), ClassFileOf(folder_, json));
        InsertAfter(File("Ring"), "Ring_Spin_Funct  PROC", kSpinEdit);
    }
    fs::path File(const std::string& className) const { return folder_ / (className + ".asm"); }

    // BUILD of the description: the folder is listed, the class file
    // written, then the classes below are looked at.
    ClassesBelowOutcome Build(const char* json, Questions& questions) {
        const std::vector<class_file::ClassFileInFolder> listed = class_file::ClassFilesIn(folder_);
        const std::string className = LoadDescription(json).description->className;
        WriteFile(File(className), ClassFileOf(folder_, json));
        return UpdateClassesBelow(listed, className, folder_, questions);
    }
};

// The change above, a hand edit of Ring's, the answer: what was asked and
// told, what became of each file, and what the status line adds.
TEST_F(ClassesBelowTest, scenarios) {
    const std::string where = "   mov [edi].Draw, offset Circ_Draw_Funct    ; override of Circle\n";
    const struct {
        std::string name;
        const char* built;
        std::function<void(const fs::path& ring)> edit;  // of Ring.asm, beyond the Spin edit
        std::deque<Answer> answers;
        std::string asked;  // a part of the one question; "" for none
        std::string told;   // a part of the one box told; "" for none
        std::map<std::string, std::string> holds;  // a part of each file named afterwards; "" for as it was
        std::string status;
    } cases[] = {
        {"Yes keeps the hand edit", kCircleWithMove, nullptr, {Answer::Yes},
         "1 class below Circle is out of date:\n\nRing.asm\n\nUpdate it too, keeping its hand edits?", "",
         {{"Ring", kMoveStore}}, ", 1 class below updated"},
        {"No leaves it", kCircleWithMove, nullptr, {Answer::No}, "Ring.asm", "", {{"Ring", ""}},
         ", 1 class below is out of date"},
        {"a conflict leaves the file alone", kCircleWithMove,
         [&](const fs::path& ring) { InsertAfter(ring, where, "   xor eax, eax    ; by hand, where the store goes\n"); },
         {Answer::Yes}, "Ring.asm", "Ring.asm was not written: its changes made by hand meet the changes its ancestors bring.\n\nline ",
         {{"Ring", ""}}, ", 1 class below is out of date"},
        {"only the class can follow a rename, the others are updated", kShapeRenamed, nullptr, {Answer::Yes},
         "3 classes below Shape are out of date.\n\nThis one needs its class changed, as an override names a "
         "method that no ancestor has now (open it, change it and BUILD it):\n\nCircle.asm: no ancestor has a "
         "method \"Draw\" to override",
         "", {{"Circle", ""}, {"Ring", "Ring_Area_Funct  PROC uses edi lpTHIS:DWORD, A:DWORD\n"},
              {"Square", "Squa_Area_Funct  PROC uses edi lpTHIS:DWORD, A:DWORD\n"}},
         ", 2 classes below updated, 1 class below is out of date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeHierarchy();
        if (c.edit) c.edit(File("Ring"));
        std::map<std::string, std::string> before;
        for (const auto& [name, part] : c.holds) before[name] = ReadBytes(File(name));
        ScriptedQuestions questions(c.answers);
        const ClassesBelowOutcome outcome = Build(c.built, questions);
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_NE(questions.asked[0].find(c.asked), std::string::npos) << questions.asked[0];
        EXPECT_EQ(questions.defaults[0], Answer::Yes);
        if (c.told.empty()) {
            EXPECT_TRUE(questions.told.empty()) << questions.told[0];
        } else {
            ASSERT_EQ(questions.told.size(), 1u);
            EXPECT_NE(questions.told[0].find(c.told), std::string::npos) << questions.told[0];
        }
        for (const auto& [name, part] : c.holds) {
            const std::string after = ReadBytes(File(name));
            if (part.empty()) {
                EXPECT_EQ(after, before[name]) << name;
            } else {
                EXPECT_NE(after.find(part), std::string::npos) << name << ":\n" << after;
            }
        }
        EXPECT_NE(ReadBytes(File("Ring")).find(kSpinEdit), std::string::npos);
        EXPECT_EQ(ClassesBelowStatus(outcome), c.status);
    }
}

// The refreshed files match their ancestors now: BUILD again asks nothing.
TEST_F(ClassesBelowTest, after_yes_nothing_below_is_out_of_date) {
    ScriptedQuestions yes({Answer::Yes});
    Build(kCircleWithMove, yes);
    ScriptedQuestions again({});
    const ClassesBelowOutcome outcome = Build(kCircleWithMove, again);
    EXPECT_TRUE(again.asked.empty()) << again.asked[0];
    EXPECT_TRUE(again.told.empty());
    EXPECT_EQ(ClassesBelowStatus(outcome), "");
}

// When none can be refreshed, nothing is offered: the box only tells.
TEST_F(ClassesBelowTest, a_class_that_only_its_description_can_change_is_told_of_not_offered) {
    fs::remove(File("Ring"));
    fs::remove(File("Square"));
    ScriptedQuestions questions({});
    const ClassesBelowOutcome outcome = Build(kShapeRenamed, questions);
    EXPECT_TRUE(questions.asked.empty()) << questions.asked[0];
    ASSERT_EQ(questions.told.size(), 1u);
    EXPECT_TRUE(questions.told[0].starts_with("1 class below Shape is out of date.\n\nThis one needs its class changed"))
        << questions.told[0];
    EXPECT_EQ(questions.told[0].find("Update"), std::string::npos) << questions.told[0];
    EXPECT_EQ(ClassesBelowStatus(outcome), ", 1 class below is out of date");
}

TEST(classes_below_question, names_a_handful_of_files_and_counts_the_rest) {
    std::vector<commands::StaleDescendant> stale;
    for (int i = 0; i < 7; ++i) stale.push_back({"C:\\src\\Kid" + std::to_string(i) + ".asm", {"why"}, true});
    const std::string question = ClassesBelowQuestion("Shape", stale);
    EXPECT_EQ(question, "7 classes below Shape are out of date:\n\nKid0.asm\nKid1.asm\nKid2.asm\nKid3.asm\nKid4.asm\n"
                        "... and 2 more\n\nUpdate them too, keeping their hand edits?");
}

// Through BUILD's guard: the folder as listed before the write, after
// BUILD's write or the guard's own, and no question when nothing below is
// stale.
TEST_F(ClassesBelowTest, the_guard_asks_after_the_write_with_the_folder_it_listed) {
    ClassDescription circle = *LoadDescription(kCircleWithMove).description;
    ScriptedQuestions questions({Answer::No});
    RecordingStatus status;
    AskingBuildGuard guard([&] { return circle; }, questions, status);
    ASSERT_TRUE(guard.MayWrite(File("Circle").string())) << status.Last();
    EXPECT_TRUE(questions.asked.empty());
    WriteFile(File("Circle"), ClassFileOf(folder_, kCircleWithMove));
    EXPECT_EQ(guard.AfterWrite(), ", 1 class below is out of date");
    ASSERT_EQ(questions.asked.size(), 1u);

    // Kept hand edits, with nothing new: the guard asks itself.
    InsertAfter(File("Circle"), "Circ_Grow_Funct  PROC", "   inc eax    ; Grow by hand\n");
    ScriptedQuestions keep({Answer::Yes, Answer::No});
    AskingBuildGuard kept([&] { return circle; }, keep, status);
    EXPECT_FALSE(kept.MayWrite(File("Circle").string()));
    ASSERT_EQ(keep.asked.size(), 2u);
    EXPECT_TRUE(keep.asked[1].starts_with("1 class below Circle is out of date")) << keep.asked[1];
    EXPECT_EQ(status.Last(), "Up To Date! " + File("Circle").string() + ", 1 class below is out of date");

    ScriptedQuestions none({});
    AskingBuildGuard square([] { return *LoadDescription(kSquare).description; }, none, status);
    ASSERT_TRUE(square.MayWrite(File("Square").string())) << status.Last();
    EXPECT_EQ(square.AfterWrite(), "");
    EXPECT_TRUE(none.asked.empty());
    EXPECT_TRUE(none.told.empty());
}

}  // namespace
}  // namespace quorvex
