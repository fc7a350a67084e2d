#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_name.hpp"

// File > Classes in Folder: the class files of the save folder as a tree by
// parent, each class under its parent.
namespace quorvex {

// One line of the tree.
struct ClassTreeItem {
    std::string text;       // the class and what marks it, as the tree shows it
    std::size_t depth = 0;  // 0 at the top level
    std::string path;       // its class file, as Open takes a path
    bool operator==(const ClassTreeItem&) const = default;
};

struct ClassTree {
    std::vector<ClassTreeItem> items;  // depth first: each class followed by its children
    std::size_t selected = 0;          // the class the window holds when the folder has it, else the first
};

// The tree of the class files given, in the window's code page. A class whose
// parent has no file among them stands at the top level with its parent
// named, "Orphan  (parent Missing, not in this folder)"; a loop of parents is
// shown once, marked at the class where it is broken, "A  (loop: A, B, A)";
// a class that two files hold names each one's file.
ClassTree ClassTreeOf(std::span<const class_file::ClassFileInFolder> files, std::string_view heldClass);

// What the command shows for the save folder `folder` (in the window's code
// page, as the save path label holds it): the tree of its class files, read
// as the command line's folder scan reads them, or, when there is nothing to
// show, the status line that says why.
struct FolderClasses {
    ClassTree tree;
    std::string nothingToShow;  // empty when the tree has items
};
FolderClasses ReadFolderClasses(std::string_view folder, std::string_view heldClass);

}  // namespace quorvex
