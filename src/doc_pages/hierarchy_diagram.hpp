#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "doc_pages/reference_pages.hpp"
#include "inheritance/class_forest.hpp"

namespace quorvex::doc_pages {

struct DiagramBox;

// The inline SVG diagrams of a reference's classes as a tree by parent, each
// box a link to its class's page. A box's second line tells what the class is
// ("abstract"), how many methods it overrides and how many abstract methods
// of its ancestors it leaves without an override; a parent outside the set
// stands in a dashed box, and a loop of parents is shown once and named.
class HierarchyDiagrams {
public:
    // `pages`: the page of each class, in the order of `classes`.
    HierarchyDiagrams(std::span<const DocumentedClass> classes, std::span<const std::string> pages);

    // Every class of the set.
    std::string Whole() const;
    // The class's ancestors in the set, the class itself marked, and its children.
    std::string Around(std::size_t classIndex) const;

private:
    DiagramBox ClassBox(std::size_t entry, bool self) const;
    std::vector<std::size_t> ChainTo(std::size_t entry) const;  // entries from the top down to `entry`
    std::vector<std::string> Unimplemented(std::size_t entry) const;
    void FollowAbstractMethods();

    std::span<const DocumentedClass> classes_;
    std::span<const std::string> pages_;
    std::vector<inheritance::ClassLink> links_;
    std::vector<inheritance::ForestEntry> entries_;
    std::vector<std::size_t> entryOfClass_;
    std::vector<std::vector<std::size_t>> childEntries_;
    // For each entry: the abstract methods of its ancestors in the set that
    // it leaves without an override, and the names of the loop it starts.
    std::vector<std::vector<std::string>> unimplemented_;
    std::vector<std::string> loops_;
};

}  // namespace quorvex::doc_pages
