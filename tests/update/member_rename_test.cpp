#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_build/class_build.hpp"
#include "update/class_update.hpp"
#include "class_file/line_text.hpp"
#include "update/member_rename.hpp"

namespace quorvex::update {

using class_file::SplitLines;

namespace {

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to, std::size_t start = 0) {
    const std::size_t at = text.find(from, start);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The file with the procedure's body and its documentation block filled in by hand.
std::string Filled(std::string file, const std::string& procedure) {
    const std::size_t proc = file.find("\n" + procedure + "  PROC");
    EXPECT_NE(proc, std::string::npos) << procedure;
    if (proc == std::string::npos) return file;
    ReplaceOnce(file, "   SetObject edi, Point\n", "   SetObject edi, Point\n   inc eax    ; by hand\n", proc);
    const std::size_t block = file.rfind("; #METHOD:", proc);
    ReplaceOnce(file, "; #DESCRIPTION: MultiLine Description.  <b>HTML TAGS ALLOWED</b>.",
                "; #DESCRIPTION: Filled in by hand.", block);
    return file;
}

ClassDescription Point(std::vector<MethodDescription> methods, std::vector<VariableDescription> variables) {
    return {"Point", "", std::move(methods), std::move(variables)};
}

const MethodDescription kMove{"Move", ", :DWORD, :DWORD", "Moves the point"};
const VariableDescription kX{"X", TypeCode::Dword, "0", true, true};
const VariableDescription kA{"A", TypeCode::Word, "5", true, false};

struct RenameCase {
    const char* name;
    ClassDescription before;
    ClassDescription after;
    std::vector<MemberRename> renames;
    std::string filledBefore;  // the procedure filled in by hand in the file on disk
    std::string filledAfter;   // where that body and documentation are to be after the update
};

// The update of the filled file gives the file generated from the new
// description, filled in the same way under the new name.
TEST(member_rename_test, body_and_documentation_move_to_the_new_name) {
    const RenameCase cases[] = {
        {"method, sorted after the others",
         Point({kMove}, {kX}),
         Point({{"Zoom", kMove.proto, kMove.description}}, {kX}),
         {{"Move", "Zoom"}},
         "Poin_Move_Funct",
         "Poin_Zoom_Funct"},
        {"method with a new PROTO list",
         Point({kMove}, {kX}),
         Point({{"Shift", ", :DWORD, :DWORD, :WORD", "Shifts"}}, {kX}),
         {{"Move", "Shift"}},
         "Poin_Move_Funct",
         "Poin_Shift_Funct"},
        {"variable, with its accessors and initial value",
         Point({kMove}, {kA, kX}),
         Point({kMove}, {{"Z", TypeCode::Word, "5", true, false}, kX}),
         {{"A", "Z"}},
         "Poin_getA_Funct",
         "Poin_getZ_Funct"},
        {"a method and a variable at once",
         Point({kMove}, {kX}),
         Point({{"Zoom", kMove.proto, kMove.description}}, {{"Wide", TypeCode::Dword, "0", true, true}}),
         {{"Move", "Zoom"}, {"X", "Wide"}},
         "Poin_setX_Funct",
         "Poin_setWide_Funct"},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RenamedFile renamed = RenameMembers(Filled(Generate(c.before), c.filledBefore), c.renames, c.after);
        ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
        const UpdateResult updated = UpdateClassFile(*renamed.text, c.after);
        ASSERT_TRUE(updated.bytes.has_value());
        EXPECT_TRUE(updated.warnings.empty());
        EXPECT_EQ(*updated.bytes, Filled(Generate(c.after), c.filledAfter));
    }
}

TEST(member_rename_test, a_hand_edit_that_meets_the_change_is_a_conflict_at_its_line_on_disk) {
    std::string onDisk = Generate(Point({kMove}, {kX}));
    ReplaceOnce(onDisk, "Poin_MovePto    TYPEDEF  PROTO  :DWORD, :DWORD, :DWORD",
                "Poin_MovePto    TYPEDEF  PROTO  :DWORD, :DWORD, :DWORD   ; dx, dy");
    const ClassDescription after = Point({{"Zoom", ", :DWORD", "Zooms"}}, {kX});
    const RenamedFile renamed = RenameMembers(onDisk, std::vector<MemberRename>{{"Move", "Zoom"}}, after);
    ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
    const UpdateResult updated = UpdateClassFile(*renamed.text, after);
    ASSERT_EQ(updated.conflicts.size(), 1u);
    const std::vector<std::string> lines = SplitLines(onDisk).lines;
    const std::size_t line = renamed.lineOnDisk.at(updated.conflicts[0].onDiskLine - 1);
    EXPECT_NE(lines.at(line - 1).find("; dx, dy"), std::string::npos);
}

TEST(member_rename_test, refuses_what_it_cannot_rename) {
    const struct {
        MemberRename rename;
        ClassDescription after;
        const char* error;
    } cases[] = {
        {{"Mov", "Zoom"},
         Point({{"Zoom", "", ""}}, {kX}),
         "--rename Mov=Zoom: the file has no method or variable \"Mov\""},
        {{"Move", "Zoo"}, Point({{"Zoom", "", ""}}, {kX}), "--rename Move=Zoo: the description has no method \"Zoo\""},
        {{"Move", "Scale"},
         Point({{"Scale", "", ""}}, {kX}),
         "--rename Move=Scale: the file has a method \"Scale\" already"},
        {{"X", "Zoom"}, Point({{"Zoom", "", ""}}, {}), "--rename X=Zoom: the description has no variable \"Zoom\""},
        {{"getX", "getY"},
         Point({kMove}, {{"Y", TypeCode::Dword, "0", true, true}}),
         "--rename getX=getY: the file has no method or variable \"getX\""},
    };
    const std::string onDisk = Generate(Point({kMove, {"Scale", "", ""}}, {kX}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const RenamedFile renamed = RenameMembers(onDisk, std::vector<MemberRename>{c.rename}, c.after);
        EXPECT_FALSE(renamed.text.has_value());
        EXPECT_EQ(renamed.error, c.error);
    }
}

}  // namespace
}  // namespace quorvex::update
