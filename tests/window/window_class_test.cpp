/*
 * Checks that the state of the window and a saved description stand for the same class.
 * DescribeWindowClass gathers the fields and the two record lists into a description, which goes
 * through JSON and the generator, while WriteWindowClass builds the file straight from the same
 * fields and lists. The bytes of both ways must be equal. The last test starts from a description
 * instead, puts it into the window and takes it out again.
 */
#include <gtest/gtest.h>

#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"
#include "window/build_command.hpp"
#include "window/window_class.hpp"

namespace quorvex {
namespace {

using namespace quorvex::testing;

// The file as BUILD's counterpart gives it from a description, for comparing byte for byte.
std::string Generate(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

// What the window holds, saved as a description and loaded again, gives
// what BUILD writes: the command line's bytes for the same description.
TEST(window_class_test, the_window_class_saved_and_loaded_builds_the_window_file) {
    const struct {
        const char* what;
        bool abstractMethod;  // Area, added with the Abstract box ticked
        bool abstractClass;   // Edit > Abstract Class checked
    } cases[] = {
        {"Point below Shape with X and Y", false, false},
        {"and an abstract method", true, false},
        {"and an abstract class", false, true},
        {"and both", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that neither a record nor the abstract flag of an earlier
        // case is left in it.
        PointExample point;
        point.fields.Write(Field::ParentName, "Shape");
        point.fields.abstract = c.abstractClass;
        // X has both accessors and Y a setter alone, so the two flags of a variable have to be
        // told apart.
        AddVariable(point.methods, point.variables, "Y", TypeCode::Word, "7", kMakeSetter, point.trace);
        if (c.abstractMethod) {
            std::unique_ptr<MethodRecord> area = NewMethod("Area", "", "Gives the area");
            // The kind has to be set before AddRecord, since the record is moved away there and
            // area is empty afterwards.
            area->kind = MethodKind::Abstract;
            AddRecord(point.methods, std::move(area));
        }
        const ClassDescription described = DescribeWindowClass(point.fields, point.methods, point.variables);
        // The method list also holds getX, setX and setY. They come back as flags of their
        // variables, so Move, and Area where it was added, are the methods counted.
        ASSERT_EQ(described.methods.size(), c.abstractMethod ? 2u : 1u);
        ASSERT_EQ(described.variables.size(), 2u);
        EXPECT_TRUE(described.variables[0].get && described.variables[0].set);
        EXPECT_TRUE(!described.variables[1].get && described.variables[1].set);
        EXPECT_EQ(described.abstract, c.abstractClass);
        // Area sorts before Move and is methods[0] when it is there. Otherwise methods[0] is Move,
        // which is not abstract.
        EXPECT_EQ(described.methods[0].abstract, c.abstractMethod);

        MemoryOutput window;
        RecordingStatus status;
        WriteWindowClass(point.fields, point.methods, point.variables, window, status);
        // Going through the JSON text shows that the flags and lists survive saving, not merely
        // the description in memory.
        const LoadedDescription loaded = LoadDescription(DescriptionToJson(described));
        ASSERT_TRUE(loaded.description) << loaded.error.message;
        EXPECT_EQ(loaded.description->abstract, c.abstractClass);
        EXPECT_EQ(Generate(*loaded.description), window.Bytes());
        // Either flag brings the #ABSTRACT line, but an abstract class without an abstract method
        // has no _Abstract entry in its table.
        EXPECT_EQ(window.Bytes().find("; #ABSTRACT: ") != std::string::npos, c.abstractClass || c.abstractMethod);
        EXPECT_EQ(window.Bytes().find("dd offset Poin_Area_Abstract") != std::string::npos, c.abstractMethod);
    }
}

TEST(window_class_test, each_variable_of_one_name_takes_an_accessor_of_its_own) {
    MemoryFields fields;
    fields.Write(Field::ClassName, "Twin");
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
    AddVariable(methods, variables, "X", TypeCode::Dword, "0", kMakeGetter, trace);
    // Flags of 0 add no accessor, so two variables of one name share a single getX.
    AddVariable(methods, variables, "X", TypeCode::Dword, "1", 0, trace);
    const ClassDescription described = DescribeWindowClass(fields, methods, variables);
    ASSERT_EQ(described.variables.size(), 2u);
    // The bools add up as integers: 1 means that one variable claimed the getter. Which of the two
    // it was is left open.
    EXPECT_EQ(described.variables[0].get + described.variables[1].get, 1);
    // A getter claimed by a variable must not be listed again as a method.
    EXPECT_TRUE(described.methods.empty());
}

// What Open puts into the window, an abstract class with an abstract
// method among others, comes back whole from Save Description, and BUILD
// writes what the saved description generates.
TEST(window_class_test, an_opened_abstract_class_keeps_its_flags_through_save_and_build) {
    const LoadedDescription opened = LoadDescription(R"({"class": "Shape", "abstract": true, "methods": [
        {"name": "Area", "proto": "", "description": "Gives the area"},
        {"name": "Draw", "proto": ", :DWORD", "description": "Draws it", "abstract": true}]})");
    ASSERT_TRUE(opened.description) << opened.error.message;
    MemoryFields fields;
    fields.Write(Field::ClassName, opened.description->className);
    // AddRecords is given the lists but not the fields, so the class name and the abstract flag
    // have to be carried over separately.
    fields.abstract = opened.description->abstract;
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
    AddRecords(*opened.description, methods, variables, trace);

    const std::string saved = DescriptionToJson(DescribeWindowClass(fields, methods, variables));
    // Both sides come from the same writer, so the spacing and key order of the text above do not
    // matter.
    EXPECT_EQ(saved, DescriptionToJson(*opened.description));
    MemoryOutput window;
    RecordingStatus status;
    WriteWindowClass(fields, methods, variables, window, status);
    // The window file is made from the fields and lists, not from the saved text, so this compares
    // two separate ways.
    EXPECT_EQ(window.Bytes(), Generate(*opened.description));
    EXPECT_NE(window.Bytes().find("dd offset Shap_Draw_Abstract"), std::string::npos);
}

}  // namespace
}  // namespace quorvex
