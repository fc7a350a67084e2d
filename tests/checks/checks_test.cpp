/*
 * Feeds small hand-built class descriptions to CheckClass and compares what it reports, as pairs
 * of field and code, with a table of expected pairs. Most tests are lists of cases that run
 * through ExpectFindings and Findings; a case without expected pairs is a near miss and must draw
 * nothing. Tests that care about the wording, the number or the order of the warnings call
 * CheckClass themselves, because the set of pairs drops all three. Neither the loader nor the
 * assembler takes part, so names and values reach the checks just as a case spells them. The word
 * lookup, the literal parser and the table of codes are also tested directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "checks/class_checks.hpp"
#include "checks/masm_syntax.hpp"
#include "checks/reserved_words.hpp"
#include "checks/warning_codes.hpp"

namespace quorvex::checks {
namespace {

using Finding = std::pair<std::string, std::string>;  // where, code

// Leaves the description text empty; no case here depends on it.
MethodDescription Method(std::string name, std::string proto = "") { return {std::move(name), std::move(proto), ""}; }

// The accessor flags come before the type and value here, unlike in VariableDescription, because
// most cases set only the flags. The defaults, a DWORD with the value 0, draw no value warning of
// their own.
VariableDescription Variable(std::string name, bool get = false, bool set = false, TypeCode type = TypeCode::Dword,
                             std::string value = "0") {
    return {std::move(name), type, std::move(value), get, set};
}

// The members after methods have defaults, so a near miss can stop early. A case with expected
// findings has to fill the places before them, which is why many rows carry {} and "" in the
// middle.
struct Case {
    const char* label;
    std::string className;
    std::vector<MethodDescription> methods;
    std::vector<VariableDescription> variables = {};
    std::string parent = "";
    std::set<Finding> expected = {};  // empty: a near miss, nothing to say
};

// Builds the description directly and reduces each problem to its field and code. Two problems
// with the same field and code become one entry, so a test that counts warnings has to call
// CheckClass itself.
std::set<Finding> Findings(const Case& c, std::span<const class_file::ClassFileInFolder> folder = {},
                           std::span<const Problem> loadWarnings = {}) {
    ClassDescription description{c.className, c.parent, c.methods, c.variables};
    std::set<Finding> found;
    for (const Problem& problem : CheckClass(description, folder, loadWarnings)) {
        // The set keeps no messages, so this is the place where each one is at least seen to hold
        // some text.
        EXPECT_FALSE(problem.message.empty());
        found.emplace(problem.where, problem.code);
    }
    return found;
}

// Compares whole sets: a finding too many fails a case just as one too few does. That is what
// gives the near misses, with their empty sets, their force.
void ExpectFindings(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Findings(c), c.expected);
    }
}

// One ordinary method that draws no warning, for cases that are about the class name, the parent
// or the variables.
const std::vector<MethodDescription> kRun = {Method("Run")};

// A word counts as reserved in any mix of case. Words made by joining count too: a setter for B
// gives setB, which is SETB, and a parameter named set gets its letter A and becomes setA. The
// near misses show the limits: B with only a getter is free, since getB is no reserved word, and
// so are Sizes and setup, which merely contain or extend one.
TEST(checks_test, reserved_words_whatever_their_case) {
    ExpectFindings({
        {"class", "Page", kRun, {}, "", {{"class", "reserved-word"}}},
        {"parent", "Point", kRun, {}, "mask", {{"parent", "reserved-word"}}},
        {"method", "Point", {Method("Push"), Method("LOOP")}, {}, "",
         {{"methods[0].name", "reserved-word"}, {"methods[1].name", "reserved-word"}}},
        {"variable", "Point", kRun, {Variable("Size"), Variable("eax")}, "",
         {{"variables[0].name", "reserved-word"}, {"variables[1].name", "reserved-word"}}},
        {"set accessor", "Point", kRun, {Variable("B", false, true)}, "", {{"variables[0].name", "reserved-word"}}},
        {"named stub parameter", "Point", {Method("Scale", ", set:DWORD")}, {}, "",
         {{"methods[0].proto", "reserved-word"}}},
        {"parameter name as written", "Point", {Method("Scale", ", Size:DWORD")}, {}, "",
         {{"methods[0].proto", "reserved-word"}}},
        {"near misses", "Sizes", {Method("setup"), Method("Data"), Method("Move", ", count:DWORD")},
         {Variable("X", true, true), Variable("B", true)}, "Shape"},
    });
}

TEST(checks_test, the_set_accessor_warning_says_what_fails_and_what_to_do) {
    // X stands first and is harmless, so the warning has to carry the index 1 of the second
    // variable; an index stuck at 0 would show.
    const ClassDescription description{"Shape", "", kRun, {Variable("X"), Variable("B", false, true)}};
    const std::vector<Problem> found = CheckClass(description, {}, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].where, "variables[1].name");
    EXPECT_EQ(found[0].message,
              "the set accessor \"setB\" is the x86 instruction SETB and cannot be a structure member; "
              "rename \"B\" or drop \"set\"");
}

// "le" is LE as written on the TYPEDEF line, and LEA on the PROC line.
TEST(checks_test, a_reserved_parameter_name_is_told_as_written_and_with_its_letter) {
    const ClassDescription description{"Shape", "", {Method("Scale", ", le:DWORD")}, {}};
    const std::vector<Problem> found = CheckClass(description, {}, {});
    // Calls CheckClass directly, since Findings would drop the messages. The order is fixed too:
    // first the name as written, then the name with its letter.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].message,
              "the parameter name \"le\", which the TYPEDEF line keeps as written, is the operator LE and cannot name "
              "a parameter; rename \"le\"");
    EXPECT_EQ(found[1].message,
              "the stub parameter \"leA\" (the name \"le\" and its letter A) is the x86 instruction LEA and cannot "
              "name a parameter; rename \"le\"");
}

// The lookup ignores case and gives the kind of word, which the messages put before the word
// itself, as in "is the x86 instruction SETB".
TEST(checks_test, reserved_word_kinds) {
    const std::pair<const char*, const char*> words[] = {
        {"setb", "x86 instruction"}, {"EAX", "register"}, {"Name", "directive"}, {"sizeof", "operator"},
        {"DWORD", "type"},           {"c", "language type"}, {"vbroadcastf128", "x86 instruction"},
    };
    for (const auto& [word, kind] : words) {
        SCOPED_TRACE(word);
        // Compares optionals, so a word that is not found fails the comparison and nothing empty
        // is dereferenced.
        EXPECT_EQ(ReservedWordKind(word), std::optional<std::string_view>(kind));
    }
    // Free words include rax and r8, the empty text, and vbroadcastf1280, which is a listed word
    // with one character more: only a match of the whole word counts.
    for (const char* free : {"X", "Data", "rax", "r8", "destructor", "lpTHIS", "", "vbroadcastf1280"})
        EXPECT_FALSE(ReservedWordKind(free)) << free;
}

// The characters _, $, ? and @ are allowed, also at the front, but a lone ? is refused anywhere
// and a lone $ only as the name of a class. The literal "Gr\xF6\xDF" "e" is split because a hex
// escape takes in all the hex digits that follow it, and the e would otherwise become part of the
// last byte.
TEST(checks_test, names_that_are_not_identifiers) {
    ExpectFindings({
        {"leading digit", "3DPoint", kRun, {}, "", {{"class", "not-identifier"}}},
        {"dash and blank", "Point", {Method("My-Method"), Method("Do It")}, {}, "My Shape",
         {{"methods[0].name", "not-identifier"}, {"methods[1].name", "not-identifier"}, {"parent", "not-identifier"}}},
        {"not ASCII", "Point", kRun, {Variable("Gr\xF6\xDF" "e", true)}, "", {{"variables[0].name", "not-identifier"}}},
        {"a lone question mark", "Point", {Method("?")}, {}, "", {{"methods[0].name", "not-identifier"}}},
        {"a lone dollar names no structure", "$", kRun, {}, "", {{"class", "not-identifier"}}},
        {"near misses", "_Point@1", {Method("$run"), Method("?ok"), Method("@x9")},
         {Variable("_"), Variable("$", true, true)}},
        {"near miss: a lone dollar as a method", "Point", {Method("$")}},
    });
}

// The finding goes to the later of the two members, and methods come before variables, so a clash
// between them is told at the variable. A single method called destructor is enough, as the class
// already has a member of that name. Two getters on 28 equal letters plus A or B differ only in
// their 32nd character, counting the three of "get"; they are cut to the same name, so the second
// variable draws both codes. Names that differ only in case do not clash.
TEST(checks_test, duplicate_members_name_both_fields) {
    ExpectFindings({
        {"two methods", "Point", {Method("Move"), Method("Move")}, {}, "", {{"methods[1].name", "duplicate-member"}}},
        {"method and variable", "Point", {Method("X")}, {Variable("X")}, "", {{"variables[0].name", "duplicate-member"}}},
        {"method and accessor", "Point", {Method("getX")}, {Variable("X", true)}, "",
         {{"variables[0].name", "duplicate-member"}}},
        {"destructor", "Point", {Method("destructor")}, {}, "Shape", {{"methods[0].name", "duplicate-member"}}},
        {"accessors cut alike", "Point", kRun,
         {Variable(std::string(28, 'v') + "A", true), Variable(std::string(28, 'v') + "B", true)}, "",
         {{"variables[0].name", "accessor-field"}, {"variables[1].name", "accessor-field"},
          {"variables[1].name", "duplicate-member"}}},
        {"near misses: names differ in case", "Point", {Method("Move"), Method("move"), Method("getx")},
         {Variable("X", true), Variable("Destructor")}},
    });
    // The pair of field and code names only the variable; the message must also give the method's
    // field and the label that both would define, Poin_getX_Funct.
    const ClassDescription description{"Point", "", {Method("getX")}, {Variable("X", true)}};
    const std::vector<Problem> found = CheckClass(description, {}, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].message.find("methods[0].name"), std::string::npos) << found[0].message;
    EXPECT_NE(found[0].message.find("Poin_getX_Funct"), std::string::npos) << found[0].message;
}

// The first four characters of a class name go into its labels, so Point3D and Point both give
// Poin and clash, while Point and Pont do not. A shorter name is used whole: Poi and Poin differ.
TEST(checks_test, shared_prefix_with_the_parent_and_the_folder) {
    ExpectFindings({
        {"parent", "Point3D", kRun, {}, "Point", {{"parent", "shared-prefix"}}},
        {"short names are their own prefix", "Poi", kRun, {}, "Poin"},
        {"near miss", "Point", kRun, {}, "Pont"},
    });
    // Holds two classes that share Poin with Point3D, the file of Point3D itself, and Shape, which
    // shares nothing. The last two must draw no warning.
    const std::vector<class_file::ClassFileInFolder> folder = {
        {"out/Poinsettia.asm", "Poinsettia"}, {"out/Point3D.asm", "Point3D"}, {"out/Shape.asm", "Shape"},
        {"out/Point.asm", "Point"}};
    const Case c{"folder", "Point3D", kRun, {}, "Point"};
    // A clash with the parent is told at the parent field and a clash with a file in the folder at
    // the class field, so this case expects one pair for each.
    EXPECT_EQ(Findings(c, folder), (std::set<Finding>{{"parent", "shared-prefix"}, {"class", "shared-prefix"}}));
    // Without a parent, Point is just another file in the folder, so both clashes are told for the
    // class, in the order of the folder list.
    ClassDescription description{"Point3D", "", kRun, {}};
    const std::vector<Problem> found = CheckClass(description, folder, {});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].message.find("out/Poinsettia.asm"), std::string::npos) << found[0].message;
    EXPECT_NE(found[1].message.find("out/Point.asm"), std::string::npos) << found[1].message;
}

// Unnamed parameters are called by letters that pass over C, so six of them take A, B, D, E, F and
// G. A class G is hidden by the sixth, while H is free. With two parameters the letters stop at B,
// and a class D is free as well. A named parameter adds its letter, so count becomes countA, and a
// setter brings a parameter DATA of its own.
TEST(checks_test, class_name_that_a_parameter_hides) {
    const std::string six = ", :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD";
    ExpectFindings({
        {"sixth letter", "G", {Method("Draw", six)}, {}, "", {{"class", "parameter-name"}}},
        {"named parameter", "countA", {Method("Draw", ", count:DWORD")}, {}, "", {{"class", "parameter-name"}}},
        {"setter's DATA", "DATA", kRun, {Variable("X", false, true)}, "", {{"class", "parameter-name"}}},
        {"near miss: D is the third letter, C is passed over", "D", {Method("Draw", ", :DWORD, :DWORD")}},
        {"near miss: six letters end at G", "H", {Method("Draw", six)}},
        {"DATA without a setter", "DATA", kRun, {Variable("X", true)}},
    });
}

// The accessor's name is limited to 31 characters, three of which go to "get" or "set". A variable
// of 28 letters fits exactly, 28 + 3 = 31, and one of 29 does not. Without an accessor the length
// of 29 draws nothing.
TEST(checks_test, accessor_field_for_long_names_with_accessors) {
    ExpectFindings({
        {"29 with set", "Point", kRun, {Variable(std::string(29, 'v'), false, true)}, "",
         {{"variables[0].name", "accessor-field"}}},
        {"31 with get", "Point", kRun, {Variable(std::string(31, 'v'), true)}, "",
         {{"variables[0].name", "accessor-field"}}},
        {"near misses: 28 with both, 29 with neither", "Point", kRun,
         {Variable(std::string(28, 'v'), true, true), Variable(std::string(29, 'w'))}},
    });
}

// An entry is a comma, an optional name directly followed by a colon, and a type. A semicolon ends
// the list, so the x:y in a comment is not read as a parameter, and a proto that is empty or holds
// only a comment is fine.
TEST(checks_test, proto_lists_without_the_form) {
    ExpectFindings({
        {"no leading comma", "Point", {Method("Draw", ":DWORD")}, {}, "", {{"methods[0].proto", "proto-form"}}},
        {"blank before the colon", "Point", {Method("Draw", ", count :DWORD")}, {}, "",
         {{"methods[0].proto", "proto-form"}}},
        {"no type", "Point", {Method("Draw", ", :DWORD, :")}, {}, "", {{"methods[0].proto", "proto-form"}}},
        {"missing separator", "Point", {Method("Draw", ", :DWORD :WORD")}, {}, "",
         {{"methods[0].proto", "proto-form"}}},
        {"a lone question mark as a name", "Point", {Method("Draw", ", ?:DWORD")}, {}, "",
         {{"methods[0].proto", "proto-form"}}},
        {"near misses: names, PTR, a comment", "Point",
         {Method("Draw", ", hWnd:DWORD, :PTR BYTE"), Method("Fill", ",:PTR BYTE, count:DWORD "), Method("Go", ""),
          Method("Note", ", :DWORD ; the count, x:y"), Method("Say", "; nothing yet")}},
    });
    // Plays the part of a warning the loader has already given for this field. Read by itself, the
    // half word DWOR would be an unknown type; with the cut already reported, the checks must not
    // tell the user about the same proto twice.
    const Problem cut{"methods[0].proto", "cut", std::string(kProtoCut)};
    const Case c{"told already", "Point", {Method("Draw", ", :DWORD, :DWOR")}};
    // The span looks at the single problem without copying it, so cut has to live until the call
    // is over.
    EXPECT_TRUE(Findings(c, {}, std::span(&cut, 1)).empty());
}

// After PTR a name may be one that nothing defines, so ":PTR FOO" passes while ":FOO" does not. A
// reserved word that is no type still fails after PTR, as in ":PTR VARARG", and so does a further
// word behind a whole type, as in ":DWORD DWORD". VARARG has a code of its own and is found in any
// case, but not inside a comment.
TEST(checks_test, proto_types_the_assembler_does_not_know) {
    ExpectFindings({
        {"VARARG in any case", "Point", {Method("Draw", ", :VARARG"), Method("Fill", ", n:DWORD, list:vararg")}, {}, "",
         {{"methods[0].proto", "proto-vararg"}, {"methods[1].proto", "proto-vararg"}}},
        {"unknown types", "Point", {Method("Draw", ", :FOO"), Method("Fill", ", hWnd:HWND")}, {}, "",
         {{"methods[0].proto", "proto-type"}, {"methods[1].proto", "proto-type"}}},
        {"a reserved word that is no type", "Point", {Method("Draw", ", :EAX"), Method("Fill", ", :PTR VARARG")}, {},
         "", {{"methods[0].proto", "proto-type"}, {"methods[1].proto", "proto-type"}}},
        {"words after a whole type", "Point", {Method("Draw", ", :DWORD DWORD"), Method("Fill", ", :PTR FOO BAR")}, {},
         "", {{"methods[0].proto", "proto-type"}, {"methods[1].proto", "proto-type"}}},
        {"near misses: the assembler's own types, PTR and distances", "Point",
         {Method("Draw", ", :QWORD, :REAL4, :PTR, :TBYTE, :sdword"), Method("Fill", ", :PTR FOO, :PTR PTR DWORD"),
          Method("Go", ", :NEAR PTR DWORD, :PROC, :YMMWORD"), Method("Say", ", :DWORD ; :VARARG :FOO")}},
    });
}

// These names, unlike the reserved words, are compared with their case: SetObject is taken,
// setObject is free. The place matters as well: @Cpu is refused as a class and accepted as a
// method, @CurSeg is refused as a member and accepted as a parameter, and SetObject may name a
// parameter.
TEST(checks_test, names_the_file_or_the_assembler_takes_for_their_own) {
    ExpectFindings({
        {"object macros", "CLASS", {Method("SetObject")}, {Variable("CMETHOD")}, "END_INIT",
         {{"class", "macro-name"}, {"parent", "macro-name"}, {"methods[0].name", "macro-name"},
          {"variables[0].name", "macro-name"}}},
        {"texts the assembler puts in a name's place", "Point", {Method("@Version"), Method("Draw", ", @Date:DWORD")},
         {Variable("@data")}, "",
         {{"methods[0].name", "predefined-name"}, {"methods[1].proto", "predefined-name"},
          {"variables[0].name", "predefined-name"}}},
        {"predefined symbols as structure names", "@Cpu", kRun, {}, "@Line",
         {{"class", "predefined-name"}, {"parent", "predefined-name"}}},
        {"the current segment as a member", "Point", {Method("@CurSeg")}, {}, "",
         {{"methods[0].name", "predefined-name"}}},
        {"the current segment as a variable", "Point", kRun, {Variable("@CurSeg", true)}, "",
         {{"variables[0].name", "predefined-name"}}},
        {"near misses: case, members and parameters", "Point",
         {Method("setObject"), Method("cmethod"), Method("Class"), Method("@Cpu"), Method("@version"),
          Method("Draw", ", SetObject:DWORD, @CurSeg:DWORD")},
         {Variable("@FileName", true, true)}},
    });
}

// A type takes the numbers of both its signed and its unsigned range, so a byte goes from -128 to
// 255, and 256 and -129 fall just outside. Quoted text may have as many characters as the type has
// bytes: 'ABCD' fits a DWORD, 'ab' is too long for a byte. One value has too many digits even for
// 64 bits and must not wrap round into range. Symbols and expressions such as MAXBYTE or 2*300 are
// not worked out and draw nothing; FFFFh counts as a symbol because it starts with a letter.
TEST(checks_test, initial_values_that_do_not_fit) {
    ExpectFindings({
        {"byte", "Point", kRun,
         {Variable("A", false, false, TypeCode::Byte, "256"), Variable("B", false, false, TypeCode::Byte, "-129"),
          Variable("D", false, false, TypeCode::Byte, "100h"), Variable("E", false, false, TypeCode::Byte, "'ab'")},
         "",
         {{"variables[0].value", "value-range"}, {"variables[1].value", "value-range"},
          {"variables[2].value", "value-range"}, {"variables[3].value", "value-range"}}},
        {"word and dword", "Point", kRun,
         {Variable("A", false, false, TypeCode::Word, "65536"), Variable("B", false, false, TypeCode::Word, "'abc'"),
          Variable("D", false, false, TypeCode::Dword, "4294967296"),
          Variable("E", false, false, TypeCode::Dword, "-2147483649"),
          Variable("F", false, false, TypeCode::Dword, "99999999999999999999999"),
          Variable("G", false, false, TypeCode::Dword, "100000000000000000000000000000000000000000000b")},
         "",
         {{"variables[0].value", "value-range"}, {"variables[1].value", "value-range"},
          {"variables[2].value", "value-range"}, {"variables[3].value", "value-range"},
          {"variables[4].value", "value-range"}, {"variables[5].value", "value-range"}}},
        {"near misses: limits, forms, symbols and expressions", "Point", kRun,
         {Variable("A", false, false, TypeCode::Byte, "255"), Variable("B", false, false, TypeCode::Byte, "-128"),
          Variable("D", false, false, TypeCode::Byte, "0FFh"), Variable("E", false, false, TypeCode::Byte, "11111111b"),
          Variable("F", false, false, TypeCode::Byte, "377o"), Variable("G", false, false, TypeCode::Byte, "''''"),
          Variable("H", false, false, TypeCode::Word, "0FFFFh"), Variable("I", false, false, TypeCode::Word, "?"),
          Variable("J", false, false, TypeCode::Dword, "4294967295"),
          Variable("K", false, false, TypeCode::Dword, "-2147483648"),
          Variable("L", false, false, TypeCode::Dword, "'ABCD'"),
          Variable("M", false, false, TypeCode::Byte, "FFFFh"), Variable("N", false, false, TypeCode::Byte, "2*300"),
          Variable("O", false, false, TypeCode::Byte, "MAXBYTE"), Variable("P", false, false, TypeCode::Byte, "99d")}},
        {"empty character constants", "Point", kRun,
         {Variable("A", false, false, TypeCode::Byte, "''"), Variable("B", false, false, TypeCode::Dword, " \"\" ")}, "",
         {{"variables[0].value", "empty-string"}, {"variables[1].value", "empty-string"}}},
        {"near misses: a blank, a quote", "Point", kRun,
         {Variable("A", false, false, TypeCode::Byte, "' '"), Variable("B", false, false, TypeCode::Byte, "''''")}},
    });
}

// Tests the parser behind the value checks by itself, since CheckClass shows only whether a value
// is refused and not what was read.
TEST(checks_test, literals_as_masm_reads_them) {
    struct Expected {
        const char* text;
        bool negative;
        std::uint64_t magnitude;
        // Not zero for quoted text only. It counts the characters the text stands for, so 'it''s'
        // has four: the doubled quote is one character.
        std::size_t characters;
    };
    // The last letter chooses the base: 0FFh is 255, 101b is 5, 17o and 17q are both 15, 10t is 10
    // and 1y is 1. Blanks around the text are passed over.
    const Expected literals[] = {
        {"12", false, 12, 0},  {"-12", true, 12, 0},   {" +7 ", false, 7, 0}, {"0FFh", false, 255, 0},
        {"101b", false, 5, 0}, {"17o", false, 15, 0},  {"17q", false, 15, 0}, {"10t", false, 10, 0},
        {"1y", false, 1, 0},   {"'A'", false, 0, 1},   {"\"ab\"", false, 0, 2}, {"'it''s'", false, 0, 4},
    };
    for (const Expected& expected : literals) {
        SCOPED_TRACE(expected.text);
        const std::optional<Literal> literal = ParseLiteral(expected.text);
        // Has to be an ASSERT, because the comparisons below dereference the result.
        ASSERT_TRUE(literal);
        EXPECT_EQ(literal->negative, expected.negative);
        // For quoted text the magnitude is not compared; the 0 in those rows of the table says
        // nothing about it.
        if (expected.characters == 0) {
            EXPECT_EQ(literal->magnitude, expected.magnitude);
        }
        EXPECT_EQ(literal->characters, expected.characters);
    }
    // Each of these fails for a reason of its own, among them a sign without digits, a leading
    // letter (FFh), digits that do not belong to the base (2b, and the a and b in 0abd), a quote
    // left open, empty quotes, and text behind the closing quote.
    for (const char* other : {"?", "", "-", "FFh", "12x", "0abd", "'open", "''", "'a'b", "1 + 2", "12h3", "2b"})
        EXPECT_FALSE(ParseLiteral(other)) << other;
}

// Walks the whole table, so a newly added code is covered without a change here.
TEST(checks_test, every_code_has_a_summary) {
    std::set<std::string_view> codes;
    for (const WarningCode& code : kWarningCodes) {
        EXPECT_FALSE(code.summary.empty()) << code.code;
        // The insert reports false when the code is already in the set, so two entries with the
        // same code fail here.
        EXPECT_TRUE(codes.insert(code.code).second) << code.code;
    }
}

}  // namespace
}  // namespace quorvex::checks
