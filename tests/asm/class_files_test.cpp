// Every fixture and every example's class file through the assembler, on
// the stand-in object macros.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "assembler.hpp"
#include "checks/class_checks.hpp"
#include "description/description.hpp"
#include "generate/generate_class.hpp"
#include "inheritance/ancestors.hpp"
#include "inheritance/overrides.hpp"
#include "support/test_text.hpp"

namespace quorvex::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The classes that have a parent, and the file that holds it.
const std::map<std::string, std::string> kParentFiles = {
    {"point_shape.asm", "shape_hand_edited.asm"},
    {"point_shape.json", "shape_hand_edited.asm"},
    {"circle.asm", "../cli/inputs/ancestors/Shape.asm"},
    {"circle_imported.json", "../cli/inputs/ancestors/Shape.asm"},
    {"circle_old_parent.asm", "../cli/inputs/ancestors/Shape.asm"},
    {"circle_filled.asm", "../cli/inputs/ancestors/Shape.asm"},
    {"circle_shrink_updated.asm", "../cli/inputs/ancestors/Shape.asm"},
    {"circle.json", "../cli/inputs/ancestors/Shape.asm"},
};

// The overrides of an example take their PROTO lists from the parent's class file.
void Inherit(ClassDescription& description) {
    if (description.parentName.empty()) return;
    const std::filesystem::path folders[] = {fs::path(QUORVEX_CLI_INPUTS) / "ancestors"};
    const inheritance::Ancestors ancestors =
        inheritance::FindAncestors(description.className, description.parentName, folders);
    EXPECT_FALSE(inheritance::ResolveOverrides(description, ancestors));
}

std::vector<SourceFile> WithParent(const std::string& name, SourceFile file) {
    std::vector<SourceFile> files;
    if (const auto parent = kParentFiles.find(name); parent != kParentFiles.end())
        files.push_back({"Parent.asm", ReadBytes(fs::path(QUORVEX_FIXTURES) / parent->second)});
    files.push_back(std::move(file));
    return files;
}

// The fixtures, and the files that the command-line generator's update
// runs give.
TEST(class_files_test, every_fixture_assembles) {
    // Its class name is not an identifier: the fixture of that warning.
    const std::string notIdentifier = "groesse.asm";
    // No class file at all: the fixture of the reader's refusal.
    const std::string empty = "empty.asm";
    std::vector<fs::path> fixtures = FilesIn(QUORVEX_FIXTURES, ".asm");
    for (const fs::path& path : FilesIn(QUORVEX_CLI_INPUTS, ".asm")) fixtures.push_back(path);
    ASSERT_GE(fixtures.size(), 9u);
    for (const fs::path& path : fixtures) {
        const std::string name = path.filename().string();
        if (name == empty) continue;
        SCOPED_TRACE(name);
        const Assembly assembly = AssembleClasses(WithParent(name, {"Class.asm", ReadBytes(path)}));
        if (name == notIdentifier)
            EXPECT_FALSE(assembly.assembled);
        else
            EXPECT_TRUE(assembly.assembled) << assembly.messages;
    }
}

TEST(class_files_test, every_example_draws_no_warning_and_assembles) {
    const std::vector<fs::path> examples = FilesIn(QUORVEX_EXAMPLES, ".json");
    ASSERT_GE(examples.size(), 3u);
    for (const fs::path& path : examples) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        LoadedDescription loaded = LoadDescription(ReadBytes(path));
        ASSERT_TRUE(loaded.description) << loaded.error.message;
        Inherit(*loaded.description);
        EXPECT_TRUE(loaded.warnings.empty());
        EXPECT_TRUE(checks::CheckClass(*loaded.description, {}, loaded.warnings).empty());
        NullTrace none;
        const Assembly assembly =
            AssembleClasses(WithParent(name, {"Class.asm", GenerateClassFile(*loaded.description, none)}));
        EXPECT_TRUE(assembly.assembled) << assembly.messages;
    }
}

}  // namespace
}  // namespace quorvex::testing
