#include <gtest/gtest.h>

#include "common/text.hpp"

namespace quorvex {
namespace {

// A default string_view has no data at all; a getter's empty parameter list
// is copied from one. Under UBSan a memcpy from it is an error.
TEST(common_test, copy_to_field_takes_a_text_without_data) {
    char field[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(CopyToField(field, std::string_view()), 0u);
    EXPECT_EQ(field[0], '\0');
}

TEST(common_test, copy_to_field_cuts_to_the_field_and_terminates) {
    char field[4];
    EXPECT_EQ(CopyToField(field, "abcdef"), 3u);
    EXPECT_EQ(std::string_view(field, 4), std::string_view("abc\0", 4));
}

}  // namespace
}  // namespace quorvex
