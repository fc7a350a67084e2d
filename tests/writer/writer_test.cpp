/*
 * Builds classes from in-memory fields, method lists and variable lists, has the writer turn them
 * into assembly source, and checks the text. Names are first read out of the fields, then passed
 * with the lists to WriteClassFile; the output object collects the bytes and the progress object
 * records what the writer tells. Two cases compare the whole file with a fixture, while the later
 * ones search it for exact fragments. Failure cases use an output that breaks at a chosen piece
 * and skip the helper that expects success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "support/fakes.hpp"
#include "writer/class_writer.hpp"

namespace quorvex::testing {
namespace {

// What the writer tells of a write's progress, in turn.
class RecordingProgress final : public WriteProgress {
public:
    // Keeps the whole sequence, not just the last value, because one write can tell twice: a
    // failing closing piece gives true, then false.
    void Whole(bool whole) override { told.push_back(whole); }
    std::vector<bool> told;
};

// The names as a field holds them; the writer cuts them itself.
std::string Name(const FieldTexts& fields, Field field) {
    // The count that Read returns sets the string's length, so no terminator is needed and a count
    // of zero gives an empty string. Both arguments are evaluated before the constructor copies,
    // so the buffer is filled by then.
    std::array<char, 256> buffer{};
    return std::string(buffer.data(), fields.Read(field, buffer));
}

bool WriteTo(const FieldTexts& fields, const MethodList& methods, const VariableList& variables,
             ClassFileOutput& output, RecordingProgress& progress) {
    // Named locals keep both texts alive until WriteClassFile has returned.
    const std::string className = Name(fields, Field::ClassName);
    const std::string parentName = Name(fields, Field::ParentName);
    return WriteClassFile({className, parentName, methods, variables}, output, &progress);
}

std::string Write(const FieldTexts& fields, const MethodList& methods, const VariableList& variables,
                  RecordingProgress* progress = nullptr) {
    RecordingProgress ignored;
    MemoryOutput output;
    // EXPECT_TRUE does not stop the test, so after a failed write the caller still gets and
    // compares the bytes collected so far.
    EXPECT_TRUE(WriteTo(fields, methods, variables, output, progress ? *progress : ignored));
    return output.Bytes();
}

TEST(writer_test, worked_example_matches_fixture) {
    PointExample point;
    RecordingProgress progress;
    EXPECT_EQ(Write(point.fields, point.methods, point.variables, &progress), ReadFixture("point.asm"));
    EXPECT_EQ(progress.told, std::vector<bool>{true});
}

TEST(writer_test, worked_example_with_parent_matches_fixture) {
    PointExample point;
    point.fields.Write(Field::ParentName, "Shape");
    EXPECT_EQ(Write(point.fields, point.methods, point.variables), ReadFixture("point_shape.asm"));
}

}  // namespace
}  // namespace quorvex::testing

namespace quorvex::testing {
namespace {

// A small class: the fields and lists that each case fills in.
struct ClassUnderTest {
    explicit ClassUnderTest(std::string_view name) { fields.Write(Field::ClassName, name); }
    std::string Build() { return Write(fields, methods, variables); }
    void Method(std::string_view name, std::string_view proto = "", std::string_view description = "") {
        AddRecord(methods, NewMethod(name, proto, description));
    }
    // Takes the method list too, because the getter and setter flags lead to methods in the built
    // file. The initial value is fixed at "0", which the accessor test finds again as "dw 0" and
    // "db 0".
    void Variable(std::string_view name, TypeCode type, std::uint32_t flags = 0) {
        AddVariable(methods, variables, name, type, "0", flags, trace);
    }
    MemoryFields fields;
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
};

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Names of up to three characters are their own prefix; from four on, the first four characters
// plus an underscore are used. So "Pnt" gives "PntMovePto" but "Abcd" gives "Abcd_MovePto".
TEST(writer_test, class_prefix_of_names_of_every_length) {
    const struct {
        std::string name;
        std::string prefix;
    } cases[] = {
        {"P", "P"}, {"Pnt", "Pnt"}, {"Abcd", "Abcd_"}, {"Point", "Poin_"}, {std::string(31, 'q'), "qqqq_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassPrefix(c.name), c.prefix);
        ClassUnderTest cls(c.name);
        cls.Method("Move");
        const std::string file = cls.Build();
        EXPECT_TRUE(Contains(file, "   " + c.prefix + "MovePto    TYPEDEF  PROTO  :DWORD\n"));
        // The CLASS line takes the prefix without its underscore: substr turns "Poin_" into "Poin"
        // and leaves the shorter "Pnt" as it is.
        EXPECT_TRUE(Contains(file, "   CLASS " + c.name + ", " + c.prefix.substr(0, 4) + "\n"));
        EXPECT_TRUE(Contains(file, "\n" + c.prefix + "destructor_Funct  PROC"));
    }
}

TEST(writer_test, class_name_over_31_characters_is_cut_to_31_everywhere) {
    ClassUnderTest cls("ExtraordinarilyLongClassNameForTesting");
    cls.Method("Move");
    const std::string file = cls.Build();
    const std::string cut = "ExtraordinarilyLongClassNameFor";
    // With a start position of 0, rfind can match only at the very beginning, so this checks that
    // the file opens with the guard.
    EXPECT_EQ(file.rfind("IFNDEF _" + cut + "_\n_" + cut + "_ equ 1\n", 0), 0u);
    EXPECT_TRUE(Contains(file, "   CLASS " + cut + ", Extr\n"));
    EXPECT_TRUE(Contains(file, "   " + cut + " ENDS\n"));
    EXPECT_TRUE(Contains(file, "Extr_Move_Funct  PROC"));
    // The name has 38 characters and the cut falls between "For" and "Testing", so "ForT" would
    // appear only where the uncut name slipped through.
    EXPECT_FALSE(Contains(file, "ForT"));
}

// A letter goes directly before each colon, even after a name: "count:" becomes "countA:". Letters
// run from A and leave out C, so the third parameter gets D and 25 colons reach Z.
TEST(writer_test, letter_parameters) {
    const struct {
        std::string list;
        std::string lettered;
    } cases[] = {
        {"", ""},
        {", :DWORD, :DWORD", ", A:DWORD, B:DWORD"},
        {", :DWORD, :WORD, :BYTE, :DWORD", ", A:DWORD, B:WORD, D:BYTE, E:DWORD"},
        {":DWORD", "A:DWORD"},
        {", count:DWORD", ", countA:DWORD"},
        {std::string(25, ':'), "A:B:D:E:F:G:H:I:J:K:L:M:N:O:P:Q:R:S:T:U:V:W:X:Y:Z:"},
        {std::string(26, ':'), "A:B:D:E:F:G:H:I:J:K:L:M:N:O:P:Q:R:S:T:U:V:W:X:Y:Z:[:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(LetterParameters(c.list), c.lettered);
    }
}

TEST(writer_test, plain_stub_letters_its_parameters_and_keeps_the_list_elsewhere) {
    ClassUnderTest cls("Point");
    cls.Method("Draw", ", :DWORD, :WORD, :BYTE, :DWORD");
    cls.Method("Empty");
    cls.Method("Typed", ":DWORD");
    const std::string file = cls.Build();
    EXPECT_TRUE(Contains(file, "   Poin_DrawPto    TYPEDEF  PROTO  :DWORD, :DWORD, :WORD, :BYTE, :DWORD\n"));
    // The header shows the list without its first two characters, so ", :DWORD, :WORD" starts at
    // ":DWORD" and Typed's ":DWORD" leaves "WORD". The PROTO line instead appends the unchanged
    // list to the object's own ":DWORD", so the list has to bring its own leading comma.
    EXPECT_TRUE(Contains(file, "; #METHOD:      Draw (:DWORD, :WORD, :BYTE, :DWORD)\n"));
    EXPECT_TRUE(Contains(file, "Poin_Draw_Funct  PROC uses edi lpTHIS:DWORD, A:DWORD, B:WORD, D:BYTE, E:DWORD\n"));
    EXPECT_TRUE(Contains(file, "; #METHOD:      Empty ()\n"));
    EXPECT_TRUE(Contains(file, "Poin_Empty_Funct  PROC uses edi lpTHIS:DWORD\n   SetObject edi, Point\n\n"
                               "   ReleaseObject edi\n   ret\nPoin_Empty_Funct  ENDP\n"));
    EXPECT_TRUE(Contains(file, "; #METHOD:      Typed (WORD)\n"));
    EXPECT_TRUE(Contains(file, "Poin_Typed_Funct  PROC uses edi lpTHIS:DWORDA:DWORD\n"));
}

TEST(writer_test, accessor_bodies_for_each_type) {
    ClassUnderTest cls("Point");
    cls.Variable("Count", TypeCode::Dword, kMakeGetter | kMakeSetter);
    cls.Variable("Flags", TypeCode::Word, kMakeGetter | kMakeSetter);
    cls.Variable("Mode", TypeCode::Byte, kMakeGetter | kMakeSetter);
    const std::string file = cls.Build();
    // Word and byte getters clear eax first, since loading ax or al leaves the upper bits of eax
    // as they were. A dword load replaces the whole register and needs no clearing.
    const std::string getterHead = "_Funct  PROC uses edi lpTHIS:DWORD\n   SetObject edi, Point\n\n";
    EXPECT_TRUE(Contains(file, "Poin_getCount" + getterHead + "   mov eax, [edi].Count\n\n"));
    EXPECT_TRUE(Contains(file, "Poin_getFlags" + getterHead + "   xor eax, eax\n   mov ax, [edi].Flags\n\n"));
    EXPECT_TRUE(Contains(file, "Poin_getMode" + getterHead + "   xor eax, eax\n   mov al, [edi].Mode\n\n"));
    EXPECT_TRUE(Contains(file, "Poin_setCount_Funct  PROC uses edi lpTHIS:DWORD, DATA:DWORD\n   SetObject edi, Point\n\n"
                               "   mov eax, DATA\n   mov [edi].Count, eax\n\n   ReleaseObject edi\n"));
    EXPECT_TRUE(Contains(file, "Poin_setFlags_Funct  PROC uses edi lpTHIS:DWORD, DATA:WORD\n   SetObject edi, Point\n\n"
                               "   mov ax, DATA\n   mov [edi].Flags, ax\n\n"));
    EXPECT_TRUE(Contains(file, "Poin_setMode_Funct  PROC uses edi lpTHIS:DWORD, DATA:BYTE\n   SetObject edi, Point\n\n"
                               "   mov al, DATA\n   mov [edi].Mode, al\n\n"));
    EXPECT_TRUE(Contains(file, "      dw 0\n      db 0\n   END_INIT"));
    EXPECT_TRUE(Contains(file, "      Flags     dw    ?\n"));
}

// The plain method is added first yet expected last in the code section, and setA is expected
// before setZ although Z was added first.
TEST(writer_test, code_groups_getters_setters_then_plain_methods) {
    ClassUnderTest cls("Point");
    cls.Method("aPlain");
    cls.Variable("Z", TypeCode::Dword, kMakeGetter | kMakeSetter);
    cls.Variable("A", TypeCode::Dword, kMakeSetter);
    const std::string file = cls.Build();
    // Searching from here keeps earlier parts of the file out of the positions. If ".code" were
    // missing, the searches would all return npos and the last-position check would fail.
    const std::size_t code = file.find(".code");
    std::vector<std::size_t> procs;
    for (const char* name : {"Poin_getZ_Funct  PROC", "Poin_setA_Funct  PROC", "Poin_setZ_Funct  PROC",
                             "Poin_aPlain_Funct  PROC"})
        procs.push_back(file.find(name, code));
    EXPECT_TRUE(std::is_sorted(procs.begin(), procs.end()));
    // npos is the largest size_t, so a missing procedure sorts to the end. Sorted positions whose
    // last one is not npos therefore prove that all four were found.
    EXPECT_NE(procs.back(), std::string::npos);
    EXPECT_LT(file.find("CMETHOD aPlain"), file.find("CMETHOD getZ"));  // declarations keep list order
}

TEST(writer_test, class_with_accessors_only_ends_after_the_last_accessor) {
    ClassUnderTest cls("Point");
    cls.Variable("X", TypeCode::Dword, kMakeGetter);
    const std::string file = cls.Build();
    // With no plain methods, only a blank line stands between the last accessor and the ENDIF that
    // closes the opening IFNDEF.
    EXPECT_TRUE(file.ends_with("Poin_getX_Funct  ENDP\n\nENDIF\n"));
}

TEST(writer_test, empty_variable_list_and_empty_description) {
    ClassUnderTest cls("Point");
    cls.Method("Move");
    const std::string file = cls.Build();
    // An empty description still leaves "; " with its trailing space, and ENDS follows at once
    // because there are no variables to declare.
    EXPECT_TRUE(Contains(file, "      CMETHOD Move    ; \n   Point ENDS\n"));
    EXPECT_TRUE(Contains(file, "      dd offset Poin_Move_Funct\n   END_INIT\n\n.code\n"));
}

// These texts hold printf conversions, which would be altered or would read absent arguments if a
// text were ever used as a format string.
TEST(writer_test, user_texts_are_written_unchanged) {
    ClassUnderTest cls("P%s");
    cls.fields.Write(Field::ParentName, "%d%n");
    cls.Method("M%s", ", x%:DWORD", "100% done %s");
    // Called directly because the Variable helper always passes "0" as the initial value.
    AddVariable(cls.methods, cls.variables, "V%x", TypeCode::Dword, "%p", 0, cls.trace);
    const std::string file = cls.Build();
    EXPECT_TRUE(Contains(file, "IFNDEF _P%s_\n"));
    EXPECT_TRUE(Contains(file, "      %d%n     <>         ; Inherited Class\n"));
    EXPECT_TRUE(Contains(file, "      CMETHOD M%s    ; 100% done %s\n"));
    // "P%s" has three characters, so it is the prefix without an underscore. Lettering turns "x%:"
    // into "x%A:", which forms yet another conversion.
    EXPECT_TRUE(Contains(file, "P%sM%s_Funct  PROC uses edi lpTHIS:DWORD, x%A:DWORD\n"));
    EXPECT_TRUE(Contains(file, "      V%x     dd    ?\n"));
    EXPECT_TRUE(Contains(file, "      dd %p\n"));
    EXPECT_TRUE(Contains(file, "   SET_CLASS P%s INHERITS %d%n\n"));
}

template <typename Record>
std::vector<Record> Snapshot(const RecordList<Record>& list) {
    // Copies the records by value, so a later change in the list cannot reach the snapshot.
    std::vector<Record> copies;
    for (std::size_t i = 0; i < list.Count(); ++i) copies.push_back(*list.RecordAt(i));
    return copies;
}

template <typename Record>
bool SameBytes(const std::vector<Record>& a, const std::vector<Record>& b) {
    // The size check comes first so that memcmp cannot read past a shorter vector. Comparing raw
    // bytes needs no operator== on Record.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Record)) == 0;
}

TEST(writer_test, two_builds_give_identical_bytes_and_leave_the_records_unchanged) {
    PointExample point;
    // Draw has parameters to letter. Were the stored list lettered in place, a second build would
    // turn ", A:BYTE" into ", AA:BYTE".
    AddRecord(point.methods, NewMethod("Draw", ", :BYTE, :WORD", "draws"));
    const auto methodsBefore = Snapshot(point.methods);
    const auto variablesBefore = Snapshot(point.variables);
    const std::string first = Write(point.fields, point.methods, point.variables);
    const std::string second = Write(point.fields, point.methods, point.variables);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(SameBytes(methodsBefore, Snapshot(point.methods)));
    EXPECT_TRUE(SameBytes(variablesBefore, Snapshot(point.variables)));
}

// Counts the pieces of a complete write, to aim failures at chosen pieces.
std::size_t PieceCount(const PointExample& point) {
    // A first bad piece of SIZE_MAX is never reached, so nothing fails and the output only counts.
    FailingOutput counter(SIZE_MAX, FailingOutput::Mode::Fail);
    RecordingProgress progress;
    WriteTo(point.fields, point.methods, point.variables, counter, progress);
    return counter.pieces;
}

TEST(writer_test, a_failed_or_short_write_is_not_reported_as_written) {
    PointExample point;
    const std::size_t pieces = PieceCount(point);
    const struct {
        const char* what;
        std::size_t firstBad;
        std::size_t badPieces;
        FailingOutput::Mode mode;
        // The writer tells true once all but the closing piece are written, and takes it back with
        // false if that piece fails. Earlier failures give a single false, however many pieces
        // fail.
        std::vector<bool> told;
    } cases[] = {
        {"first piece fails", 0, 1, FailingOutput::Mode::Fail, {false}},
        {"middle piece short", pieces / 2, 1, FailingOutput::Mode::Short, {false}},
        {"every piece fails", 0, SIZE_MAX, FailingOutput::Mode::Fail, {false}},
        {"closing piece fails", pieces - 1, 1, FailingOutput::Mode::Fail, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FailingOutput output(c.firstBad, c.mode, c.badPieces);
        RecordingProgress progress;
        EXPECT_FALSE(WriteTo(point.fields, point.methods, point.variables, output, progress));
        // A failure must not end the write early: the count equals that of a complete write, bad
        // pieces included.
        EXPECT_EQ(output.pieces, pieces) << "every piece is still written";
        EXPECT_EQ(progress.told, c.told);
    }
}

}  // namespace
}  // namespace quorvex::testing
