#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace quorvex::testing {

// A test with an empty folder of its own, where the class Point is written.
class TargetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other runs of these tests may share the machine's temporary folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorvex_guard_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(std::random_device()()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Target() const { return folder_ / "Point.asm"; }

    std::filesystem::path folder_;
};

}  // namespace quorvex::testing
