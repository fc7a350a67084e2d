/*
 * Tests that renaming members of a class carries the hand edits in its generated assembly file
 * over to the new names. A typical test generates a file from the old description, edits it by
 * exact text replacement, gives it to RenameMembers with the new description, and passes the
 * resulting text and procedures to UpdateClassFile with a freshly generated file. The update must
 * get the renamed text, not the text on disk, or it would still meet the old names. The editing
 * helpers fail the test when their text is not found, so an edit cannot go missing silently.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_file/line_text.hpp"
#include "generate/generate_class.hpp"
#include "update/class_update.hpp"
#include "update/member_rename.hpp"

namespace quorvex::update {

using class_file::SplitLines;

namespace {

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

// Replaces the first match at or after start. It works in place and returns nothing because
// ASSERT_NE can only stand in a void function; a failure leaves this helper alone, and the caller
// goes on with the text unchanged.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to, std::size_t start = 0) {
    const std::size_t at = text.find(from, start);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The file with the procedure's body and its documentation block filled in by hand.
std::string Filled(std::string file, const std::string& procedure) {
    // The line break in front ties the match to the start of a line, so a mention of the procedure
    // further along a line is not taken for its PROC line.
    const std::size_t proc = file.find("\n" + procedure + "  PROC");
    EXPECT_NE(proc, std::string::npos) << procedure;
    if (proc == std::string::npos) return file;
    ReplaceOnce(file, "   SetObject edi, Point\n", "   SetObject edi, Point\n   inc eax    ; by hand\n", proc);
    // The documentation block stands before its procedure, so it is the nearest #METHOD tag going
    // backwards. The body edit above inserts only after proc, which leaves proc valid for this
    // search.
    const std::size_t block = file.rfind("; #METHOD:", proc);
    ReplaceOnce(file, "; #DESCRIPTION: MultiLine Description.  <b>HTML TAGS ALLOWED</b>.",
                "; #DESCRIPTION: Filled in by hand.", block);
    return file;
}

// The class is always Point, but its procedures carry only four letters of it, as in
// Poin_Move_Funct.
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
    // The last case renames a method and a variable together but fills in the setter, so the body
    // must follow X to Poin_setWide_Funct while Move becomes Zoom in the same run.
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
        // The same edit goes into the old file under the old name and into the expected file under
        // the new one, so equality shows both that the edit moved and that nothing else differs.
        const RenamedFile renamed = RenameMembers(Filled(Generate(c.before), c.filledBefore), c.renames, c.after);
        ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
        const UpdateResult updated = UpdateClassFile(*renamed.text, c.after, Generate(c.after), renamed.procedures);
        ASSERT_TRUE(updated.bytes.has_value());
        EXPECT_TRUE(updated.warnings.empty());
        EXPECT_EQ(*updated.bytes, Filled(Generate(c.after), c.filledAfter));
    }
}

// An abstract method's _Abstract procedure, its slot and the comment that
// names it follow the new name, with the hand edit of its break.
TEST(member_rename_test, an_abstract_methods_procedure_follows_its_name) {
    // Both descriptions must be abstract, or the test would change the method's kind along with
    // its name.
    MethodDescription move = kMove, zoom{"Zoom", kMove.proto, kMove.description};
    move.abstract = zoom.abstract = true;
    const auto edited = [](std::string file) {
        ReplaceOnce(file, "   int 3\n", "   int 3    ; by hand\n");
        return file;
    };
    const ClassDescription after = Point({zoom}, {kX});
    const std::vector<MemberRename> renames = {{"Move", "Zoom"}};
    const RenamedFile renamed = RenameMembers(edited(Generate(Point({move}, {kX}))), renames, after);
    ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
    const UpdateResult updated = UpdateClassFile(*renamed.text, after, Generate(after), renamed.procedures);
    ASSERT_TRUE(updated.bytes.has_value());
    EXPECT_TRUE(updated.warnings.empty());
    EXPECT_EQ(*updated.bytes, edited(Generate(after)));
}

// The file with a line of its own in each of these procedures.
std::string Marked(std::string file, const std::vector<std::string>& procedures) {
    // The mark records the procedure's old name and must come through the rename unchanged, so
    // that BodyOf can look a body up by where it started.
    for (const std::string& procedure : procedures) {
        const std::size_t proc = file.find("\n" + procedure + "  PROC");
        EXPECT_NE(proc, std::string::npos) << procedure;
        if (proc != std::string::npos)
            ReplaceOnce(file, "   SetObject edi, Point\n", "   SetObject edi, Point\n   ; body of " + procedure + "\n", proc);
    }
    return file;
}

// The name of the procedure whose body holds the mark of `procedure`.
std::string BodyOf(const std::string& file, const std::string& procedure) {
    const std::size_t mark = file.find("; body of " + procedure + "\n");
    if (mark == std::string::npos) return "";
    // Goes back from the mark to the nearest PROC, then to the start of that line; the text up to
    // PROC is the enclosing procedure's name, such as Poin_Bb_Funct.
    const std::size_t start = file.rfind("\n", file.rfind("  PROC", mark)) + 1;
    return file.substr(start, file.find("  PROC", start) - start);
}

// The renames are made at once, in any order: a swap, a chain, a pair given twice.
TEST(member_rename_test, renames_are_made_at_once) {
    const MethodDescription aa{"Aa", "", ""}, bb{"Bb", "", ""}, cc{"Cc", "", ""};
    // Made one after the other, the chain Aa to Bb, Bb to Cc would take Aa's body on to Cc, and a
    // swap would bring both bodies under one name. In a swap the new description equals the old
    // one, so only the list of renames says that the bodies change places.
    const struct {
        const char* name;
        std::vector<MemberRename> renames;
        ClassDescription after;
        std::vector<std::pair<std::string, std::string>> moved;  // each old procedure's body, and where it is now
    } cases[] = {
        {"a swap", {{"Aa", "Bb"}, {"Bb", "Aa"}}, Point({aa, bb}, {}),
         {{"Poin_Aa_Funct", "Poin_Bb_Funct"}, {"Poin_Bb_Funct", "Poin_Aa_Funct"}}},
        {"a chain, first link first", {{"Aa", "Bb"}, {"Bb", "Cc"}}, Point({bb, cc}, {}),
         {{"Poin_Aa_Funct", "Poin_Bb_Funct"}, {"Poin_Bb_Funct", "Poin_Cc_Funct"}}},
        {"a chain, last link first", {{"Bb", "Cc"}, {"Aa", "Bb"}}, Point({bb, cc}, {}),
         {{"Poin_Aa_Funct", "Poin_Bb_Funct"}, {"Poin_Bb_Funct", "Poin_Cc_Funct"}}},
        {"the same pair twice", {{"Aa", "Cc"}, {"Aa", "Cc"}}, Point({bb, cc}, {}),
         {{"Poin_Aa_Funct", "Poin_Cc_Funct"}, {"Poin_Bb_Funct", "Poin_Bb_Funct"}}},
        {"a variable swapped with another", {{"X", "Y"}, {"Y", "X"}},
         Point({aa, bb}, {{"X", TypeCode::Dword, "0", true, false}, {"Y", TypeCode::Dword, "0", true, false}}),
         {{"Poin_getX_Funct", "Poin_getY_Funct"}, {"Poin_getY_Funct", "Poin_getX_Funct"}}},
    };
    const ClassDescription before =
        Point({aa, bb}, {{"X", TypeCode::Dword, "0", true, false}, {"Y", TypeCode::Dword, "0", true, false}});
    const std::string onDisk =
        Marked(Generate(before), {"Poin_Aa_Funct", "Poin_Bb_Funct", "Poin_getX_Funct", "Poin_getY_Funct"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClassDescription after = c.after;
        // A case without variables of its own keeps X and Y, so their accessors stay in the new
        // file.
        if (after.variables.empty()) after.variables = before.variables;
        const RenamedFile renamed = RenameMembers(onDisk, c.renames, after);
        ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
        const UpdateResult updated = UpdateClassFile(*renamed.text, after, Generate(after), renamed.procedures);
        ASSERT_TRUE(updated.bytes.has_value());
        EXPECT_TRUE(updated.warnings.empty());
        for (const auto& [from, to] : c.moved) EXPECT_EQ(BodyOf(*updated.bytes, from), to) << from;
    }
}

// Every way an accessor's body reaches its field follows the variable's new name; other fields stay.
TEST(member_rename_test, a_hand_edited_accessor_reaches_the_renamed_field) {
    // The first three lines reach the field through [edi].X, twice in one line and inside a
    // comment too, and through a PTR cast; the fourth uses Point.X as an offset. Other.X belongs
    // to another structure and XX only begins with X, so both must stay.
    const std::string edited =
        "   mov eax, [edi].X\n   add eax, [edi].X    ; [edi].X twice\n   mov ecx, (Point PTR [edi]).X\n"
        "   lea edx, [edi + Point.X]\n   mov ebx, Other.X\n   mov ebx, [esi].XX\n";
    std::string onDisk = Generate(Point({kMove}, {kX}));
    ReplaceOnce(onDisk, "   mov eax, [edi].X\n", edited);
    const ClassDescription after = Point({kMove}, {{"Wide", TypeCode::Dword, "0", true, true}});
    const RenamedFile renamed = RenameMembers(onDisk, std::vector<MemberRename>{{"X", "Wide"}}, after);
    ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
    EXPECT_NE(renamed.text->find("   mov eax, [edi].Wide\n   add eax, [edi].Wide    ; [edi].Wide twice\n"
                                 "   mov ecx, (Point PTR [edi]).Wide\n   lea edx, [edi + Point.Wide]\n"
                                 "   mov ebx, Other.X\n   mov ebx, [esi].XX\n"),
              std::string::npos)
        << *renamed.text;
}

// The hand edit adds a comment to the PROTO line of Move, while the new description changes that
// very line: its name becomes Zoom and one :DWORD goes.
TEST(member_rename_test, a_hand_edit_that_meets_the_change_is_a_conflict_at_its_line_on_disk) {
    std::string onDisk = Generate(Point({kMove}, {kX}));
    ReplaceOnce(onDisk, "Poin_MovePto    TYPEDEF  PROTO  :DWORD, :DWORD, :DWORD",
                "Poin_MovePto    TYPEDEF  PROTO  :DWORD, :DWORD, :DWORD   ; dx, dy");
    const ClassDescription after = Point({{"Zoom", ", :DWORD", "Zooms"}}, {kX});
    const RenamedFile renamed = RenameMembers(onDisk, std::vector<MemberRename>{{"Move", "Zoom"}}, after);
    ASSERT_TRUE(renamed.text.has_value()) << renamed.error;
    const UpdateResult updated = UpdateClassFile(*renamed.text, after, Generate(after), renamed.procedures);
    ASSERT_EQ(updated.conflicts.size(), 1u);
    const std::vector<std::string> lines = SplitLines(onDisk).lines;
    // Line numbers count from 1 and the vectors from 0, hence the subtractions. The conflict's
    // number refers to the renamed text, and lineOnDisk leads from there to the line in the file
    // before the rename.
    const std::size_t line = renamed.lineOnDisk.at(updated.conflicts[0].onDiskLine - 1);
    EXPECT_NE(lines.at(line - 1).find("; dx, dy"), std::string::npos);
}

TEST(member_rename_test, refuses_what_it_cannot_rename) {
    // Names must match whole and be of the same kind: Mov is not taken for Move, nor Zoo for Zoom,
    // and the variable X cannot become the method Zoom. An accessor such as getX is no member of
    // its own and cannot be renamed by itself.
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
    // These lists contradict themselves. Move to Scale would also clash with the Scale already in
    // the file, so the second text shows that the contradiction is reported first.
    const struct {
        std::vector<MemberRename> renames;
        const char* error;
    } lists[] = {
        {{{"Move", "Zoom"}, {"Scale", "Zoom"}}, "--rename Move=Zoom and Scale=Zoom: two names cannot both become \"Zoom\""},
        {{{"Move", "Zoom"}, {"Move", "Scale"}}, "--rename Move=Zoom and Move=Scale: \"Move\" cannot take two new names"},
    };
    const std::string onDisk = Generate(Point({kMove, {"Scale", "", ""}}, {kX}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const RenamedFile renamed = RenameMembers(onDisk, std::vector<MemberRename>{c.rename}, c.after);
        EXPECT_FALSE(renamed.text.has_value());
        EXPECT_EQ(renamed.error, c.error);
    }
    for (const auto& list : lists) {
        // The new description holds both Zoom and Scale, so a missing name cannot be the cause of
        // the refusal.
        const RenamedFile renamed = RenameMembers(onDisk, list.renames, Point({{"Zoom", "", ""}, {"Scale", "", ""}}, {kX}));
        EXPECT_FALSE(renamed.text.has_value());
        EXPECT_EQ(renamed.error, list.error);
    }
    // A name with a blank is no MASM name, and its member line is not found
    // to rename: refused, where the next step of the rename crashed.
    const RenamedFile blank = RenameMembers(Generate(Point({kMove}, {{"X Y", TypeCode::Dword, "0", false, true}})),
                                            std::vector<MemberRename>{{"X Y", "Z"}},
                                            Point({kMove}, {{"Z", TypeCode::Dword, "0", false, true}}));
    EXPECT_FALSE(blank.text.has_value());
    EXPECT_EQ(blank.error, "the renamed file no longer reads back");
}

}  // namespace
}  // namespace quorvex::update
