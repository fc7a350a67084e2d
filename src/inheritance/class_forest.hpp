#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The classes of a set as a forest by parent: for the window's tree of a
// folder's classes and the reference pages' diagram alike.
namespace quorvex::inheritance {

struct ClassLink {
    std::string name;    // Windows-1252, as its CLASS line names it
    std::string parent;  // empty: none
};

struct ForestEntry {
    std::size_t link = 0;                // index into the links given
    std::size_t depth = 0;               // 0 at the top level
    std::optional<std::size_t> above{};  // index into the entries of the one it stands under
    bool orphan = false;     // at the top level, though it names a parent that no link is
    bool loopStart = false;  // at the top level, where a loop of parents is broken to show it once
    bool inLoop = false;     // one of the classes of a loop of parents
};

// Every link exactly once, depth first: each class followed by its children.
// Siblings (and the top level: roots, orphans and loop starts together) by
// name ignoring ASCII case, as the window's lists sort, equal names in the
// order given. A class whose parent's name is held by two links stands under
// the first of them. A loop is broken at the class of the loop that sorts
// first; the others of the loop follow beneath it, down to its own parent.
std::vector<ForestEntry> ClassForest(std::span<const ClassLink> links);

// The names of the loop that `entries[start]` (a loop start) breaks, from it
// by parent round to it again: {"A", "B", "A"} where A's parent is B and B's A.
std::vector<std::string> LoopNames(std::span<const ClassLink> links, std::span<const ForestEntry> entries,
                                   std::size_t start);

}  // namespace quorvex::inheritance
