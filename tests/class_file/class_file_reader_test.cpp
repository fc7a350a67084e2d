/*
 * Round trip: the point.asm fixture, read into a description and generated again, must come out
 * equal to the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "class_file/class_file_reader.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"

namespace quorvex::class_file {
namespace {

using testing::ReadFixture;

TEST(class_file_reader_test, reads_the_point_example) {
    const ReadClass read = ReadClassFile(ReadFixture("point.asm"));
    // An assertion, not an expectation, because the comparison below dereferences the description.
    ASSERT_TRUE(read.description) << read.error.line << ": " << read.error.message;
    NullTrace none;
    EXPECT_EQ(GenerateClassFile(*read.description, none), ReadFixture("point.asm"));
}

}  // namespace
}  // namespace quorvex::class_file
