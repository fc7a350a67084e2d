/*
 * Tests that updating a class file to a new description keeps what a user changed by hand. A file
 * is generated from a small description, edited as text and passed to UpdateClassFile, which gives
 * back merged bytes with warnings and notes, or conflicts and no bytes. Merged scenario files are
 * read back with ReadClassFile and generated again to compare them with the wanted description.
 * The reader is also tested alone, on edits it accepts and files it refuses. Edits search for
 * exact generated text and expected line numbers count its lines, so both depend on the
 * generator's layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "class_file/class_file_reader.hpp"
#include "generate/generate_class.hpp"
#include "update/class_update.hpp"

#ifdef QUORVEX_ASSEMBLER
#include "assembler.hpp"
#endif

namespace quorvex::update {

using class_file::ReadClass;
using class_file::ReadClassFile;

namespace {

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

// The two flags after the initial value ask for accessors, so the generated file has getX and setX
// beside Move. The PROTO list begins with a comma because it follows the object's own :DWORD: the
// two arguments here are generated as PROTO :DWORD, :DWORD, :DWORD.
ClassDescription Point() {
    return {"Point", "", {{"Move", ", :DWORD, :DWORD", "Moves the point"}}, {{"X", TypeCode::Dword, "0", true, true}}};
}

ClassDescription PointWithScale() {
    ClassDescription point = Point();
    point.methods.push_back({"Scale", ", :DWORD", "Scales the point"});
    return point;
}

ClassDescription PointWithoutMove() {
    ClassDescription point = Point();
    point.methods.clear();
    return point;
}

// Without the variable both accessors go too, since getX and setX come from its flags and not from
// the method list.
ClassDescription PointWithoutX() {
    ClassDescription point = Point();
    point.variables.clear();
    return point;
}

// The name stays and a third argument is added, so the procedure is still Poin_Move_Funct and only
// its argument list differs.
ClassDescription PointWithOtherMove() {
    ClassDescription point = Point();
    point.methods[0].proto = ", :DWORD, :DWORD, :DWORD";
    return point;
}

// Changes the first match only, so the search text must be long enough to pick out one place. When
// it is not found, the failure is recorded and the text goes back unedited, because replace() at
// npos would throw and end the test.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Reaches down to Move's ENDP line because the lines above it can stand in other procedures as
// well; the ENDP line ties the match to Move.
const std::string kMoveBody = "   SetObject edi, Point\n\n   ReleaseObject edi\n   ret\nPoin_Move_Funct  ENDP\n";
const std::string kFilledMoveBody =
    "   SetObject edi, Point\n\n   mov eax, A\n   add [edi].X, eax\n\n   ReleaseObject edi\n   ret\nPoin_Move_Funct  ENDP\n";

std::string FillMove(const std::string& file) { return Replaced(file, kMoveBody, kFilledMoveBody); }

// This is the placeholder text of the generated block: the method's own "Moves the point" goes to
// its CMETHOD comment, not here. Starting at the #METHOD line ties the match to Move.
const std::string kMoveDocumentation =
    "; #METHOD:      Move (:DWORD, :DWORD)\n;\n"
    "; #DESCRIPTION: MultiLine Description.  <b>HTML TAGS ALLOWED</b>.\n;               End with double period..\n";
const std::string kMoveDocumentedByHand =
    "; #METHOD:      Move (:DWORD, :DWORD)\n;\n"
    "; #DESCRIPTION: Moves by hand, written by hand\n;               by hand..\n";

std::string DocumentMove(const std::string& file) { return Replaced(file, kMoveDocumentation, kMoveDocumentedByHand); }

// The added line makes the getter's body differ from its stub, while the SetObject, ReleaseObject
// and ENDP lines stay as generated.
std::string FillGetX(const std::string& file) {
    return Replaced(file, "   mov eax, [edi].X\n", "   mov eax, [edi].X\n   shl eax, 1    ; by hand\n");
}

// The description supplies this same comment, so here the user's text and the description compete
// for one line. The scenario using it expects the description to win and a note to report the lost
// words.
std::string CommentMoveByHand(const std::string& file) {
    return Replaced(file, "CMETHOD Move    ; Moves the point\n", "CMETHOD Move    ; Moves the point, by hand\n");
}

// With the assembler in the test run, every file a scenario gives assembles.
void ExpectAssembles(const std::string& file) {
#ifdef QUORVEX_ASSEMBLER
    const testing::SourceFile classFile{"Point.asm", file};
    // Passed along with whatever file is checked, though only the scenario that adds "include
    // shape.inc" refers to it.
    const testing::SourceFile included{"shape.inc", "; what the edit in the header includes\n"};
    const testing::Assembly assembly = testing::AssembleClasses({&classFile, 1}, {&included, 1});
    EXPECT_TRUE(assembly.assembled) << assembly.messages;
#else
    // Without the assembler the parameter has no use, and the cast keeps the compiler from warning
    // about that.
    static_cast<void>(file);
#endif
}

// One update of Point's generated file: `edit` makes the file on disk and `wanted` is the
// description to move it to. A null `warning` or `note` means that none may be reported. A
// scenario with a warning must also give `warnedLine`, which is looked up in the new file, while
// `notedLine` is a plain number because the noted text may be gone from that file.
struct Scenario {
    const char* name;
    std::function<std::string(const std::string&)> edit;
    ClassDescription wanted;
    std::vector<std::string> present;   // texts the new file holds
    std::vector<std::string> absent;    // texts it no longer holds
    const char* warning = nullptr;      // the start of the one warning expected
    const char* warnedLine = nullptr;   // the text of the new file's line that the warning names
    const char* note = nullptr;         // the one note expected, about the file on disk
    std::size_t notedLine = 0;          // the line on disk that it names
};

// The number, from 1, of the line of `file` that holds `text`.
std::size_t LineOf(const std::string& file, const std::string& text) {
    const std::size_t at = file.find(text);
    // Lines count from 1, so 0 can only mean that the text is not there.
    if (at == std::string::npos) return 0;
    return 1 + static_cast<std::size_t>(std::count(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The one problem expected, by the start of its "where: message", at its line; or none.
void ExpectOnly(const std::vector<Problem>& problems, const char* start, std::size_t line) {
    if (!start) {
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.front().where << ": " << problems.front().message;
        return;
    }
    // Has to stop the helper, since the lines below index the first problem. It returns from this
    // function alone, and the caller goes on.
    ASSERT_EQ(problems.size(), 1u);
    const std::string text = problems[0].where + ": " + problems[0].message;
    EXPECT_TRUE(text.starts_with(start)) << text;
    EXPECT_EQ(problems[0].place.line, line);
}

// Runs one scenario from generated file to merged file. Its checks look at the merged text, then
// at the reported problems, and last at what the reader makes of the result.
void ExpectCarried(const Scenario& scenario) {
    const UpdateResult result = UpdateClassFile(scenario.edit(Generate(Point())), scenario.wanted);
    ASSERT_TRUE(result.bytes);
    ExpectAssembles(*result.bytes);
    for (const std::string& text : scenario.present) EXPECT_NE(result.bytes->find(text), std::string::npos) << text;
    for (const std::string& text : scenario.absent) EXPECT_EQ(result.bytes->find(text), std::string::npos) << text;
    // The lookup happens only when a warning is expected, because a null warnedLine cannot be
    // turned into a std::string.
    ExpectOnly(result.warnings, scenario.warning, scenario.warning ? LineOf(*result.bytes, scenario.warnedLine) : 0);
    ExpectOnly(result.notes, scenario.note, scenario.notedLine);
    const ReadClass read = ReadClassFile(*result.bytes);
    ASSERT_TRUE(read.description);
    // Compares the files generated from both descriptions instead of comparing them field by
    // field. Kept leftovers, such as a procedure inside IF 0, must therefore not come back as
    // members of the class.
    EXPECT_EQ(Generate(*read.description), Generate(scenario.wanted));
}

TEST(edit_scenarios_test, hand_edits_are_carried_into_the_new_file) {
    // The removal scenarios come in pairs: an untouched stub disappears without a word, while an
    // edited body or documentation block keeps the procedure and gives a warning, although its
    // CMETHOD line goes. For the removed variable only the edited getX survives, inside IF 0, and
    // the untouched setX is dropped. In the last scenario the PROC line takes the new arguments A,
    // B and D while the hand-written body stays; its TYPEDEF has four :DWORD, one for the object
    // and three for the arguments.
    const Scenario scenarios[] = {
        {"edit inside a body", FillMove, PointWithScale(), {kFilledMoveBody, "Poin_Scale_Funct  PROC"}, {}},
        {"edit in the header",
         [](const std::string& f) { return Replaced(f, ";          (<b>HTML TAGS ALLOWED!</b>) ..\n",
                                                    ";          A point in the plane.\n"); },
         PointWithScale(), {";          A point in the plane.\n", "CMETHOD Scale"}, {"(<b>HTML TAGS ALLOWED!</b>) .."}},
        {"include after the guard",
         [](const std::string& f) { return Replaced(f, "_Point_ equ 1\n", "_Point_ equ 1\n   include shape.inc\n"); },
         PointWithScale(), {"_Point_ equ 1\n   include shape.inc\n"}, {}},
        {"helper procedure after the last one",
         [](const std::string& f) { return Replaced(f, "Poin_Move_Funct  ENDP\n\nENDIF",
                                                    "Poin_Move_Funct  ENDP\n\nHelp PROC\n   ret\nHelp ENDP\n\nENDIF"); },
         PointWithScale(), {"Poin_Move_Funct  ENDP\n\nHelp PROC\n   ret\nHelp ENDP\n\n; --==", "Poin_Scale_Funct  ENDP\n\nENDIF"},
         {}},
        {"removed method, untouched stub", [](const std::string& f) { return f; }, PointWithoutMove(), {},
         {"Poin_Move_Funct", "Moves the point"}},
        {"removed method, edited stub", FillMove, PointWithoutMove(), {kFilledMoveBody}, {"CMETHOD Move"},
         "Poin_Move_Funct: its method is no longer in the description", "Poin_Move_Funct  PROC"},
        {"removed method, documentation written by hand", DocumentMove, PointWithoutMove(),
         {kMoveDocumentedByHand + ";\n; #PARAM:", "Poin_Move_Funct  PROC"}, {"CMETHOD Move"},
         "Poin_Move_Funct: its method is no longer in the description, but its documentation block was filled in",
         "Poin_Move_Funct  PROC"},
        {"removed variable, edited accessor", FillGetX, PointWithoutX(),
         {"\nIF 0    ; the variable X is no longer in the description: this accessor is kept, not assembled\n; --==",
          "   mov eax, [edi].X\n   shl eax, 1    ; by hand\n\n   ReleaseObject edi\n   ret\nPoin_getX_Funct  ENDP\n"
          "ENDIF\n\n"},
         {"CMETHOD getX", "Poin_setX_Funct"},
         "Poin_getX_Funct: its variable is no longer in the description, but the procedure was edited by hand; it "
         "is kept where it stands, inside IF 0",
         "Poin_getX_Funct  PROC"},
        {"a CMETHOD comment edited by hand, a method added", CommentMoveByHand, PointWithScale(),
         {"CMETHOD Move    ; Moves the point\n", "CMETHOD Scale"}, {"by hand"}, nullptr, nullptr,
         "Move: the CMETHOD comment \"Moves the point, by hand\" gives way to the description's \"Moves the point\"",
         42},
        {"new PROTO list, edited body", FillMove, PointWithOtherMove(),
         {"PROC uses edi lpTHIS:DWORD, A:DWORD, B:DWORD, D:DWORD\n   SetObject edi, Point\n\n   mov eax, A\n",
          "Poin_MovePto    TYPEDEF  PROTO  :DWORD, :DWORD, :DWORD, :DWORD\n"},
         {}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // A failed ASSERT inside the helper returns only from the helper, so the scenarios after
        // it still run.
        ExpectCarried(scenario);
    }
}

TEST(edit_scenarios_test, an_untouched_file_of_the_same_description_stays_byte_for_byte) {
    const std::string file = Generate(Point());
    std::string crlf;
    // The generated text has bare LF breaks, so giving every LF a CR in front makes a consistent
    // CRLF file.
    for (const char c : file) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The filled file belongs here too: with an unchanged description there is nothing to merge
    // in, so a hand-written body must not alter a byte either.
    for (const std::string& onDisk : {file, crlf, FillMove(file)}) {
        const UpdateResult result = UpdateClassFile(onDisk, Point());
        ASSERT_TRUE(result.bytes);
        EXPECT_EQ(*result.bytes, onDisk);
        ExpectAssembles(*result.bytes);
    }
}

// A case in which the user and the description touch the same declarations. The file on disk is
// generated from `old` with `edit` applied, and the update then goes to `wanted`.
struct BrokenMerge {
    const char* name;
    ClassDescription old;
    std::pair<std::string, std::string> edit;  // a line of the old file, and the user's version of it
    ClassDescription wanted;
};

// Each would have kept a member's line without the rest of the member, or
// both sides' versions of one line: a file that does not assemble.
TEST(edit_scenarios_test, a_merge_that_would_break_the_structure_conflicts_at_the_edited_line) {
    const ClassDescription kxyz{"Kxyz", "", {{"a", "", ""}, {"b", "", ""}, {"d", "", ""}}, {}};
    // Gives two methods an argument and puts a new one right after "b", so the TYPEDEF the user
    // commented is changed by the description and has a new neighbour as well.
    const ClassDescription kxyzChanged{
        "Kxyz", "", {{"a", ", :WORD", ""}, {"b", ", :WORD", ""}, {"bb", "", ""}, {"d", "", ""}}, {}};
    ClassDescription withFoo = Point();
    withFoo.methods.push_back({"Foo", "", "Foos"});
    ClassDescription withY = Point();
    // With both flags false the variable brings no accessors, so the case turns on its own line in
    // the structure.
    withY.variables.push_back({"Y", TypeCode::Dword, "0", false, false});
    // A method has a TYPEDEF, a CMETHOD line and a slot that must come and go together. In the
    // dropped-member cases the edit holds on to one of these lines while the description removes
    // the rest. The last case is the reverse: the user adds a CMETHOD line that has no partners.
    const BrokenMerge cases[] = {
        {"both sides change a TYPEDEF", kxyz,
         {"   Kxyz_bPto    TYPEDEF  PROTO  :DWORD\n", "   Kxyz_bPto    TYPEDEF  PROTO  :DWORD ; mine\n"}, kxyzChanged},
        {"the CMETHOD line of a dropped method", withFoo,
         {"      CMETHOD Foo    ; Foos\n", "      CMETHOD  Foo    ; Foos\n"}, Point()},
        {"the slot of a dropped method", withFoo,
         {"      dd offset Poin_Foo_Funct\n", "      dd offset Poin_Foo_Funct ; mine\n"}, Point()},
        {"the line of a dropped variable", withY, {"      Y     dd    ?\n", "      Y     dd    ?  ; mine\n"}, Point()},
        {"a CMETHOD line of the user's without TYPEDEF or slot", Point(),
         {"      CMETHOD setX    ; Method: set the value of X\n",
          "      CMETHOD setX    ; Method: set the value of X\n      CMETHOD Extra\n"},
         PointWithScale()},
    };
    for (const BrokenMerge& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string onDisk = Replaced(Generate(c.old), c.edit.first, c.edit.second);
        const UpdateResult result = UpdateClassFile(onDisk, c.wanted);
        // Prints the merged file if one was produced after all, which shows how the merge went
        // wrong.
        EXPECT_FALSE(result.bytes) << result.bytes.value_or("");
        EXPECT_EQ(result.conflicts.size(), 1u);
        // The count above is checked without leaving the test, so an empty list has to be skipped
        // before its first element is read.
        if (result.conflicts.empty()) continue;
        EXPECT_EQ(result.conflicts[0].block, "<declarations>");
        // Takes the last line of the user's text. The search starts before the final break: for
        // "A\nB\n" it finds the break after A and leaves "B\n". With a single line rfind gives
        // npos, and adding 1 wraps to 0, so the whole text is used.
        const std::string lastEdited = c.edit.second.substr(c.edit.second.rfind('\n', c.edit.second.size() - 2) + 1);
        EXPECT_EQ(result.conflicts[0].onDiskLine, LineOf(onDisk, lastEdited));
    }
}

// A procedure the user deleted stays deleted; a change of the description to it meets the deletion.
TEST(edit_scenarios_test, a_deleted_procedure_stays_deleted_unless_the_description_changes_it) {
    const std::string file = Generate(Point());
    // Goes back from Move's #METHOD line to the rule line above it, so that the whole comment
    // block is cut along with the procedure.
    const std::size_t move = file.rfind("; --====", file.find("; #METHOD:      Move"));
    // 23 is the length of the search text: 21 characters up to the end of ENDP and two line
    // breaks. The blank line goes too, and the following block closes up.
    const std::size_t moveEnd = file.find("Poin_Move_Funct  ENDP\n\n") + 23;
    std::string deleted = file;
    deleted.erase(move, moveEnd - move);
    const UpdateResult same = UpdateClassFile(deleted, PointWithScale());
    ASSERT_TRUE(same.bytes);
    // Searches for the PROC line, not the bare name, because the name also stands in the method's
    // "dd offset" slot.
    EXPECT_EQ(same.bytes->find("Poin_Move_Funct  PROC"), std::string::npos);
    // The new argument list would have to change the PROC line that the user deleted. Neither side
    // can be preferred, so a conflict is expected under the procedure's name.
    const UpdateResult changed = UpdateClassFile(deleted, PointWithOtherMove());
    EXPECT_FALSE(changed.bytes);
    ASSERT_EQ(changed.conflicts.size(), 1u);
    EXPECT_EQ(changed.conflicts[0].block, "Poin_Move_Funct");
}

// Point's file with Move's procedure, from its comment block to the blank after ENDP, above the destructor's.
std::string MoveAboveDestructor(const std::string& file) {
    const std::size_t move = file.rfind("; --====", file.find("; #METHOD:      Move"));
    const std::size_t moveEnd = file.find("Poin_Move_Funct  ENDP\n\n") + 23;
    const std::string block = file.substr(move, moveEnd - move);
    std::string moved = file;
    moved.erase(move, block.size());
    // Searched after the erase, because the cut can shift the positions of the text behind it.
    const std::size_t destructor = moved.rfind("; --====", moved.find("; #METHOD:      destructor"));
    return moved.insert(destructor, block);
}

// Procedures the user moved stay where they are; a new stub still follows the procedure before it.
TEST(edit_scenarios_test, kept_procedures_keep_their_order_on_disk) {
    const std::string reordered = MoveAboveDestructor(FillMove(Generate(Point())));
    // Checks the setup itself: if the move had not happened, the comparisons below would prove
    // nothing about order.
    ASSERT_LT(reordered.find("Poin_Move_Funct  PROC"), reordered.find("Poin_destructor_Funct  PROC"));
    const UpdateResult same = UpdateClassFile(reordered, Point());
    ASSERT_TRUE(same.bytes);
    EXPECT_EQ(*same.bytes, reordered);
    const UpdateResult scaled = UpdateClassFile(reordered, PointWithScale());
    ASSERT_TRUE(scaled.bytes);
    ExpectAssembles(*scaled.bytes);
    const std::size_t move = scaled.bytes->find("Poin_Move_Funct  PROC"), scale = scaled.bytes->find("Poin_Scale_Funct  PROC");
    EXPECT_LT(move, scaled.bytes->find("Poin_destructor_Funct  PROC"));
    // Scale follows Move in the description, so its stub has to land behind Move's new place,
    // above the destructor, and not at the end of the file.
    EXPECT_LT(move, scale);
    EXPECT_LT(scale, scaled.bytes->find("Poin_destructor_Funct  PROC"));
}

TEST(edit_scenarios_test, the_reader_tolerates_spacing_comments_and_extra_lines) {
    std::string edited = Generate(Point());
    // Mixes a tab, uneven spacing around the commas, a trailing comment and a whole comment line
    // between the TYPEDEFs. None of them may count as part of the argument list.
    edited = Replaced(edited, "   Poin_MovePto    TYPEDEF  PROTO  :DWORD, :DWORD, :DWORD\n",
                      "\tPoin_MovePto TYPEDEF PROTO :DWORD,:DWORD , :DWORD ; x and y\n; an extra line\n");
    edited = Replaced(edited, "      X     dd    ?\n", "      X dd ?   ; the x co-ordinate\n");
    edited = Replaced(edited, "      dd offset Poin_Move_Funct\n", "  dd   offset   Poin_Move_Funct ; moves\n\n");
    edited = Replaced(edited, "      dd 0\n", "      dd 0 ; at the origin\n");
    // Only the spacing changes here. The words after the semicolon are read as the method's
    // description, so another wording would make the comparison below fail.
    edited = Replaced(edited, "      CMETHOD Move    ; Moves the point\n", "CMETHOD  Move ; Moves the point\n");
    const ReadClass read = ReadClassFile(edited);
    ASSERT_TRUE(read.description) << read.error.line << ": " << read.error.message;
    EXPECT_EQ(Generate(*read.description), Generate(Point()));
}

TEST(edit_scenarios_test, files_that_are_not_class_files_are_refused_at_the_line) {
    const std::string point = Generate(Point());
    struct Refusal {
        const char* name;
        std::string text;
        // Counts from 1; 0 is used for a file with no content to point at.
        std::size_t line;
        const char* message;
    };
    // The line is where the reader stood when its expectation failed, so a changed banner and a
    // deleted one both give 24. The binary text is built with an explicit length, since it has
    // zero bytes and would otherwise end after its third byte.
    const Refusal refusals[] = {
        {"not a class file", "mov eax, 1\n", 1, "expected the include guard"},
        {"an empty file", "", 0, "the file is empty"},
        {"only blank lines", "\n \r\n\t\n", 0, "the file is empty"},
        {"a binary file", std::string("MZ\x90\0\x03\0\0\0\n\xff\xff", 12), 1, "expected the include guard"},
        {"the banner of the declarations changed",
         Replaced(point, "; CLASS METHOD PROTOS\n", "; CLASS METHOD PROTOTYPES\n"), 24,
         "expected the line \"; CLASS METHOD PROTOS\""},
        {"the banner of the declarations deleted", Replaced(point, "; CLASS METHOD PROTOS\n", ""), 24,
         "expected the line \"; CLASS METHOD PROTOS\""},
        {"the banner of the structure changed", Replaced(point, "; CLASS STRUCTURE\n", "; STRUCTURE\n"), 37,
         "expected the line \"; CLASS STRUCTURE\""},
        {"the banner of the pointers deleted", Replaced(point, "; FUNCTION POINTER PROTOS\n", ""), 29,
         "expected the line \"; FUNCTION POINTER PROTOS\""},
        {"a header that runs to the end", "IFNDEF _Point_\n_Point_ equ 1\n; text\n", 3,
         "expected the line \"; CLASS METHOD PROTOS\""},
        {"no include guard", Replaced(point, "IFNDEF _Point_\n", "\n"), 1, "expected the include guard"},
        {"a TYPEDEF of another method",
         Replaced(point, "Poin_MovePto    TYPEDEF", "Poin_JumpPto    TYPEDEF"), 33, "expected the TYPEDEF of \"Move\""},
        {"CMETHOD lines out of order",
         Replaced(point, "      CMETHOD getX    ; Method: get the value of X in eax\n      CMETHOD Move    ; Moves the point\n",
                  "      CMETHOD Move    ; Moves the point\n      CMETHOD getX    ; Method: get the value of X in eax\n"),
         41, "expected \"CMETHOD getX\""},
        {"a missing init line", Replaced(point, "      dd offset Poin_setX_Funct\n", ""), 54,
         "expected 3 \"dd offset\" lines"},
        {"a value without a variable", Replaced(point, "      X     dd    ?\n", ""), 53,
         "expected \"END_INIT\": this value has no variable"},
        {"a PROC without ENDP", Replaced(point, "Poin_Move_Funct  ENDP\n", ""), 159, "expected \"Poin_Move_Funct ENDP\""},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const ReadClass read = ReadClassFile(refusal.text);
        ASSERT_FALSE(read.description);
        EXPECT_EQ(read.error.line, refusal.line);
        EXPECT_TRUE(read.error.message.starts_with(refusal.message)) << read.error.message;
        // The update has to refuse the same text: it reports it as unreadable and gives no bytes
        // that could replace the user's file.
        const UpdateResult update = UpdateClassFile(refusal.text, Point());
        EXPECT_TRUE(update.unreadable);
        EXPECT_FALSE(update.bytes);
    }
}

}  // namespace
}  // namespace quorvex::update
