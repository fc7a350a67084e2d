/*
 * Tests importing and updating class files with awkward content: control bytes, mixed line breaks,
 * a byte order mark, names Windows does not accept and documentation laid out by hand. The import
 * test turns a file into JSON, loads that JSON and generates a class file from it, or expects a
 * refusal at a given line. The update test passes edited files and changed descriptions to
 * UpdateClassFile and leaves the judgement to a check function in the case. Inputs come from
 * fixtures or the generator and are altered by text replacement, so expected line numbers follow
 * their layout.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "commands/import_class.hpp"
#include "description/description.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"
#include "update/class_update.hpp"

namespace quorvex::update {
namespace {

using commands::ImportClassFile;
using commands::ImportedClass;
using testing::ReadFixture;

std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Expects text with bare LF breaks; a break that already has its CR would end up with two.
std::string Crlf(const std::string& text) {
    std::string crlf;
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// A CRLF file with one line of its own LF only.
std::string CrlfWithOneLf(const std::string& text) {
    // The search text includes the CR, so this works only on the converted text. The result has
    // one line that breaks differently from its neighbours.
    return Replaced(Crlf(text), "   CLASS Point, Poin\r\n", "   CLASS Point, Poin\n");
}

// Cuts exactly one byte. Of a final CR LF only the LF goes, so the text then ends in a lone CR.
std::string WithoutLastBreak(const std::string& text) { return text.substr(0, text.size() - 1); }

// The lines from the first "; --=" of a procedure's block to its PROC line.
std::string WithoutDocBlock(std::string text, const std::string& procLine) {
    const std::size_t proc = text.find(procLine);
    // Searches backwards twice: from the PROC line to the nearest #METHOD line, then from there to
    // the rule line that opens the block. A single search could stop at a rule line lower in the
    // same block.
    const std::size_t block = text.rfind("\n; --====", text.rfind("\n; #METHOD:", proc));
    // The match begins with the break that ends the line before the block. Adding 1 keeps that
    // break, so the PROC line still starts a line of its own.
    return text.erase(block + 1, proc - block - 1);
}

ClassDescription Documented() {
    const LoadedDescription loaded = LoadDescription(ReadFixture("point_documented_imported.json"));
    EXPECT_TRUE(loaded.description) << loaded.error.message;
    // If the fixture does not load, the failure is already recorded, and an empty description lets
    // the test go on without reading an empty optional.
    return loaded.description.value_or(ClassDescription{});
}

ClassDescription Point() {
    return {"Point", "", {{"Move", ", :DWORD, :DWORD", "Moves the point"}}, {{"X", TypeCode::Dword, "0", true, true}}};
}

// `refusedAt` decides which fields count: with a line number, `reason` is looked for in the
// message; with 0, the import must succeed and `generates` is compared.
struct ImportCase {
    const char* name;
    std::string file;
    std::size_t refusedAt = 0;        // 0: imported
    const char* reason = "";          // part of the refusal
    std::string generates{};          // what the imported JSON generates, when imported
};

TEST(hostile_input_test, import_gives_loadable_json_or_refuses_at_the_line) {
    const std::string point = ReadFixture("point.asm");
    const std::string documented = ReadFixture("point_documented.asm");
    ClassDescription onlyMove = Point();
    // Turning both accessors off leaves Move as the only method from the description, so the loop
    // below has just one set of lines to take out.
    onlyMove.variables[0].get = onlyMove.variables[0].set = false;
    std::string noMethods = Generate(onlyMove);
    // Removes the TYPEDEF, the CMETHOD line and the slot together. The declarations still agree
    // with each other, so the refusal is about the empty method list and not about lines that do
    // not match.
    for (const char* line : {"   Poin_MovePto    TYPEDEF  PROTO  :DWORD, :DWORD, :DWORD\n",
                             "      CMETHOD Move    ; Moves the point\n", "      dd offset Poin_Move_Funct\n"})
        noMethods = Replaced(noMethods, line, "");
    // Character positions count from 1: in "Moves\x01the point" the control byte follows five
    // letters and is character 6. The NUL case gives the length 17 (7 + 1 + 9) because the text
    // would otherwise end at the zero byte. The long comment has 128 characters, one over the
    // limit of 127. The accepted cases expect the plain fixture back, so line breaks, byte order
    // mark and accessor documentation must leave no trace in the description.
    std::vector<ImportCase> cases = {
        {"control byte in a comment", Replaced(point, "; Moves the point", "; Moves\x01the point"), 42,
         "methods[0].description: character 6 is the control character U+0001"},
        {"NUL byte in a comment", Replaced(point, "; Moves the point", std::string("; Moves\0the point", 17)), 42,
         "methods[0].description: character 6 is U+0000"},
        {"comment longer than a description holds", Replaced(point, "; Moves the point", "; " + std::string(128, 'm')),
         42, "methods[0].description: longer than 127 characters, cut to"},
        {"text ending in four dots", Replaced(documented, "is undefined...", "is undefined...."), 147,
         "methods[0].doc.returns: characters"},
        {"class name with file-name characters", Generate({"Po:nt", "", {{"Move", "", ""}}, {}}), 1,
         "class: character 3 (':') cannot stand in a file name"},
        {"a long class name whose first 31 characters end in a blank",
         Generate({"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA AB", "", {{"Move", "", ""}}, {}}), 1,
         "class: ends in a space, which Windows drops from a file name"},
        {"class name of a device", Generate({"Con", "", {{"Move", "", ""}}, {}}), 1,
         "class: \"Con\" is a device on Windows"},
        {"all methods deleted", noMethods, 36, "methods: the class has no methods"},
        {"an extra TYPEDEF of the user's",
         Replaced(point, "   Poin_MovePto", "   MyCallbackPto TYPEDEF PROTO :DWORD\n   Poin_MovePto"), 33,
         "this TYPEDEF is of no method of the class"},
        {"CRLF with one LF-only line", CrlfWithOneLf(point), 0, "", point},
        {"CRLF without the last CRLF", WithoutLastBreak(Crlf(point)), 0, "", point},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + point, 0, "", point},
        {"accessors without their documentation blocks",
         WithoutDocBlock(WithoutDocBlock(point, "Poin_getX_Funct  PROC"), "Poin_setX_Funct  PROC"), 0, "", point},
        {"a setter's (ParamSize) edited", Replaced(point, "setX (ParamSize)", "setX (DATA)"), 0, "", point},
    };
    // Lines whose TYPEDEF is in a comment, or is their first word, are the user's and read past.
    for (const char* line : {"   ; MyCallbackPto TYPEDEF PROTO :DWORD\n", "   MyCallbackPto ; TYPEDEF PROTO :DWORD\n",
                             "   TYPEDEF PROTO :DWORD\n"})
        cases.push_back({"a line that is no TYPEDEF", Replaced(point, "   Poin_MovePto", line + std::string("   Poin_MovePto")),
                         0, "", point});
    // Windows-1252 assigns no character to these five values, so a comment holding one cannot be
    // turned into text for the JSON.
    for (const unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        cases.push_back({"an undefined byte in a comment",
                         Replaced(point, "; Moves the point", "; Moves" + std::string(1, static_cast<char>(byte))),
                         42, "has no place in Windows-1252"});
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedClass imported = ImportClassFile(c.file);
        if (c.refusedAt) {
            ASSERT_FALSE(imported.json);
            EXPECT_EQ(imported.error.line, c.refusedAt);
            EXPECT_NE(imported.error.message.find(c.reason), std::string::npos) << imported.error.message;
            continue;
        }
        ASSERT_TRUE(imported.json) << imported.error.line << ": " << imported.error.message;
        // Looks for the escaped form, a backslash and an r, which is how a CR left over from a
        // CRLF line would show up in a JSON string.
        EXPECT_EQ(imported.json->find("\\r"), std::string::npos);
        const LoadedDescription loaded = LoadDescription(*imported.json);
        ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
        // The import is judged by what its JSON generates, so the test does not depend on how the
        // JSON itself is laid out.
        EXPECT_EQ(Generate(*loaded.description), c.generates);
    }
}

// `check` receives the whole result, because the cases expect different things: the same bytes, a
// certain text, or a conflict.
struct UpdateCase {
    const char* name;
    std::string onDisk;
    ClassDescription wanted;
    std::function<void(const UpdateResult&)> check;
};

// The conflicts are checked first, so that a refused merge is reported as such and not only as an
// absent file.
void Unchanged(const UpdateResult& result, const std::string& onDisk) {
    EXPECT_TRUE(result.conflicts.empty());
    ASSERT_TRUE(result.bytes);
    EXPECT_EQ(*result.bytes, onDisk);
}

void Holds(const UpdateResult& result, const std::string& text) {
    EXPECT_TRUE(result.conflicts.empty());
    ASSERT_TRUE(result.bytes);
    EXPECT_NE(result.bytes->find(text), std::string::npos) << text;
}

TEST(hostile_input_test, update_merges_from_what_the_old_description_wrote) {
    const std::string documented = ReadFixture("point_documented.asm");
    const std::string filled = ReadFixture("point_filled.asm");
    ClassDescription newVersion = Documented();
    newVersion.documentation.version = "1.3";
    ClassDescription newMoveText = Documented();
    newMoveText.methods[0].doc.description = "Shifts the point.";
    ClassDescription newClassText = Documented();
    newClassText.documentation.description = "A point.";
    ClassDescription withoutDoc = Documented();
    // Empties the documentation fields of the class and of Move. A field left out must not be
    // taken as an order to delete the text on disk, so this case expects the file unchanged.
    withoutDoc.documentation = {};
    withoutDoc.methods[0].doc = {};
    // Changes only the indentation of one documentation line. The words are the same, but the
    // layout is no longer what the generator writes.
    const std::string handLaidOut = Replaced(documented, ";          Move it with", ";   Move it with");
    const std::string noAccessorDocs =
        WithoutDocBlock(WithoutDocBlock(filled, "Poin_getX_Funct  PROC"), "Poin_setX_Funct  PROC");
    // A getter's comment comes from the generator and not from a field of the description, so the
    // user's wording has nothing to give way to and stays.
    const std::string getterComment = Replaced(filled, "; Method: get the value of X in eax", "; X, in pixels");
    ClassDescription withScale = Point();
    withScale.methods.push_back({"Scale", ", :DWORD", "Scales the point"});
    // The file laid out by hand is used twice. A new version merges, because it touches another
    // line; a new class description conflicts, because it would replace the text the user
    // rearranged. The lambdas capture local texts by reference, which holds because they run
    // before this test returns.
    const UpdateCase cases[] = {
        {"a new version", documented, newVersion, [](const UpdateResult& r) { Holds(r, "; #VERSION:  1.3\n"); }},
        {"a new version beside a text laid out by hand", handLaidOut, newVersion,
         [](const UpdateResult& r) { Holds(r, "; #VERSION:  1.3\n;"); Holds(r, "\n;   Move it with"); }},
        {"a new method description", documented, newMoveText,
         [](const UpdateResult& r) { Holds(r, "; #DESCRIPTION: Shifts the point...\n"); }},
        {"texts kept where the description leaves the fields out", documented, withoutDoc,
         [&](const UpdateResult& r) { Unchanged(r, documented); }},
        {"a text laid out by hand, and its field changed", handLaidOut, newClassText,
         [](const UpdateResult& r) {
             EXPECT_FALSE(r.bytes);
             ASSERT_EQ(r.conflicts.size(), 1u);
             // The class description belongs to the file's header, so the conflict names that
             // block and not a procedure.
             EXPECT_EQ(r.conflicts[0].block, "<header>");
         }},
        {"CRLF with one LF-only line", CrlfWithOneLf(filled), Point(),
         [&](const UpdateResult& r) { Unchanged(r, CrlfWithOneLf(filled)); }},
        {"CRLF without the last CRLF", WithoutLastBreak(Crlf(filled)), Point(),
         [&](const UpdateResult& r) { Unchanged(r, WithoutLastBreak(Crlf(filled))); }},
        {"accessors without their documentation blocks", noAccessorDocs, Point(),
         [&](const UpdateResult& r) { Unchanged(r, noAccessorDocs); }},
        {"a setter's (ParamSize) edited", Replaced(filled, "setX (ParamSize)", "setX (DATA)"), Point(),
         [&](const UpdateResult& r) { Unchanged(r, Replaced(filled, "setX (ParamSize)", "setX (DATA)")); }},
        {"a getter's CMETHOD comment edited", getterComment, Point(),
         [&](const UpdateResult& r) { Unchanged(r, getterComment); }},
        {"a byte order mark and a new method", "\xEF\xBB\xBF" + filled, withScale,
         [](const UpdateResult& r) {
             Holds(r, "CMETHOD Scale");
             // The mark must stay the very first bytes, with the include guard directly behind it,
             // even though the merge has added lines further down.
             EXPECT_TRUE(r.bytes->starts_with("\xEF\xBB\xBFIFNDEF _Point_\n"));
         }},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateResult result = UpdateClassFile(c.onDisk, c.wanted);
        // Separates a file that could not be read from one that could not be merged. The optional
        // is read for the message only when the check fails, and then it holds a value.
        ASSERT_FALSE(result.unreadable) << result.unreadable->line << ": " << result.unreadable->message;
        c.check(result);
    }
}

}  // namespace
}  // namespace quorvex::update
