/*
 * Runs the class file writer on the worked example, with and without a parent class, and compares
 * the bytes with fixtures. Here the writer takes the fields directly and reports through a status
 * object.
 */
#include <gtest/gtest.h>

#include "generator/class_writer.hpp"
#include "support/fakes.hpp"

namespace quorvex::testing {
namespace {

std::string Write(const FieldTexts& fields, const MethodList& methods, const VariableList& variables,
                  RecordingStatus* status = nullptr) {
    RecordingStatus ignored;
    MemoryOutput output;
    EXPECT_TRUE(WriteClassFile({fields, methods, variables}, output, status ? *status : ignored));
    return output.Bytes();
}

TEST(writer_test, worked_example_matches_fixture) {
    PointExample point;
    RecordingStatus status;
    EXPECT_EQ(Write(point.fields, point.methods, point.variables, &status), ReadFixture("point.asm"));
    // Comparing the whole vector also proves that a successful write shows exactly one text.
    EXPECT_EQ(status.shown, std::vector<std::string>{"File Written!"});
}

TEST(writer_test, worked_example_with_parent_matches_fixture) {
    PointExample point;
    point.fields.Write(Field::ParentName, "Shape");
    EXPECT_EQ(Write(point.fields, point.methods, point.variables), ReadFixture("point_shape.asm"));
}

}  // namespace
}  // namespace quorvex::testing
