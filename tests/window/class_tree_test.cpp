/*
 * These tests cover the tree of classes built from the class files of a folder, in two stages.
 * ClassTreeOf is given file records directly and is checked for order, depth, marks and the
 * selected row, with no disk involved. ReadFolderClasses is then run on real files, to see which
 * ones are taken up and which message replaces the tree when there is nothing to show. The items
 * come as a flat list in display order, where depth alone tells which class stands under which.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/target_folder.hpp"
#include "window/class_tree.hpp"

namespace quorvex {

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison. It stands
// in the item's own namespace, because that lookup would not see it inside the unnamed one below.
void PrintTo(const ClassTreeItem& item, std::ostream* out) {
    *out << item.text << "/" << item.depth << " " << item.path;
}

namespace {

using class_file::ClassFileInFolder;

// An item without its path, so the table can state text and depth alone. The defaulted comparison
// is what lets whole vectors be compared.
struct Shown {
    std::string text;
    std::size_t depth;
    bool operator==(const Shown&) const = default;
    friend void PrintTo(const Shown& shown, std::ostream* out) { *out << shown.text << "/" << shown.depth; }
};

std::vector<Shown> ShownOf(const ClassTree& tree) {
    std::vector<Shown> shown;
    for (const ClassTreeItem& item : tree.items) shown.push_back({item.text, item.depth});
    return shown;
}

// The folder's order must not show in the result. In the loop, B names A as its parent and A names
// B; the tree starts at A although B comes first in the list, puts B and C beneath it, and does
// not show A again under B. For a class in two files, Circle.asm sorts before Round.asm, so Ring
// goes under the former although Round.asm is listed first.
TEST(class_tree_test, each_class_under_its_parent_with_orphans_and_loops_marked) {
    const struct {
        const char* name;
        // A record with no third value has no parent and becomes a root.
        std::vector<ClassFileInFolder> files;  // in the folder's order
        const char* held;
        std::vector<Shown> items;
        // An index into the items, not into the files: C is second in the loop's file list but
        // third in its tree, hence 2. When the held name is empty or not in the folder, the
        // expected index is 0.
        std::size_t selected;
    } cases[] = {
        {"a chain, given from the bottom up",
         {{"C:\\f\\Ring.asm", "Ring", "Circle"}, {"C:\\f\\Circle.asm", "Circle", "Shape"}, {"C:\\f\\Shape.asm", "Shape"}},
         "Ring",
         {{"Shape", 0}, {"Circle", 1}, {"Ring", 2}},
         2},
        {"siblings and roots by name ignoring case",
         {{"C:\\f\\Shape.asm", "Shape"},
          {"C:\\f\\square.asm", "square", "Shape"},
          {"C:\\f\\Circle.asm", "Circle", "Shape"},
          {"C:\\f\\ellipse.asm", "ellipse", "Shape"},
          {"C:\\f\\Animal.asm", "Animal"}},
         "",
         {{"Animal", 0}, {"Shape", 0}, {"Circle", 1}, {"ellipse", 1}, {"square", 1}},
         0},
        {"an orphan at the top level, its parent named, with its own child",
         {{"C:\\f\\Kid.asm", "Kid", "Orphan"}, {"C:\\f\\Orphan.asm", "Orphan", "Missing"}, {"C:\\f\\Base.asm", "Base"}},
         "Orphan",
         {{"Base", 0}, {"Orphan  (parent Missing, not in this folder)", 0}, {"Kid", 1}},
         1},
        {"a loop shown once, marked where it is broken",
         {{"C:\\f\\B.asm", "B", "A"}, {"C:\\f\\C.asm", "C", "A"}, {"C:\\f\\A.asm", "A", "B"}, {"C:\\f\\Root.asm", "Root"}},
         "C",
         {{"A  (loop: A, B, A)", 0}, {"B", 1}, {"C", 1}, {"Root", 0}},
         2},
        {"a class in two files: each names its file, the child under the first by name",
         {{"C:\\f\\Round.asm", "Circle"}, {"C:\\f\\Ring.asm", "Ring", "Circle"}, {"C:\\f\\Circle.asm", "Circle"}},
         "Circle",
         {{"Circle  (file Circle.asm)", 0}, {"Ring", 1}, {"Circle  (file Round.asm)", 0}},
         0},
        {"the class the window holds is not in the folder",
         {{"C:\\f\\Shape.asm", "Shape"}, {"C:\\f\\Circle.asm", "Circle", "Shape"}},
         "Point",
         {{"Shape", 0}, {"Circle", 1}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClassTree tree = ClassTreeOf(c.files, c.held);
        EXPECT_EQ(ShownOf(tree), c.items);
        EXPECT_EQ(tree.selected, c.selected);
    }
}

class folder_classes_test : public testing::TargetFolderTest {
protected:
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    // The head of a class file as BUILD writes it.
    void WriteClass(const std::string& name, const std::string& parent) const {
        // The second name on the CLASS line is the first four letters, so "Circle" gives "Circ";
        // substr simply returns a shorter name whole. The inherited line is left out for an empty
        // parent, which makes the class a root.
        Write(name + ".asm", "; --==--\n   CLASS " + name + ", " + name.substr(0, 4) + "\n" +
                                 (parent.empty() ? "" : "      " + parent + "     <>         ; Inherited Class\n") +
                                 "      CMETHOD Draw    ; Draws it\n   " + name + " ENDS\n");
    }
    std::string Folder() const { return folder_.string(); }
};

TEST_F(folder_classes_test, reads_the_class_files_of_the_folder_and_leaves_out_the_rest) {
    WriteClass("Shape", "");
    WriteClass("Circle", "Shape");
    // Each of the two extra files misses one condition: this one has the extension but no class in
    // it, and the next has a CLASS line but the wrong extension.
    Write("notes.asm", "; my notes\nhello\n");
    Write("readme.txt", "   CLASS Fake, Fake\n      CMETHOD Draw\n");
    const FolderClasses read = ReadFolderClasses(Folder(), "Circle");
    EXPECT_EQ(read.nothingToShow, "");
    // Here the items are compared whole, so the full path of each file is checked as well as its
    // text and depth.
    EXPECT_EQ(read.tree.items, (std::vector<ClassTreeItem>{{"Shape", 0, (folder_ / "Shape.asm").string()},
                                                           {"Circle", 1, (folder_ / "Circle.asm").string()}}));
    EXPECT_EQ(read.tree.selected, 1u);
}

TEST_F(folder_classes_test, says_why_when_there_is_no_class_to_show) {
    // Leaves the folder with files but no class, which is a different case from an empty or
    // missing folder.
    Write("notes.asm", "; my notes\nhello\n");
    // Gives the last row a path that exists and yet is no folder. It gets the same message as a
    // path that does not exist.
    Write("file.txt", "");
    const struct {
        std::string folder, status;
    } cases[] = {
        {"", "Classes in Folder: there is no save folder; choose one with Browse Path"},
        {Folder(), "Classes in Folder: " + Folder() + " holds no class files"},
        {Folder() + "/gone", "Classes in Folder: " + Folder() + "/gone is not a folder"},
        {Folder() + "/file.txt", "Classes in Folder: " + Folder() + "/file.txt is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const FolderClasses read = ReadFolderClasses(c.folder, "Point");
        EXPECT_EQ(read.nothingToShow, c.status);
        // A reason and a tree exclude each other: whenever the message is set, there are no items
        // to display.
        EXPECT_TRUE(read.tree.items.empty());
    }
}

}  // namespace
}  // namespace quorvex
