/*
 * Pins which line yields the class name: CLASS in upper or lower case with a comma after the name,
 * not a comment or CLASSES.
 */
#include <gtest/gtest.h>

#include "class_file/class_name.hpp"

namespace quorvex::class_file {
namespace {

TEST(class_name_test, the_class_line_of_a_class_file) {
    EXPECT_EQ(ClassNameOfClassFile("IFNDEF _Point_\n; #CLASS:    Point \n   CLASS Point, Poin\r\n"), "Point");
    EXPECT_EQ(ClassNameOfClassFile("\tclass  My Shape ,My S\n"), "My Shape");
    EXPECT_FALSE(ClassNameOfClassFile("; CLASS STRUCTURE\n   CLASSES Point, Poin\n   CLASS Point\n"));
}

}  // namespace
}  // namespace quorvex::class_file
