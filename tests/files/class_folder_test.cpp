/*
 * Checks that ClassFilesIn names the classes of a folder from its files, except for one file whose
 * bytes the caller already holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "files/class_folder.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// A file already read is named by its bytes as read, not read again.
TEST(class_folder_test, a_known_file_is_taken_from_its_bytes) {
    // The random number keeps runs at the same time from sharing a folder.
    const fs::path folder = fs::temp_directory_path() / ("quorvex_folder_" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    std::ofstream(folder / "A.asm") << "   CLASS Alpha, Alph\n";
    std::ofstream(folder / "B.asm") << "   CLASS Beta, Beta\n";
    std::ofstream(folder / "notes.txt") << "   CLASS Gamma, Gamm\n";
    // The bytes differ from those on disk on purpose: Other can come just from here, Beta just
    // from the file.
    const KnownFile known{folder / "B.asm", "   CLASS Other, Othe\n"};
    const std::pair<const KnownFile*, std::string> cases[] = {{nullptr, "Beta"}, {&known, "Other"}};
    for (const auto& [given, b] : cases) {
        std::map<std::string, std::string> names;
        for (const class_file::ClassFileInFolder& file : ClassFilesIn(folder, given))
            names[fs::path(file.path).filename().string()] = file.className;
        // Comparing the whole map also shows that notes.txt is left out although it holds a CLASS
        // line.
        EXPECT_EQ(names, (std::map<std::string, std::string>{{"A.asm", "Alpha"}, {"B.asm", b}}));
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace quorvex::files
