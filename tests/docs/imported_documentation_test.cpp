/*
 * Tests that documentation survives the way through a generated class file: a description is
 * generated, read by ReadClassDoc and merged into a bare copy by AddDocumentation, and the copy
 * must then generate the same text. A second test edits the generated text to bring in a parameter
 * line that fits nothing and checks the warning.
 */
#include <gtest/gtest.h>

#include "class_build/class_build.hpp"
#include "common/trace.hpp"
#include "docs/class_doc_reader.hpp"
#include "docs/imported_documentation.hpp"

namespace quorvex::docs {
namespace {

std::string Generate(const ClassDescription& description) {
    NullTrace trace;
    return GenerateClassFile(description, trace);
}

// The two Move methods are told apart by their lists, Stop has a parameter list that is present
// but empty, and Undocumented has no documentation, so that a missing field and an empty one are
// both exercised.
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
    // Makes sure the documentation shows in the file at all, without which the comparison below
    // would prove nothing.
    ASSERT_NE(Generate(bare), file);

    const ReadDoc read = ReadClassDoc(file);
    ASSERT_TRUE(read.doc);
    EXPECT_TRUE(AddDocumentation(bare, *read.doc).empty());
    EXPECT_EQ(Generate(bare), file);
    // Filler lines generated for the undocumented method must not come back as its documentation.
    EXPECT_FALSE(bare.methods[3].doc.description || bare.methods[3].doc.params || bare.methods[3].doc.returns);
}

TEST(imported_documentation_test, a_param_of_no_parameter_is_left_out_with_a_warning) {
    ClassDescription description;
    description.className = "P";
    description.methods = {{"Move", ", :DWORD", "", {}}};
    std::string file = Generate(description);
    const std::string placeholder = "; #PARAM:       ParamName  MultiLine Param.";
    // The last placeholder is replaced, and a missing one makes replace throw. A is the stub name
    // of the single unnamed parameter; Z belongs to none and is expected in the warning.
    file.replace(file.rfind(placeholder), placeholder.size(), "; #PARAM:       A  along x..\n; #PARAM: Z  stray");

    const ReadDoc read = ReadClassDoc(file);
    ASSERT_TRUE(read.doc);
    const std::vector<std::string> warnings = AddDocumentation(description, *read.doc);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "#PARAM Z names no parameter of Move; left out");
    ASSERT_TRUE(description.methods[0].doc.params);
    ASSERT_EQ(description.methods[0].doc.params->size(), 1u);
    EXPECT_EQ((*description.methods[0].doc.params)[0].text, "along x");
}

}  // namespace
}  // namespace quorvex::docs
