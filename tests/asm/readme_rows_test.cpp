// The command-line guide's table of checks (docs/command-line.md), example by example: the example draws the
// row's warning and fails with what the row says the assembler says; its
// near miss draws no warning and assembles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assembler.hpp"
#include "checks/class_checks.hpp"
#include "description/description.hpp"
#include "generate/generate_class.hpp"
#include "support/test_text.hpp"

namespace quorvex::testing {
namespace {

// One row ties together the two descriptions to try, the assembler's words and the guide's words
// for a single code. Several rows may carry the same code; they all look in the same row of the
// guide, so that row has to hold the texts of each of them.
struct Example {
    const char* code;
    std::string json;       // the description
    std::string nearMiss;   // the same, changed just enough to assemble
    std::vector<std::string> said;    // in the assembler's messages; none: it assembles
    std::vector<std::string> readme;  // in the code's row of the guide's table
    // Holds for the near miss as well, since the test passes the same flag to both runs: Pt3D has
    // to pass with Point's file standing next to it, not just alone.
    bool besidePoint = false;  // assembled after the worked example's Point, which is in the output folder
};

// Joins the JSON by hand and escapes nothing, so a quote or a backslash in an argument would
// change the structure of the JSON. The members text goes in without a comma of its own, while the
// text in more must bring its leading comma, as Variables and the parent texts in the table do.
// Class("Page", kRun) gives {"class": "Page", "methods": [...]}.
std::string Class(const std::string& name, const std::string& members, const std::string& more = "") {
    return R"({"class": ")" + name + R"(", )" + members + more + "}";
}

// Starts without a comma because Class has just written one after the class name. The caller joins
// several methods with ", ", as the row with two Move methods does.
std::string Methods(const std::string& list) { return R"("methods": [)" + list + "]"; }

// The proto goes in exactly as given, with or without its leading comma, because rows depend on
// that difference: ":DWORD" is the failing example and ", :DWORD" its near miss.
std::string Method(const std::string& name, const std::string& proto = "", const std::string& description = "") {
    return R"({"name": ")" + name + R"(", "proto": ")" + proto + R"(", "description": ")" + description + R"("})";
}

// Begins with a comma because the result is handed to Class as its last argument, behind the
// methods.
std::string Variables(const std::string& list) { return R"(, "variables": [)" + list + "]"; }

std::string Variable(const std::string& name, const std::string& type = "DWORD", const std::string& value = "0",
                     const std::string& accessors = "") {
    // The value is written as a JSON string even when it is a number, since other rows need texts
    // such as 'ABC' or '' in the same place. The accessors are raw JSON put between the value and
    // the closing brace, so they start with a comma; left empty, the object has neither a "get"
    // nor a "set" key.
    return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "value": ")" + value + R"(")" + accessors + "}";
}

// These constants and the table below are constructed in the order they stand in the file. The
// table reads kRun and kGet while it is being built, so both have to stay above it; below it, they
// would be read before they exist. The one plain method in kRun leaves the class name, the parent
// or the variable as the only thing a row puts to the test.
const std::string kRun = Methods(Method("Run"));
const std::string kGet = R"(, "get": true)";

// Where a limit is involved, the pair sits close to it. Six parameters take the letters A, B, D,
// E, F and G and clash with a class G; five stop at F. Eight entries of ", :DWORD" make 64
// characters and lose the last one, which leaves DWOR; seven make 56 and fit. A variable of 29
// letters with a getter fails, one of 28 passes. The last two rows have nothing in said: they draw
// a warning and still assemble. A new row needs a near miss that draws no warning of any code.
const std::vector<Example> kExamples = {
    {"reserved-word", Class("Point", Methods(Method("Size"))), Class("Point", Methods(Method("Sizes"))),
     {"Syntax error: Size"}, {"`Syntax error: Size`"}},
    {"reserved-word", Class("Point", kRun, Variables(Variable("Length"))),
     Class("Point", kRun, Variables(Variable("Lengths"))), {"Syntax error: Length"}, {"a variable `Length`"}},
    {"reserved-word", Class("Page", kRun), Class("Pages", kRun), {"Syntax error: STRUC"}, {"`Syntax error: STRUC`"}},
    {"reserved-word", Class("Point", kRun, Variables(Variable("B", "DWORD", "0", R"(, "set": true)"))),
     Class("Point", kRun, Variables(Variable("B", "DWORD", "0", kGet))),
     {"Statement not allowed inside structure definition"}, {"`Statement not allowed inside structure definition`"}},
    {"reserved-word", Class("Point", Methods(Method("Run", ", Size:DWORD"))),
     Class("Point", Methods(Method("Run", ", Sizes:DWORD"))), {"Syntax error: Size"}, {"`Size:DWORD`"}},
    {"reserved-word", Class("Point", Methods(Method("Run", ", set:DWORD"))),
     Class("Point", Methods(Method("Run", ", sat:DWORD"))), {"Syntax error: setA"}, {"`setA`"}},
    {"not-identifier", Class("3DPoint", kRun), Class("Point3D", kRun), {"Syntax error: 3D"}, {"`Syntax error: 3D`"}},
    {"not-identifier", Class("Point", Methods(Method("Do It"))), Class("Point", Methods(Method("DoIt"))),
     {"Syntax error: Poin_Do"}, {"`Syntax error: Poin_Do`"}},
    {"not-identifier", Class("Point", kRun, Variables(Variable("Größe"))),
     Class("Point", kRun, Variables(Variable("Groesse"))), {"Syntax error: Gr"}, {"`Syntax error: Gr`"}},
    {"not-identifier", Class("$", kRun), Class("Point", Methods(Method("$"))), {"Symbol redefinition: $"},
     {"the class `$`", "`Symbol redefinition: $`"}},
    {"duplicate-member", Class("Point", Methods(Method("Move") + ", " + Method("Move"))),
     Class("Point", Methods(Method("Move") + ", " + Method("move"))),
     {"Symbol already defined: Move", "Symbol redefinition: Poin_Move_Funct"},
     {"`Symbol already defined: Move`", "`Symbol redefinition: Poin_Move_Funct`"}},
    {"duplicate-member", Class("Point", Methods(Method("getX")), Variables(Variable("X", "DWORD", "0", kGet))),
     Class("Point", Methods(Method("getX")), Variables(Variable("X"))),
     {"Symbol already defined: getX", "Symbol redefinition: Poin_getX_Funct"}, {"a method `getX`"}},
    {"duplicate-member", Class("Point", Methods(Method("destructor"))), Class("Point", Methods(Method("Destructor"))),
     {"Symbol already defined: destructor", "Symbol redefinition: Poin_destructor_Funct"}, {"a method `destructor`"}},
    {"shared-prefix", Class("Point3D", kRun, R"(, "parent": "Point")"), Class("Pt3D", kRun, R"(, "parent": "Point")"),
     {"Symbol redefinition: Poin_destructor_Funct"}, {"`Symbol redefinition: Poin_destructor_Funct`"}, true},
    {"shared-prefix", Class("Point3D", kRun), Class("Pt3D", kRun), {"Symbol redefinition: Poin_destructor_Funct"},
     {"beside `Point.asm`"}, true},
    {"parameter-name", Class("G", Methods(Method("Run", Repeat(", :DWORD", 6)))),
     Class("G", Methods(Method("Run", Repeat(", :DWORD", 5)))), {"Symbol redefinition: G"},
     {"`Symbol redefinition: G`"}},
    {"accessor-field", Class("Point", kRun, Variables(Variable(std::string(29, 'v'), "DWORD", "0", kGet))),
     Class("Point", kRun, Variables(Variable(std::string(28, 'v'), "DWORD", "0", kGet))),
     {"Symbol not defined : Point.vvvvvvvvvvvvvvvvvvvvvvvvvvvv"}, {"`Symbol not defined : Point.`"}},
    {"proto-cut", Class("Point", Methods(Method("Run", Repeat(", :DWORD", 8)))),
     Class("Point", Methods(Method("Run", Repeat(", :DWORD", 7)))), {"Symbol not defined : DWOR"},
     {"`Symbol not defined : DWOR`"}},
    {"proto-form", Class("Point", Methods(Method("Run", ":DWORD"))), Class("Point", Methods(Method("Run", ", :DWORD"))),
     {"Expecting comma: :DWORD", "Symbol not defined : DWORDA"},
     {"`Expecting comma: :DWORD`", "`Symbol not defined : DWORDA`"}},
    {"proto-form", Class("Point", Methods(Method("Run", ", :DWORD :WORD"))),
     Class("Point", Methods(Method("Run", ", :DWORD ; :WORD"))), {"Expecting comma: :WORD"}, {"`, :DWORD ; :WORD`"}},
    {"proto-vararg", Class("Point", Methods(Method("Run", ", :DWORD, :VARARG"))),
     Class("Point", Methods(Method("Run", ", :DWORD, :DWORD"))), {"VARARG requires C calling convention"},
     {"`VARARG requires C calling convention`"}},
    {"proto-type", Class("Point", Methods(Method("Run", ", :FOO"))), Class("Point", Methods(Method("Run", ", :QWORD"))),
     {"Symbol not defined : FOO"}, {"`Symbol not defined : FOO`"}},
    {"proto-type", Class("Point", Methods(Method("Run", ", :EAX"))), Class("Point", Methods(Method("Run", ", :REAL4"))),
     {"Syntax error: EAX"}, {"`Syntax error: EAX`"}},
    {"proto-type", Class("Point", Methods(Method("Run", ", :DWORD DWORD"))),
     Class("Point", Methods(Method("Run", ", :PTR DWORD, :TBYTE"))), {"Expecting comma: DWORD"},
     {"`Expecting comma: DWORD`"}},
    {"empty-string", Class("Point", kRun, Variables(Variable("B", "BYTE", "''"))),
     Class("Point", kRun, Variables(Variable("B", "BYTE", "' '"))), {"Empty (null) string"}, {"`Empty (null) string`"}},
    {"macro-name", Class("Point", Methods(Method("SetObject"))), Class("Point", Methods(Method("setObject"))),
     {"Missing macro argument: SetObject, parameter 2"}, {"`Missing macro argument: SetObject, parameter 2`"}},
    {"macro-name", Class("Point", kRun, Variables(Variable("BEGIN_INIT"))),
     Class("Point", kRun, Variables(Variable("BEGIN_INITS"))), {"Statement not allowed inside structure definition"},
     {"a variable `BEGIN_INIT`"}},
    {"macro-name", Class("CLASS", kRun), Class("Class", kRun), {"Missing macro argument: CLASS, parameter 2"},
     {"the class `CLASS`"}},
    {"predefined-name", Class("Point", Methods(Method("@Version"))), Class("Point", Methods(Method("@version"))),
     {"Syntax error: 800"}, {"`Syntax error: 800`"}},
    {"predefined-name", Class("Point", Methods(Method("Run", ", @data:DWORD"))),
     Class("Point", Methods(Method("Run", ", @dat:DWORD"))), {"Syntax error: FLAT"}, {"`Syntax error: FLAT`"}},
    {"predefined-name", Class("@Cpu", kRun), Class("Point", Methods(Method("@Cpu"))), {"Symbol redefinition: @Cpu"},
     {"`Symbol redefinition: @Cpu`"}},
    {"predefined-name", Class("Point", kRun, Variables(Variable("@CurSeg", "DWORD", "0", kGet))),
     Class("Point", kRun, Variables(Variable("@CurSega", "DWORD", "0", kGet))), {"Symbol not defined : Point._TEXT"},
     {"`Symbol not defined : Point._TEXT`"}},
    {"value-range", Class("Point", kRun, Variables(Variable("B", "BYTE", "300"))),
     Class("Point", kRun, Variables(Variable("B", "BYTE", "255"))),
     {"Initializer magnitude too large for specified size"}, {"`Initializer magnitude too large for specified size`"}},
    {"value-range", Class("Point", kRun, Variables(Variable("W", "WORD", "'ABC'"))),
     Class("Point", kRun, Variables(Variable("W", "WORD", "'AB'"))), {"Initializer value too large"},
     {"`Initializer value too large`"}},
    // JWasm lays down both bytes without a word; the stand-in macros find the
    // data longer than the structure's slots.
    {"value-range", Class("Point", kRun, Variables(Variable("B", "BYTE", "'AB'"))),
     Class("Point", kRun, Variables(Variable("B", "BYTE", "'A'"))),
     {"forced error: the initialisation data of Point has 10 bytes; its own slots need 9"},
     {"no error of the assembler's own"}},
    {"text-cut", Class("Point", Methods(Method("Run", "", std::string(130, 'd')))),
     Class("Point", Methods(Method("Run", "", std::string(127, 'd')))), {}, {"nothing"}},
    {"long-class-name", Class("P" + std::string(37, 'o'), kRun), Class("P" + std::string(30, 'o'), kRun), {},
     {"nothing"}},
};

// Stays empty when the description does not load, so the comparisons in the test then run against
// no codes and no messages.
struct Outcome {
    // The loader's codes come first, then those of CheckClass. A code told for two fields stands
    // here twice, which does no harm, as the test only looks for one code or for an empty list.
    std::vector<std::string> codes;
    Assembly assembly;
};

// Takes one description the whole way: load, check, generate, assemble. The checks and the
// assembler are given the same surroundings, so the warnings and the assembler's answer speak
// about the same case and can be compared.
Outcome Check(const std::string& json, bool besidePoint) {
    const LoadedDescription loaded = LoadDescription(json);
    // ADD_FAILURE marks the test as failed and carries on; the fatal ASSERT macros cannot be used
    // in a function that returns a value. The return is needed because the lines below dereference
    // the description.
    if (!loaded.description) {
        ADD_FAILURE() << json << ": " << loaded.error.message;
        return {};
    }
    // The folder list is what the checks see and the files list is what the assembler gets. A
    // neighbouring class has to go into both, or the warning and the assembler's answer would come
    // from different set-ups.
    std::vector<class_file::ClassFileInFolder> folder;
    std::vector<SourceFile> files;
    NullTrace none;
    if (besidePoint) {
        folder.push_back({"Point.asm", "Point"});
        const LoadedDescription point = LoadDescription(ReadBytes(std::string(QUORVEX_EXAMPLES) + "/point.json"));
        // Point goes in ahead of Class.asm, so a class that names it as parent comes after its
        // parent's file.
        files.push_back({"Point.asm", GenerateClassFile(*point.description, none)});
    }
    Outcome outcome;
    // Warnings come from two places, the loader and the class checks, and a row's code may be
    // drawn by either, so both are gathered into one list.
    for (const Problem& warning : loaded.warnings) outcome.codes.push_back(warning.code);
    // The loader's warnings are handed on as well, because the checks keep quiet about a field
    // that the loader has already reported as cut.
    for (const Problem& warning : checks::CheckClass(*loaded.description, folder, loaded.warnings))
        outcome.codes.push_back(warning.code);
    // Generated from the description as loaded, not from the JSON text, so the assembler is given
    // what the loader made of it.
    files.push_back({"Class.asm", GenerateClassFile(*loaded.description, none)});
    outcome.assembly = AssembleClasses(files);
    return outcome;
}

// Returns the whole line of the guide's table whose first cell is the code in backquotes, without
// its line end. The newline at the front of the searched text ties the match to the start of a
// line, so a code mentioned in the middle of another row is not taken for its own row.
std::string ReadmeRow(const std::string& code) {
    const std::string guide = ReadBytes(QUORVEX_CLI_GUIDE);
    const std::size_t start = guide.find("\n| `" + code + "` |");
    // With an empty row the searches in the test find none of their texts, so a code without a row
    // in the guide shows up as a failure.
    if (start == std::string::npos) return "";
    // With the newline before the row at 100 and the one after it at 180, this takes 79 characters
    // from 101 on, which leaves out both line ends. If the row is the last line and has no line
    // end, the length becomes huge and substr stops at the end of the text.
    return guide.substr(start + 1, guide.find('\n', start + 1) - start - 1);
}

// Uses EXPECT throughout, so one bad row does not hide the result of the rows after it; the trace
// adds the example's JSON to each failure.
TEST(readme_rows_test, each_example_fails_as_its_row_says_and_its_near_miss_assembles) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.json);
        const Outcome outcome = Check(example.json, example.besidePoint);
        // The example may draw other codes besides its own; only the presence of this one is asked
        // for.
        EXPECT_NE(std::find(outcome.codes.begin(), outcome.codes.end(), example.code), outcome.codes.end());
        // An empty said list doubles as the statement that the example assembles, so one
        // comparison serves both kinds of row.
        EXPECT_EQ(outcome.assembly.assembled, example.said.empty()) << outcome.assembly.messages;
        // Each text may stand anywhere in the messages, and their order is not compared.
        for (const std::string& text : example.said)
            EXPECT_NE(outcome.assembly.messages.find(text), std::string::npos) << text << "\n" << outcome.assembly.messages;
        const std::string row = ReadmeRow(example.code);
        for (const std::string& text : example.readme) EXPECT_NE(row.find(text), std::string::npos) << text << "\n" << row;

        const Outcome nearMiss = Check(example.nearMiss, example.besidePoint);
        // Stricter than for the example: a warning of any code fails here, whether from the loader
        // or from the checks. That shows that the small change removed the cause and brought in no
        // other.
        EXPECT_TRUE(nearMiss.codes.empty()) << example.nearMiss;
        EXPECT_TRUE(nearMiss.assembly.assembled) << example.nearMiss << "\n" << nearMiss.assembly.messages;
    }
}

}  // namespace
}  // namespace quorvex::testing
