/*
 * Tests that documentation written into a generated class file can be read back and attached to a
 * description. The usual path is description, GenerateClassFile, ReadClassDoc, AddDocumentation,
 * and then a second generation whose text must equal the first. Other tests edit the generated
 * text or build the ClassDoc by hand, to reach parameter names and block orders that the generator
 * would not produce by itself. AddDocumentation changes the description it is given and returns
 * warnings, so both are checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "common/trace.hpp"
#include "doc_pages/class_doc_reader.hpp"
#include "doc_pages/imported_documentation.hpp"
#include "generate/generate_class.hpp"

namespace quorvex::doc_pages {
namespace {

// The NullTrace stands in for the trace the generator requires, so a test has just the returned
// text to look at.
std::string Generate(const ClassDescription& description) {
    NullTrace trace;
    return GenerateClassFile(description, trace);
}

// The class file of a class of one method, with these lines for the
// #PARAM placeholder the generator writes.
std::string WithParamLines(const ClassDescription& description, std::string_view lines) {
    std::string file = Generate(description);
    const std::string placeholder = "; #PARAM:       ParamName  MultiLine Param.";
    // The last placeholder in the file is the one replaced, so the method under test must be the
    // last to have one. If the generator's wording changes, rfind finds nothing and replace throws
    // std::out_of_range, which fails the test instead of leaving the file unedited.
    file.replace(file.rfind(placeholder), placeholder.size(), lines);
    return file;
}

// Covers the shapes a method's documentation can take: all fields set, just a return text, a
// parameter list that is present but empty, and nothing at all. The two Move methods differ in
// their lists, so matching by name alone would mix them up. Parameter names are stub names: the
// written name plus a letter for the position, so dx in first place is dxA and the unnamed second
// is plain B.
ClassDescription Documented() {
    ClassDescription description;
    description.className = "Point";
    description.documentation = {.version = "2.1", .author = "Ann", .date = "today", .description = "A\npoint."};
    description.methods = {
        {"Move", ", dx:DWORD, :DWORD", "moves",
         {.description = "Moves.", .params = std::vector<ParamDocumentation>{{"dxA", "x"}, {"B", "y\nz"}},
          .returns = "eax"}},
        {"Move", ", :WORD", "the other Move", {.returns = "nothing"}},
        {"Stop", "", "", {.params = std::vector<ParamDocumentation>{}}},
        {"Undocumented", ", :BYTE", "", {}},
    };
    description.variables = {{"X", TypeCode::Dword, "0", true, true}};
    return description;
}

TEST(imported_documentation_test, the_fields_read_back_give_the_same_file) {
    const ClassDescription documented = Documented();
    const std::string file = Generate(documented);
    ClassDescription bare = documented;
    bare.documentation = {};
    for (MethodDescription& method : bare.methods) method.doc = {};
    // Proves that clearing the documentation changes the file; otherwise the equality at the end
    // would hold even if nothing had been read back.
    ASSERT_NE(Generate(bare), file);

    const ReadDoc read = ReadClassDoc(file);
    // ASSERT is needed here because the doc is dereferenced next.
    ASSERT_TRUE(read.doc);
    EXPECT_TRUE(AddDocumentation(bare, *read.doc).empty());
    EXPECT_EQ(Generate(bare), file);
    // The method without documentation must stay without it, so the filler text the generator
    // writes for it, such as the ParamName line, is not taken for real documentation.
    EXPECT_FALSE(bare.methods[3].doc.description || bare.methods[3].doc.params || bare.methods[3].doc.returns);
}

TEST(imported_documentation_test, a_param_of_no_parameter_is_left_out_with_a_warning) {
    ClassDescription description;
    description.className = "P";
    description.methods = {{"Move", ", :DWORD", "", {}}};
    // The one unnamed parameter has the stub name A, so the A line fits it and the Z line fits
    // nothing.
    const std::string file = WithParamLines(description, "; #PARAM:       A  along x..\n; #PARAM: Z  stray");

    const ReadDoc read = ReadClassDoc(file);
    ASSERT_TRUE(read.doc);
    const std::vector<std::string> warnings = AddDocumentation(description, *read.doc);
    // The count is asserted before the element is read, since indexing an empty vector is
    // undefined.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "#PARAM Z names no parameter of Move; left out");
    ASSERT_TRUE(description.methods[0].doc.params);
    ASSERT_EQ(description.methods[0].doc.params->size(), 1u);
    // The two dots that end the line in the file are not part of the text.
    EXPECT_EQ((*description.methods[0].doc.params)[0].text, "along x");
}

// A #PARAM names the parameter whose stub name it is, even where that name
// is also another parameter's name written in the PROTO list: in
// ", B:DWORD, :DWORD" the stub names are "BA" and "B", and "B" is written
// before the first parameter's colon.
TEST(imported_documentation_test, a_stub_name_that_is_another_parameters_written_name_reads_back) {
    // A PROTO list and the documentation to write for it; params may cover just some of the
    // parameters, and then just those must come back.
    struct Case {
        const char* proto;
        std::vector<ParamDocumentation> params;
    };
    // In the first row a lone B belongs to the second parameter, because the first, although
    // written as B, has the stub name BA. In the third row the fourth parameter is E, not D, as
    // the letters run A, B, D, E. The last two rows share a list whose stub names are A and AB, so
    // A names the unnamed first parameter and not the one written as A.
    const std::vector<Case> cases = {
        {", B:DWORD, :DWORD", {{"B", "second"}}},
        {", B:DWORD, :DWORD", {{"BA", "first"}, {"B", "second"}}},
        {", :DWORD, :DWORD, E:DWORD, :DWORD", {{"A", "a"}, {"E", "fourth"}}},
        {"AAAAAAAAAA:AAAAAAA:AAA E::AAA", {{"AAAAAAAAAAA", "one"}, {"AAAAAAAB", "two"}, {"E", "four"}}},
        {", :DWORD, A:DWORD", {{"A", "first"}}},
        {", :DWORD, A:DWORD", {{"AB", "second"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proto);
        ClassDescription documented;
        documented.className = "P";
        documented.methods = {{"Move", c.proto, "", {.params = c.params}}};
        const std::string file = Generate(documented);
        ClassDescription bare = documented;
        // Clears just the documentation; the name and PROTO list must remain, because they are
        // what the block in the file is matched by.
        bare.methods[0].doc = {};

        const ReadDoc read = ReadClassDoc(file);
        ASSERT_TRUE(read.doc);
        EXPECT_TRUE(AddDocumentation(bare, *read.doc).empty());
        ASSERT_TRUE(bare.methods[0].doc.params);
        // Equal sizes are required before the loop indexes both lists with the same i.
        ASSERT_EQ(bare.methods[0].doc.params->size(), c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ((*bare.methods[0].doc.params)[i].name, c.params[i].name);
            EXPECT_EQ((*bare.methods[0].doc.params)[i].text, c.params[i].text);
        }
        // Comparing the files as well catches a difference that the names and texts would not
        // show.
        EXPECT_EQ(Generate(bare), file);
    }
}

// A #PARAM that gives the name written in the PROTO list still names that
// parameter, and so do two of one written name, in order.
TEST(imported_documentation_test, a_written_name_names_its_parameter) {
    ClassDescription description;
    description.className = "P";
    description.methods = {{"Move", ", B:DWORD, :DWORD, dx:DWORD, dx:DWORD", "", {}}};
    // The lines come in the order third, fourth, second, first, while the result is expected in
    // parameter order. Neither dx line is a stub name, so the first takes the third parameter and
    // the second the fourth. B is the stub name of the second parameter and also the written name
    // of the first, and the stub name wins.
    const std::string file =
        WithParamLines(description,
                       "; #PARAM:       dx  third..\n; #PARAM:       dx  fourth..\n; #PARAM:       B  second..\n"
                       "; #PARAM:       BA  first..\n;");

    const ReadDoc read = ReadClassDoc(file);
    ASSERT_TRUE(read.doc);
    EXPECT_TRUE(AddDocumentation(description, *read.doc).empty());
    ASSERT_TRUE(description.methods[0].doc.params);
    const std::vector<ParamDocumentation>& params = *description.methods[0].doc.params;
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "BA");
    EXPECT_EQ(params[0].text, "first");
    EXPECT_EQ(params[1].name, "B");
    EXPECT_EQ(params[1].text, "second");
    // The result carries the stub name instead of the name given in the file: dx in third place
    // becomes dxD, in fourth place dxE.
    EXPECT_EQ(params[2].name, "dxD");
    EXPECT_EQ(params[2].text, "third");
    EXPECT_EQ(params[3].name, "dxE");
    EXPECT_EQ(params[3].text, "fourth");
}

// Each method takes the first block of its own name and list, in file order,
// that no method before it took, whatever order the methods come in.
TEST(imported_documentation_test, each_method_takes_the_first_block_of_its_own_left) {
    // One procedure block as a reader would deliver it; the text serves as a mark that shows which
    // block a method took.
    struct Block {
        const char* title;
        const char* list;
        const char* text;
    };
    // A method to look up a block for; its proto may begin with a comma that the block's list does
    // not have, and the two still match.
    struct Method {
        const char* name;
        const char* proto;
        std::optional<std::string> text;  // of the block it takes
    };
    struct Case {
        const char* what;
        std::vector<Block> blocks;
        std::vector<Method> methods;
    };
    // In the row with X, B and X again, the methods ask for B first. The search for X must then go
    // back to x1, before B, and not carry on to x2; a single forward pass over the blocks would
    // get this wrong. Blocks that no method claims, such as CONSTRUCTOR and getX, are passed over.
    const Case cases[] = {
        {"in order, other blocks between",
         {{"CONSTRUCTOR", "NONE", "c"}, {"A", ":DWORD", "a"}, {"getX", "NONE", "g"}, {"B", "", "b"}},
         {{"A", ", :DWORD", "a"}, {"B", "", "b"}}},
        {"the other way round", {{"A", "", "a"}, {"B", "", "b"}, {"C", "", "c"}},
         {{"C", "", "c"}, {"B", "", "b"}, {"A", "", "a"}}},
        {"one name twice", {{"A", "", "first"}, {"A", "", "second"}}, {{"A", "", "first"}, {"A", "", "second"}}},
        {"a list that differs is another method's", {{"A", ":WORD", "w"}, {"A", ":DWORD", "d"}},
         {{"A", ", :DWORD", "d"}, {"A", ", :WORD", "w"}}},
        {"a block passed over comes before a later one", {{"X", "", "x1"}, {"B", "", "b"}, {"X", "", "x2"}},
         {{"B", "", "b"}, {"X", "", "x1"}, {"X", "", "x2"}}},
        {"a method without a block", {{"A", "", "a"}, {"B", "", "b"}},
         {{"Z", "", std::nullopt}, {"A", "", "a"}, {"B", "", "b"}, {"B", "", std::nullopt}}},
        {"blanks around the name", {{"A", "", "a"}}, {{"  A ", "", "a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassDoc doc;
        // The blocks are built directly, so the outcome depends on AddDocumentation alone and not
        // on how a file is parsed.
        for (const Block& block : c.blocks) doc.procedures.push_back({block.title, block.list, block.text});
        ClassDescription description;
        for (const Method& method : c.methods) description.methods.push_back({method.name, method.proto, ""});
        // A method that finds no block, or a block that no method takes, gives no warning.
        EXPECT_TRUE(AddDocumentation(description, doc).empty());
        // Both sides are compared as optionals, so nullopt demands that the description is still
        // unset, not merely empty.
        for (std::size_t i = 0; i < c.methods.size(); ++i)
            EXPECT_EQ(description.methods[i].doc.description, c.methods[i].text) << "method " << i;
    }
}

}  // namespace
}  // namespace quorvex::doc_pages
