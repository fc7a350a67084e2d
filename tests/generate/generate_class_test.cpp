/*
 * Checks the class model, the generated class file, the file's name and the trace, all from small
 * descriptions built in memory. BuildModel is asked directly for the order and content of its
 * records, while GenerateClassFile is judged by runs of its text and by the lines it sends to the
 * trace. The trace test relies on values that recur: those reported when the accessors are made
 * must come back when the records are freed.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "common/text.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"

namespace quorvex {
namespace {

using quorvex::testing::MemoryTrace;

TEST(generate_class_test, methods_come_first_then_each_variable_with_its_accessors) {
    ClassDescription description;
    description.className = "P";
    // Zap is given before getW, so the order of the input cannot pass for the sorted one.
    description.methods = {{"Zap", ", :BYTE", "last by name"}, {"getW", "", "written by hand"}};
    // The two flags ask for a getter and a setter: W gets both, B a setter and N neither. With the
    // two methods written by hand that makes five records.
    description.variables = {{"W", TypeCode::Word, "2", true, true}, {"B", TypeCode::Byte, "3", false, true},
                             {"N", TypeCode::Dword, "0", false, false}};
    MemoryTrace trace;
    const ClassModel model = BuildModel(description, trace);

    struct Expected {
        const char* name;
        MethodKind kind;
        const char* proto;
    };
    // Sorted without regard to case; the hand-written getW stays before the derived one.
    const Expected expected[] = {
        {"getW", MethodKind::Plain, ""},   {"getW", MethodKind::Getter, ""},
        {"setB", MethodKind::Setter, ", :BYTE"}, {"setW", MethodKind::Setter, ", :WORD"},
        {"Zap", MethodKind::Plain, ", :BYTE"},
    };
    // The loop below reads one record for each expected entry, so a different count has to stop
    // the test first.
    ASSERT_EQ(model.methods.Count(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const MethodRecord& method = *model.methods.RecordAt(i);
        EXPECT_EQ(FieldText(method.name), expected[i].name);
        EXPECT_EQ(method.kind, expected[i].kind);
        EXPECT_EQ(FieldText(method.protoList), expected[i].proto);
    }
    // Records 1 and 2 are the derived getW and setB, which carry the type of the variable they
    // belong to.
    EXPECT_EQ(model.methods.RecordAt(1)->type, TypeCode::Word);
    EXPECT_EQ(model.methods.RecordAt(2)->type, TypeCode::Byte);

    ASSERT_EQ(model.variables.Count(), 3u);
    // W is given first but expected last, as in the order B, N, W.
    const VariableRecord& word = *model.variables.RecordAt(2);
    EXPECT_EQ(FieldText(word.name), "W");
    EXPECT_EQ(FieldText(word.directive), "dw");
    EXPECT_EQ(word.type, TypeCode::Word);
    EXPECT_EQ(FieldText(word.initialValue), "2");
}

// The well-formed trace lines as label and value.
std::vector<std::pair<std::string, std::string>> TraceLines(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> lines;
    // The labels must match to the letter, capitals and blanks included, followed by eight
    // uppercase hexadecimal digits, "H" and CR LF. Text that does not fit is skipped without
    // notice, so a caller who needs to know must compare lengths.
    const std::regex line("(GHeap>:  |Meth COunt:  |MFree>:  |VFree>:  )([0-9A-F]{8})H\r\n");
    for (std::sregex_iterator it(bytes.begin(), bytes.end(), line), end; it != end; ++it)
        lines.emplace_back((*it)[1], (*it)[2]);
    return lines;
}

TEST(generate_class_test, traces_each_accessor_the_method_count_then_every_record_freed) {
    ClassDescription description;
    description.className = "Point";
    description.methods = {{"Move", ", :DWORD, :DWORD", "Moves the point"}};
    description.variables = {{"X", TypeCode::Dword, "0", true, true}};
    MemoryTrace trace;
    GenerateClassFile(description, trace);
    const auto lines = TraceLines(trace.bytes);
    // Two accessors made, one method count, three methods freed and one variable freed: 2 + 1 + 3
    // + 1 = 7 lines.
    ASSERT_EQ(lines.size(), 7u) << trace.bytes;
    const std::string labels[] = {"GHeap>:  ", "GHeap>:  ", "Meth COunt:  ", "MFree>:  ",
                                  "MFree>:  ", "MFree>:  ", "VFree>:  "};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].first, labels[i]) << i;
    EXPECT_EQ(lines[2].second, "00000003");
    // The list holds getX, Move, setX: the getter is made first, the setter second.
    EXPECT_EQ(lines[3].second, lines[0].second);
    EXPECT_EQ(lines[5].second, lines[1].second);
    // The middle record is Move, which comes from the description; as a record of its own it
    // shares its value with neither accessor.
    EXPECT_NE(lines[4].second, lines[3].second);
    EXPECT_NE(lines[4].second, lines[5].second);
    std::size_t length = 0;
    // The 3 counts "H", CR and LF, which the expression matches outside its two groups. A "GHeap>:
    // " line thus has 9 + 8 + 3 = 20 bytes, and a total below the size of the trace means that
    // some bytes formed no line.
    for (const auto& [label, value] : lines) length += label.size() + value.size() + 3;
    EXPECT_EQ(length, trace.bytes.size()) << "every byte belongs to a line";
}

TEST(generate_class_test, long_class_name_is_cut_inside_the_file_but_not_in_its_name) {
    ClassDescription description;
    description.className = "ExtraordinarilyLongClassNameForTesting";
    description.methods = {{"Run", "", ""}};
    quorvex::NullTrace trace;
    const std::string file = GenerateClassFile(description, trace);
    // The name has 38 characters and is cut to 31, ending in "For". The 45 characters compared are
    // "IFNDEF _" with 8, the cut name with 31, "_" and the line break, and "_Ext" with 4.
    EXPECT_EQ(file.substr(0, 45), "IFNDEF _ExtraordinarilyLongClassNameFor_\n_Ext");
    EXPECT_EQ(file.find("ForTesting"), std::string::npos);
    EXPECT_EQ(ClassFileName(description), "ExtraordinarilyLongClassNameForTesting.asm");
}

TEST(generate_class_test, file_name_is_the_utf8_form_of_the_class_name) {
    ClassDescription description;
    // The class name holds single bytes as in Windows-1252. E9 is an e with an acute accent and
    // becomes C3 A9; 80 is the euro sign and becomes E2 82 AC, whereas Latin-1 would make it a
    // control character.
    description.className = "Caf\xE9\x80";
    EXPECT_EQ(ClassFileName(description), "Caf\xC3\xA9\xE2\x82\xAC.asm");
}


TEST(generate_class_test, documentation_fields_land_in_their_blocks) {
    // The text that stands in a block nobody has documented; cases that fill in other blocks
    // expect it as it is.
    const std::string methodPlaceholder =
        "; #DESCRIPTION: MultiLine Description.  <b>HTML TAGS ALLOWED</b>.\n;               End with double period..\n";
    const std::string returnPlaceholder =
        "; #RETURN:      MultiLine Description.  <b>HTML TAGS ALLOWED</b>.\n;               End with double period..\n";
    struct Case {
        const char* what;
        HeaderDocumentation header;
        MethodDocumentation move;
        // The parameters of both Move and Zap. Where this is empty, the expected text goes from
        // the description to the return block with no #PARAM block between them.
        std::string proto;
        std::string expected;  // a run of the file
    };
    // The expected runs reach into the neighbouring blocks, so the blank comment lines between
    // them are fixed too. The last line of a text gets two periods, whatever it ends in: "Moves
    // it" becomes "Moves it.." and "Three." becomes "Three...". An empty line inside a text
    // becomes a bare semicolon.
    const Case cases[] = {
        {"version", {.version = "2.0"}, {}, ", :DWORD", "; #CLASS:    P \n; #VERSION:  2.0\n; --="},
        {"author and date", {.author = "Ann Bee", .date = "2026-01-02"}, {}, ", :DWORD",
         "; #AUTHOR: Ann Bee \n; #DATE:   2026-01-02\n;\n; #DESCRIPTION:\n;\n;          Multi-Line"},
        {"class description over lines, one of them empty", {.description = "One\n\nThree."}, {}, ", :DWORD",
         "; #DESCRIPTION:\n;\n;          One\n;\n;          Three...\n;\n; --="},
        {"method description on one line", {}, {.description = "Moves it"}, ", :DWORD",
         "; #METHOD:      Move (:DWORD)\n;\n; #DESCRIPTION: Moves it..\n;\n; #PARAM:       ParamName  MultiLine"},
        {"method description over lines", {}, {.description = "Moves it\n<b>far</b>"}, ", :DWORD",
         "; #DESCRIPTION: Moves it\n;               <b>far</b>..\n;\n; #PARAM:       ParamName"},
        {"params in the order of the parameters, named and lettered", {},
         {.params = std::vector<ParamDocumentation>{{"dxA", "first\nline two"}, {"B", "second"}}},
         ", dx:DWORD, :DWORD",
         methodPlaceholder + ";\n; #PARAM:       dxA  first\n;                          line two..\n"
                             ";\n; #PARAM:       B  second..\n;\n" + returnPlaceholder + "; --="},
        {"returns alone keeps the param placeholder", {}, {.returns = "eax: the result"}, ", :DWORD",
         "First word is paramname, rest is description.\n;                          End with double period..\n"
         ";\n; #RETURN:      eax: the result..\n; --="},
        {"no params at all", {}, {.params = std::vector<ParamDocumentation>{}}, "",
         "; #METHOD:      Move ()\n;\n" + methodPlaceholder + ";\n" + returnPlaceholder + "; --="},
    };
    quorvex::NullTrace trace;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassDescription description;
        description.className = "P";
        // Zap follows Move with the same parameters but no documentation, so its block shows
        // whether anything of Move's spills over.
        description.methods = {{"Move", c.proto, "", c.move}, {"Zap", c.proto, "", {}}};
        description.documentation = c.header;
        const std::string file = GenerateClassFile(description, trace);
        EXPECT_NE(file.find(c.expected), std::string::npos) << file;

        // Only the documented blocks change: undocumented, the rest is as before.
        ClassDescription plain = description;
        plain.documentation = {};
        plain.methods[0].doc = {};
        const std::string before = GenerateClassFile(plain, trace);
        const std::size_t zap = before.find("; #METHOD:      Zap");
        // The blocks before Zap differ in length between the two files, so its start is searched
        // for in each; from there to the end both must be equal.
        EXPECT_EQ(file.substr(file.find("; #METHOD:      Zap")), before.substr(zap));
    }
}

}  // namespace
}  // namespace quorvex
