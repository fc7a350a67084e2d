/*
 * Turns the class files of a folder into the rows of a tree, each class below its parent. The
 * files are sorted by path, reduced to links of class and parent, and arranged by ClassForest into
 * entries with a depth; each entry then gets its text. An entry names its file by an index that
 * holds for both the links and the sorted files, so these two must keep the same order.
 * ReadFolderClasses gives either such a tree or a text saying why there is none.
 */
#include "window/class_tree.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "class_file/class_folder.hpp"
#include "common/cp1252.hpp"
#include "common/text.hpp"
#include "files/utf8_path.hpp"
#include "inheritance/class_forest.hpp"
#include "window/build_status.hpp"
#include "window/window_terms.hpp"

namespace quorvex {
namespace {

using class_file::ClassFileInFolder;
using inheritance::ForestEntry;

// The folder's listing comes in the system's order: by name, two files of
// one class are shown in the same order on every system.
std::vector<ClassFileInFolder> SortedByPath(std::span<const ClassFileInFolder> files) {
    std::vector<ClassFileInFolder> sorted(files.begin(), files.end());
    // Paths that differ only in ASCII case compare as equal, and the stable sort leaves those in
    // the order of the listing.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ClassFileInFolder& a, const ClassFileInFolder& b) {
        return LessIgnoringAsciiCase(a.path, b.path);
    });
    return sorted;
}

std::vector<inheritance::ClassLink> LinksOf(std::span<const ClassFileInFolder> files) {
    std::vector<inheritance::ClassLink> links;
    links.reserve(files.size());
    for (const ClassFileInFolder& file : files) links.push_back({file.className, file.parentName});
    return links;
}

// Makes the text of each row. It holds only views of the three sequences, so they must outlive it
// and stay unchanged. The constructor counts the files of each class, since a row has to know
// whether another file declares the same class.
class ItemTexts {
public:
    ItemTexts(std::span<const ClassFileInFolder> files, std::span<const inheritance::ClassLink> links,
              std::span<const ForestEntry> entries)
        : files_(files), links_(links), entries_(entries) {
        for (const ClassFileInFolder& file : files) ++filesOfClass_[file.className];
    }

    // The marks go into one pair of brackets, parted by semicolons. A class Dog with two files,
    // whose parent Animal has none here, gives "Dog  (parent Animal, not in this folder; file
    // dog.asm)"; a class without marks gives its bare name.
    std::string Of(std::size_t entry) const {
        const ForestEntry& at = entries_[entry];
        const ClassFileInFolder& file = files_[at.link];
        std::vector<std::string> marks;
        if (at.orphan) marks.push_back("parent " + file.parentName + ", not in this folder");
        if (at.loopStart) marks.push_back("loop: " + Joined(inheritance::LoopNames(links_, entries_, entry), ", "));
        // The lookup finds every class, as the constructor counted all the files that entries can
        // point to.
        if (filesOfClass_.at(file.className) > 1) marks.push_back("file " + WindowText(FileNameOf(file.path)));
        std::string text = file.className;
        for (std::size_t i = 0; i < marks.size(); ++i) text += (i == 0 ? "  (" : "; ") + marks[i];
        return marks.empty() ? text : text + ")";
    }

private:
    std::span<const ClassFileInFolder> files_;
    std::span<const inheritance::ClassLink> links_;
    std::span<const ForestEntry> entries_;
    std::unordered_map<std::string, std::size_t> filesOfClass_;
};

FolderClasses NothingToShow(std::string why) {
    return {{}, std::string(kClassesInFolderStatus) + why};
}

}  // namespace

// Sorting has to come before the links are made, because the entries' indexes are used on `sorted`
// below. When several files declare the held class, the first of its rows is selected; when none
// does, `selected` keeps its initial value.
ClassTree ClassTreeOf(std::span<const ClassFileInFolder> files, std::string_view heldClass) {
    const std::vector<ClassFileInFolder> sorted = SortedByPath(files);
    const std::vector<inheritance::ClassLink> links = LinksOf(sorted);
    const std::vector<ForestEntry> entries = inheritance::ClassForest(links);
    const ItemTexts texts(sorted, links, entries);
    ClassTree tree;
    bool held = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ClassFileInFolder& file = sorted[entries[i].link];
        tree.items.push_back({texts.Of(i), entries[i].depth, WindowText(file.path)});
        if (!held && file.className == heldClass) {
            tree.selected = i;
            held = true;
        }
    }
    return tree;
}

// The tests run from the cheapest to the scan of the folder, and each gives its own reason with an
// empty tree. On success the reason is empty.
FolderClasses ReadFolderClasses(std::string_view folder, std::string_view heldClass) {
    if (folder.empty()) return NothingToShow("there is no save folder; choose one with Browse Path");
    const std::filesystem::path path = files::PathFromUtf8(Cp1252ToUtf8(folder));
    std::error_code error;
    // With the error code a failed query does not throw; it gives false and is reported like a
    // path that is no folder.
    if (!std::filesystem::is_directory(path, error)) return NothingToShow(std::string(folder) + " is not a folder");
    const std::vector<ClassFileInFolder> found = class_file::ClassFilesIn(path);
    if (found.empty()) return NothingToShow(std::string(folder) + " holds no class files");
    return {ClassTreeOf(found, heldClass), {}};
}

}  // namespace quorvex
