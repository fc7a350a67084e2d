/*
 * Reads the Point fixture into a description and generates a class file from it, which must match
 * the fixture byte for byte.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "class_build/class_build.hpp"
#include "update/class_file_reader.hpp"

namespace quorvex::update {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QUORVEX_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(class_file_reader_test, reads_the_point_example) {
    const ReadClass read = ReadClassFile(Fixture("point.asm"));
    // Stops here on a refused file, since the next step dereferences the description.
    ASSERT_TRUE(read.description) << read.error.line << ": " << read.error.message;
    NullTrace none;
    EXPECT_EQ(GenerateClassFile(*read.description, none), Fixture("point.asm"));
}

}  // namespace
}  // namespace quorvex::update
