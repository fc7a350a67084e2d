/*
 * Tests how ReadClassDoc turns the text of an assembler class file into a ClassDoc, or into a
 * reason why it is not a class file, with warnings by line. The input comes from three sources:
 * fixtures, files that GenerateClassFile makes from a description, and small hand-built files from
 * ClassFile. A ClassDoc keeps two lists, methods from the declarations and procedures from the
 * comment blocks, and the tests look at them separately. Shown and ShownBlocks flatten a result
 * into strings, so that two readings can be compared whole.
 */
#include <gtest/gtest.h>

#include "common/text.hpp"
#include "common/trace.hpp"
#include "doc_pages/class_doc_reader.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex::doc_pages {
namespace {

using quorvex::testing::ReadFixture;

TEST(class_doc_reader_test, placeholders_of_a_fresh_file_are_not_documented) {
    const ReadDoc read = ReadClassDoc(ReadFixture("point.asm"));
    ASSERT_TRUE(read.doc) << read.notClassFile;
    const ClassDoc& doc = *read.doc;
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(doc.name, "Point");
    EXPECT_EQ(doc.parent, "");
    // The version is a real value even in a fresh file, unlike the author, date and description
    // below, whose placeholders read as none.
    EXPECT_EQ(doc.version, "1.0");
    EXPECT_FALSE(doc.author);
    EXPECT_FALSE(doc.date);
    EXPECT_FALSE(doc.description);
    // Stops the test on another count, since the loop indexes titles by the procedure's position.
    // The constructor and destructor have blocks as well, so there are more procedures than
    // declared methods.
    ASSERT_EQ(doc.procedures.size(), 5u);
    const char* titles[] = {"CONSTRUCTOR", "destructor", "getX", "setX", "Move"};
    for (std::size_t i = 0; i < doc.procedures.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        const MethodDoc& method = doc.procedures[i];
        EXPECT_EQ(method.title, titles[i]);
        EXPECT_FALSE(method.description);
        EXPECT_TRUE(method.params.empty());
        // An untouched parameter placeholder gives no parameter but sets this flag, which tells it
        // from a block that has no parameter tag at all.
        EXPECT_TRUE(method.paramPlaceholder);
        EXPECT_FALSE(method.returns);
    }
    EXPECT_EQ(doc.procedures[4].list, ":DWORD, :DWORD");
}

TEST(class_doc_reader_test, declarations_give_the_members) {
    const ReadDoc read = ReadClassDoc(ReadFixture("point_shape.asm"));
    ASSERT_TRUE(read.doc) << read.notClassFile;
    const ClassDoc& doc = *read.doc;
    EXPECT_EQ(doc.parent, "Shape");
    ASSERT_EQ(doc.methods.size(), 3u);
    EXPECT_EQ(doc.methods[0].name, "getX");
    // The proto comes from the TYPEDEF without its first type. The TYPEDEF of getX lists one
    // :DWORD, which leaves nothing; that of Move lists three, which leaves two.
    EXPECT_EQ(doc.methods[0].proto, "");
    EXPECT_EQ(doc.methods[0].comment, "Method: get the value of X in eax");
    EXPECT_EQ(doc.methods[1].name, "Move");
    EXPECT_EQ(doc.methods[1].proto, ":DWORD, :DWORD");
    EXPECT_EQ(doc.methods[2].proto, ":DWORD");
    ASSERT_EQ(doc.variables.size(), 1u);
    EXPECT_EQ(doc.variables[0].name, "X");
    EXPECT_EQ(doc.variables[0].type, "DWORD");
    EXPECT_EQ(doc.variables[0].value, "0");
}

// Each method takes the first TYPEDEF of its pointer type, wherever it is.
TEST(class_doc_reader_test, methods_take_their_first_typedef_in_any_order) {
    const std::string file = ReadFixture("point_shape.asm");
    // These lines must match the fixture to the blank, and the three TYPEDEFs must follow each
    // other there as getX, Move, setX, or the search for the text to replace fails.
    const std::string getX = "   Poin_getXPto    TYPEDEF  PROTO  :DWORD\n";
    const std::string move = "   Poin_MovePto    TYPEDEF  PROTO  :DWORD, :DWORD, :DWORD\n";
    const std::string setX = "   Poin_setXPto    TYPEDEF  PROTO  :DWORD, :DWORD\n";
    // A second TYPEDEF for the pointer type of Move, with another list, so that the result shows
    // which of the two was taken.
    const std::string otherMove = "   Poin_MovePto    TYPEDEF  PROTO  :DWORD, :WORD\n";
    const std::string moveMember = "      CMETHOD Move    ; Moves the point\n";
    struct Case {
        const char* name;
        // The edit to the fixture: the first occurrence of from becomes to. An empty from leaves
        // the file as it is.
        std::string from, to;
        std::vector<std::string> protos;
    };
    // The expected protos follow the order of the CMETHOD lines, so moving TYPEDEFs changes
    // nothing. Put before getX, the other TYPEDEF of Move comes first and wins: ":DWORD, :WORD"
    // without its first type is ":WORD". A method without a TYPEDEF reads like one without
    // parameters, with an empty proto. A method declared twice is listed twice, both times with
    // the same proto.
    const Case cases[] = {
        {"as written", "", "", {"", ":DWORD, :DWORD", ":DWORD"}},
        {"two swapped", move + setX, setX + move, {"", ":DWORD, :DWORD", ":DWORD"}},
        {"the first moved last", getX + move + setX, move + setX + getX, {"", ":DWORD, :DWORD", ":DWORD"}},
        {"a second after the first", move, move + otherMove, {"", ":DWORD, :DWORD", ":DWORD"}},
        {"a second before the first", getX, otherMove + getX, {"", ":WORD", ":DWORD"}},
        {"one missing", move, "", {"", "", ":DWORD"}},
        {"a method given twice", moveMember, moveMember + moveMember, {"", ":DWORD, :DWORD", ":DWORD, :DWORD", ":DWORD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string edited = file;
        if (!c.from.empty()) {
            const std::size_t at = edited.find(c.from);
            ASSERT_NE(at, std::string::npos);
            edited.replace(at, c.from.size(), c.to);
        }
        const ReadDoc read = ReadClassDoc(edited);
        ASSERT_TRUE(read.doc) << read.notClassFile;
        std::vector<std::string> protos;
        for (const MemberMethod& method : read.doc->methods) protos.push_back(method.proto);
        EXPECT_EQ(protos, c.protos);
    }
}

TEST(class_doc_reader_test, filled_fields_read_back_as_written) {
    const ReadDoc read = ReadClassDoc(ReadFixture("point_documented.asm"));
    ASSERT_TRUE(read.doc) << read.notClassFile;
    const ClassDoc& doc = *read.doc;
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(doc.version, "1.2");
    EXPECT_EQ(doc.author, "Ada Example");
    EXPECT_EQ(doc.date, "March 3, 2026");
    // The lines of a text are joined by a line break, without the comment sign and indentation of
    // the file and without the closing dots.
    EXPECT_EQ(doc.description, "A point on the screen, with <b>X</b> kept in a DWORD.\n"
                               "Move it with <code>Move</code>; read and set X with the accessors.");
    const MethodDoc& move = doc.procedures.back();
    EXPECT_EQ(move.title, "Move");
    EXPECT_EQ(move.description, "Moves the point by a distance.\n<ul><li>Negative values move left or up.</li></ul>");
    // Checked with an assertion because the lines below index the list.
    ASSERT_EQ(move.params.size(), 2u);
    EXPECT_EQ(move.params[0].name, "A");
    EXPECT_EQ(move.params[0].text, "The distance along X.");
    EXPECT_EQ(move.params[1].name, "B");
    EXPECT_EQ(move.params[1].text, "The distance along Y,\nin pixels.");
    EXPECT_EQ(move.returns, "Nothing; <code>eax</code> is undefined.");
}

TEST(class_doc_reader_test, every_text_reads_back_as_the_description_gave_it) {
    // Shapes that the layout could damage: a period right before the closing dots, empty lines,
    // indentation of the text's own, a tab, and blanks before a line break.
    const char* texts[] = {"One line", "Ends in a period.", "Two\nlines", "An\n\nempty line",
                           "<pre>\n  indented\n</pre>", "Tab\tinside", "Ends in a line break\n",
                           "Blanks at the end \nof a line"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ClassDescription description;
        description.className = "Point";
        description.documentation = {.description = text};
        // The same text goes into the class description, the method description, a parameter and
        // the return value, so one pass tries it under four tags. The proto has one parameter, the
        // A documented here.
        MethodDocumentation doc{.description = text, .params = std::vector<ParamDocumentation>{{"A", text}},
                                .returns = text};
        description.methods = {{"Move", ", :DWORD", "", doc}};
        NullTrace trace;
        // The generator's text goes straight to the reader, with no file between them, so a
        // failure lies in one of these two.
        const ReadDoc read = ReadClassDoc(GenerateClassFile(description, trace));
        ASSERT_TRUE(read.doc);
        EXPECT_TRUE(read.warnings.empty());
        // Empty lines at either end are layout, not text.
        std::string expected = text;
        while (expected.ends_with('\n')) expected.pop_back();
        EXPECT_EQ(read.doc->description, expected);
        const MethodDoc& move = read.doc->procedures.back();
        EXPECT_EQ(move.description, expected);
        ASSERT_EQ(move.params.size(), 1u);
        EXPECT_EQ(move.params[0].text, expected);
        EXPECT_EQ(move.returns, expected);
    }
}

// Everything a block gives, in one line.
std::string Shown(const MethodDoc& block) {
    // Quotes set an empty text apart from a missing one, which shows as none without quotes.
    const auto text = [](const std::optional<std::string>& value) { return value ? "\"" + *value + "\"" : "none"; };
    std::string shown = block.title + " (" + block.list + ") line " + std::to_string(block.line) + ": " +
                        text(block.description) + ", returns " + text(block.returns) + ", overrides " +
                        block.overrides + (block.paramPlaceholder ? ", param placeholder" : "");
    for (const ParamDoc& param : block.params) shown += ", " + param.name + " \"" + param.text + "\"";
    return shown;
}

// Lists the blocks first and the warning messages after them, so the size of the result also tells
// whether there were warnings. A text that is not a class file gives a single entry with the
// reason, which a caller sees as a plain mismatch.
std::vector<std::string> ShownBlocks(const std::string& file) {
    const ReadDoc read = ReadClassDoc(file);
    std::vector<std::string> shown;
    if (!read.doc) return {"not a class file: " + read.notClassFile};
    for (const MethodDoc& block : read.doc->procedures) shown.push_back(Shown(block));
    for (const LineWarning& warning : read.warnings) shown.push_back(warning.message);
    return shown;
}

// The search resumes behind the inserted text. When a line feed becomes CR LF, the new text holds
// a line feed itself, and resuming at its start would find it again without end. For the same
// reason from must not be empty.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The reader knows the placeholder blocks the generator writes by their
// lines; it reads them as it reads the same blocks gathered as texts, a
// blank before each closing "..", which the texts drop.
TEST(class_doc_reader_test, placeholder_blocks_read_as_their_texts_do) {
    ClassDescription description;
    description.className = "Point";
    // Move has texts but no parameter documentation, which leaves its parameter placeholder in
    // place; Stop has no documentation, so its block is placeholders throughout.
    description.methods = {{"Move", ", :DWORD", "", {.description = "Moves.", .returns = "eax"}}, {"Stop", "", "", {}}};
    NullTrace trace;
    std::string file = GenerateClassFile(description, trace);
    // A placeholder after a filled text of its tag takes the text's place.
    const std::size_t moves = file.find('\n', file.find("#DESCRIPTION: Moves.")) + 1;
    // Move now has the placeholder behind its filled description, which is why its description is
    // expected as none although "Moves." was given.
    file.insert(moves, layout::kMethodDescriptionBlock.substr(2));
    // With a blank before the dots, the placeholder lines are no longer the ones the generator
    // writes, so they have to be read as texts. The assertion below proves that something was
    // replaced; otherwise the file would be compared with itself.
    const std::string gathered = Replaced(file, "period..", "period ..");
    ASSERT_NE(gathered, file);
    const std::vector<std::string> expected = ShownBlocks(gathered);
    // Constructor, destructor, Move and Stop, and no warning behind them. The line numbers
    // expected below count in the generated file with the inserted placeholder, so a layout that
    // gains or loses lines above a block shifts them.
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[2], "Move (:DWORD) line 97: none, returns \"eax\", overrides , param placeholder");
    EXPECT_EQ(expected[3], "Stop () line 117: none, returns none, overrides , param placeholder");
    EXPECT_EQ(ShownBlocks(file), expected);
    // CR LF must change neither the texts nor the line numbers.
    EXPECT_EQ(ShownBlocks(Replaced(file, "\n", "\r\n")), expected);
}

// A small class file around hand-edited blocks.
std::string ClassFile(const std::string& header, const std::string& method) {
    return "IFNDEF _P_\n_P_ equ 1\n; #CLASS:    P \n; #VERSION:  1.0\n" + header +
           "; --====--\n   CLASS P, P\n      CMETHOD M    ; m\n   P ENDS\n.code\n; --====--\n" + method +
           "; --====--\nPM_Funct  PROC uses edi lpTHIS:DWORD\nPM_Funct  ENDP\nENDIF\n";
}

TEST(class_doc_reader_test, hand_edited_blocks) {
    struct Case {
        const char* what;
        std::string header;
        std::string method;
        // From here on the fields are expected results; their defaults stand for no text, no
        // parameters and no warning, so a case names only what it needs.
        std::optional<std::string> classText{};
        std::optional<std::string> methodText{};
        std::vector<ParamDoc> params{};
        std::optional<std::string> returns{};
        std::vector<std::size_t> warningLines{};
    };
    const std::string methodLine = "; #METHOD:      M (:DWORD)\n";
    // The last two dots end a text and an earlier one belongs to it: "Many..." reads as "Many.". A
    // continuation line loses its indentation up to the column where the template starts a text;
    // the b of the <pre> case stands two columns further right and keeps two blanks. A text
    // without closing dots still ends at the next tag, a separator or a code line, and what was
    // read up to there is kept.
    const Case cases[] = {
        {"the end on a line of its own", "; #DESCRIPTION:\n;   First\n;   second\n; ..\n", "", "First\nsecond", {}},
        {"less indentation, tabs and CRLF", "", methodLine + "; #DESCRIPTION:\tOne\r\n;  two\r\n;\tthree..\r\n", {},
         "One\ntwo\nthree"},
        {"deeper indentation is kept past the template's", "",
         methodLine + "; #DESCRIPTION: <pre>a\n;                 b</pre>..\n", {}, "<pre>a\n  b</pre>"},
        {"tags in lower case, and a text ending in a period", "; #description: Points.\n;          Many...\n", "",
         "Points.\nMany."},
        {"a text that never ends is read to the next tag", "",
         methodLine + "; #DESCRIPTION: Moves\n;               on\n; #RETURN:      eax..\n", {}, "Moves\non", {},
         "eax", {12}},
        {"and to the separator", "; #DESCRIPTION: Points\n;  everywhere\n", "", "Points\neverywhere", {}, {}, {},
         {5}},
        {"and to a code line", "", methodLine + "; #RETURN:      eax\n", {}, {}, {}, "eax", {12}},
        {"params: name first, text to its end", "",
         methodLine + "; #PARAM: A    distance\n;   in pixels..\n; #PARAM:   B\n;     on its own line..\n", {}, {},
         {{"A", "distance\nin pixels"}, {"B", "on its own line"}}},
        {"a placeholder edited a little is documentation", "",
         methodLine + "; #RETURN:      MultiLine Description.  <b>HTML TAGS ALLOWED</b>.\n;  End..\n", {}, {}, {},
         "MultiLine Description.  <b>HTML TAGS ALLOWED</b>.\nEnd"},
        {"a header tag inside a method block is not the class's", "", methodLine + "; #AUTHOR: someone\n", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadDoc read = ReadClassDoc(ClassFile(c.header, c.method));
        ASSERT_TRUE(read.doc) << read.notClassFile;
        const ClassDoc& doc = *read.doc;
        EXPECT_EQ(doc.description, c.classText);
        // Holds for all cases, and matters for the last one, where #AUTHOR stands in a method
        // block.
        EXPECT_FALSE(doc.author);
        if (c.method.empty()) continue;
        ASSERT_EQ(doc.procedures.size(), 1u);
        const MethodDoc& method = doc.procedures[0];
        EXPECT_EQ(method.title, "M");
        EXPECT_EQ(method.list, ":DWORD");
        EXPECT_EQ(method.description, c.methodText);
        EXPECT_FALSE(method.paramPlaceholder);
        // Sizes first, since the loop below indexes both lists.
        ASSERT_EQ(method.params.size(), c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(method.params[i].name, c.params[i].name);
            EXPECT_EQ(method.params[i].text, c.params[i].text);
        }
        EXPECT_EQ(method.returns, c.returns);
        std::vector<std::size_t> lines;
        for (const LineWarning& warning : read.warnings) lines.push_back(warning.line);
        EXPECT_EQ(lines, c.warningLines);
        // The one kind of warning these blocks may give is for a text without its closing dots.
        for (const LineWarning& warning : read.warnings)
            EXPECT_NE(warning.message.find("does not end with \"..\""), std::string::npos) << warning.message;
    }
}

// The class reader keeps an unterminated last line's CR, which the lines
// shared with it still hold.
TEST(class_doc_reader_test, no_cr_of_an_unterminated_last_line_reaches_a_text) {
    // The description has neither closing dots nor a line feed, so its text runs to the end of the
    // file, where the lone CR would stick to it.
    const std::string file = "; #CLASS:    P \r\n   CLASS P, P\r\n   P ENDS\r\n; #DESCRIPTION: Points\r";
    const ReadDoc whole = ReadClassDoc(file);
    const ReadDoc shared = ReadClassDoc(LineList(file));
    // The same file is read as one text and as lines split beforehand; both ways in must drop the
    // CR.
    for (const ReadDoc* read : {&whole, &shared}) {
        ASSERT_TRUE(read->doc) << read->notClassFile;
        EXPECT_EQ(read->doc->description, "Points");
    }
}

TEST(class_doc_reader_test, other_files_are_not_class_files) {
    // A class file needs both the #CLASS block and the CLASS structure. The last two cases have
    // one of them each, and that is not enough.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"a plain MASM source", ".386\n.model flat, stdcall\n.code\nstart:\n   ret\nend start\n"},
        {"a structure without the #CLASS block", "   CLASS P, P\n      CMETHOD M    ; m\n   P ENDS\n"},
        {"a #CLASS block without a structure", "; #CLASS:    P \n; #DESCRIPTION: x..\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadDoc read = ReadClassDoc(c.text);
        EXPECT_FALSE(read.doc);
        // A refusal has to come with its reason, which the other tests print when a file they
        // expect to read is refused.
        EXPECT_FALSE(read.notClassFile.empty());
    }
}

}  // namespace
}  // namespace quorvex::doc_pages
