#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "class_file/class_folder.hpp"

namespace quorvex::class_file {
namespace {

namespace fs = std::filesystem;

class class_folder_test : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvex-folder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    // The class names found, with the files' names, in order.
    std::vector<std::string> Found(const KnownFile* known = nullptr) const {
        std::vector<std::string> found;
        for (const auto& file : ClassFilesIn(folder_, known))
            found.push_back(fs::path(file.path).filename().string() + "=" + file.className);
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder_;
};

// A header of `size` bytes of comment lines, each ending in LF.
std::string Header(std::size_t size) {
    std::string header;
    while (header.size() + 43 < size) header += "; " + std::string(37, '-') + "\n";
    return header + "; " + std::string(size - header.size() - 3, '=') + "\n";
}

TEST_F(class_folder_test, finds_the_class_line_wherever_the_head_is_cut) {
    Write("Near.asm", Header(100) + "   CLASS Near, Near\n.code\n");
    Write("Far.asm", Header(20'000) + "   CLASS Far, Far\n");
    for (std::size_t before : {4'090u, 4'096u, 12'285u})  // lines across the ends of the first pieces
        Write("Across" + std::to_string(before) + ".asm", Header(before) + "CLASS Across" + std::to_string(before) +
                                                              ", Acro\n");
    Write("Crlf.asm", "IFNDEF _Crlf_\r\n   CLASS Crlf, Crlf\r\n");
    Write("Unended.asm", Header(10'000) + "CLASS Unended, Unen");
    Write("UPPER.ASM", "CLASS Upper, Uppe\n");
    EXPECT_EQ(Found(), (std::vector<std::string>{"Across12285.asm=Across12285", "Across4090.asm=Across4090",
                                                 "Across4096.asm=Across4096", "Crlf.asm=Crlf", "Far.asm=Far", "Near.asm=Near",
                                                 "UPPER.ASM=Upper", "Unended.asm=Unended"}));
}

TEST_F(class_folder_test, finds_the_parent_line_after_the_class_line_wherever_the_head_is_cut) {
    const std::string after = "\n\n; a comment\n      Shape     <>         ; Inherited Class\n";
    for (std::size_t before : {4'070u, 4'080u, 4'090u, 4'096u})  // the CLASS line, a comment or the parent across a piece's end
        Write("Kid" + std::to_string(before) + ".asm", Header(before) + "   CLASS Kid, Kid" + after);
    Write("Root.asm", "   CLASS Root, Root\n      CMETHOD destructor    ; <> in a comment\n");
    Write("Crlf.asm", "   CLASS Crlf, Crlf\r\n\r\n   Base <>\r\n");
    Write("Unended.asm", "   CLASS Unended, Unen\n   Base <>");
    std::vector<std::string> found;
    for (const auto& file : ClassFilesIn(folder_))
        found.push_back(fs::path(file.path).filename().string() + "=" + file.className + "<" + file.parentName);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"Crlf.asm=Crlf<Base", "Kid4070.asm=Kid<Shape", "Kid4080.asm=Kid<Shape",
                                               "Kid4090.asm=Kid<Shape", "Kid4096.asm=Kid<Shape", "Root.asm=Root<",
                                               "Unended.asm=Unended<Base"}));
}

TEST_F(class_folder_test, passes_over_files_without_a_class_line_in_their_first_mib) {
    Write("None.asm", Header(30'000));
    Write("Late.asm", Header((1u << 20) + 10) + "CLASS Late, Late\n");
    Write("AtTheLimit.asm", Header((1u << 20) - 30) + "CLASS AtTheLimit, AtTh\n");
    Write("Point.inc", "CLASS Point, Poin\n");
    fs::create_directory(folder_ / "Folder.asm");
    EXPECT_EQ(Found(), (std::vector<std::string>{"AtTheLimit.asm=AtTheLimit"}));
}

// A file already read is named by its bytes as read, not read again.
TEST_F(class_folder_test, a_known_file_is_taken_from_its_bytes) {
    Write("A.asm", "   CLASS Alpha, Alph\n");
    Write("B.asm", "   CLASS Beta, Beta\n");
    const KnownFile known{folder_ / "B.asm", "   CLASS Other, Othe\n"};
    EXPECT_EQ(Found(), (std::vector<std::string>{"A.asm=Alpha", "B.asm=Beta"}));
    EXPECT_EQ(Found(&known), (std::vector<std::string>{"A.asm=Alpha", "B.asm=Other"}));
}

// Many files are read on several threads; what they find keeps the order of
// the folder's listing, which the order of the checks' messages follows.
TEST_F(class_folder_test, many_files_are_found_in_the_folder_order) {
    for (int i = 0; i < 300; ++i) {
        const std::string name = "Many" + std::to_string(i);
        Write(name + ".asm", i % 7 == 0 ? Header(200) : "   CLASS " + name + ", Many\n");
    }
    std::vector<std::string> expected;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        const std::string stem = entry.path().stem().string();
        if (std::stoi(stem.substr(4)) % 7 != 0) expected.push_back(entry.path().string() + "=" + stem);
    }
    std::vector<std::string> found;
    for (const auto& file : ClassFilesIn(folder_)) found.push_back(file.path + "=" + file.className);
    EXPECT_EQ(found, expected);
}

// The directory's order is its own: with links that lead nowhere or round in
// a loop among the class files, some class file nearly always comes after one.
TEST_F(class_folder_test, an_entry_that_cannot_be_looked_at_is_passed_over) {
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Class" + std::to_string(i);
        Write(name + ".asm", "   CLASS " + name + ", Clas\n");
        expected.push_back(name + ".asm=" + name);
        fs::create_symlink(folder_ / ("Missing" + std::to_string(i) + ".asm"),
                           folder_ / ("Dangling" + std::to_string(i) + ".asm"));
    }
    fs::create_symlink(folder_ / "Loop.asm", folder_ / "Loop.asm");
    EXPECT_EQ(Found(), expected);
}

}  // namespace
}  // namespace quorvex::class_file
