/*
 * Turns a flat list of classes with parent names into a depth-first list of entries in which every
 * class stands once, even when parents form loops. ParentIndex turns the names into indices;
 * Forest builds sorted child lists from them, collects the parentless classes and one start for
 * each loop as tops, and walks down from each. seen_ serves two passes, first to find what no
 * parentless class reaches and then, after a reset, to place each class once. LoopNames resolves
 * the parents afresh to spell out a loop.
 */
#include "inheritance/class_forest.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "common/text.hpp"

namespace quorvex::inheritance {
namespace {

// The largest size_t, which no index into a list can reach.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Each link's parent as an index into the links, kNone for a root or an orphan.
class ParentIndex {
public:
    // All names are entered before any parent is looked up, since a parent may stand after its
    // child. try_emplace keeps the first index of a repeated name. For A with parent B, then B
    // without one, parents_ becomes {1, kNone}.
    explicit ParentIndex(std::span<const ClassLink> links) : parents_(links.size(), kNone) {
        for (std::size_t i = 0; i < links.size(); ++i) firstNamed_.try_emplace(links[i].name, i);
        for (std::size_t i = 0; i < links.size(); ++i) parents_[i] = Named(links[i].parent);
    }
    // An empty name means no parent, so it finds nothing even if a link has an empty name.
    std::size_t Named(const std::string& name) const {
        const auto found = name.empty() ? firstNamed_.end() : firstNamed_.find(name);
        return found == firstNamed_.end() ? kNone : found->second;
    }
    std::size_t Of(std::size_t link) const { return parents_[link]; }

private:
    std::unordered_map<std::string, std::size_t> firstNamed_;
    std::vector<std::size_t> parents_;
};

// Holds a view of the links and a reference to the ParentIndex; both must outlive it.
class Forest {
public:
    Forest(std::span<const ClassLink> links, const ParentIndex& parents)
        : links_(links), parents_(parents), children_(links.size()), inLoop_(links.size()), loopStart_(links.size()) {
        for (std::size_t i = 0; i < links.size(); ++i)
            if (parents.Of(i) != kNone) children_[parents.Of(i)].push_back(i);
        // Indices were added in ascending order, so the stable sort leaves equal names in the
        // order given.
        for (auto& children : children_) SortByName(children);
    }

    std::vector<ForestEntry> Entries() {
        std::vector<std::size_t> tops;
        for (std::size_t i = 0; i < links_.size(); ++i)
            if (parents_.Of(i) == kNone) tops.push_back(i);
        // Must come before the search for loops: whatever stays unseen after this has no
        // parentless class above it.
        MarkBelow(tops);
        // BreakLoopAbove marks all it reaches as seen, so each loop adds a single top, however
        // many classes hang from it.
        for (std::size_t i = 0; i < links_.size(); ++i)
            if (!seen_[i]) tops.push_back(BreakLoopAbove(i));
        SortByName(tops);
        seen_.assign(links_.size(), false);
        for (const std::size_t top : tops) Walk(top);
        return std::move(entries_);
    }

private:
    void SortByName(std::vector<std::size_t>& indices) const {
        std::stable_sort(indices.begin(), indices.end(), [this](std::size_t a, std::size_t b) {
            return LessIgnoringAsciiCase(links_[a].name, links_[b].name);
        });
    }

    // Needs no check for repeats: the tops have no parent and every other class has one, so
    // nothing is reached twice.
    void MarkBelow(const std::vector<std::size_t>& tops) {
        seen_.assign(links_.size(), false);
        std::vector<std::size_t> pending(tops);
        while (!pending.empty()) {
            const std::size_t link = pending.back();
            pending.pop_back();
            seen_[link] = true;
            pending.insert(pending.end(), children_[link].begin(), children_[link].end());
        }
    }

    // A class that no root or orphan reaches hangs from a loop: the loop's
    // members are marked, everything below it seen, and its start returned.
    std::size_t BreakLoopAbove(std::size_t link) {
        std::vector<std::size_t> chain;
        std::unordered_map<std::size_t, std::size_t> placeInChain;
        // Climbs until a class comes up a second time. It cannot run into kNone, since a class
        // below a parentless one was already seen. With C under A, and A and B each other's
        // parent, starting at C gives the chain C, A, B and then A again at place 1, so the loop
        // is A, B and C stays out of it.
        while (placeInChain.try_emplace(link, chain.size()).second) {
            chain.push_back(link);
            link = parents_.Of(link);
        }
        std::vector<std::size_t> loop(chain.begin() + static_cast<std::ptrdiff_t>(placeInChain[link]), chain.end());
        SortByName(loop);
        for (const std::size_t member : loop) inLoop_[member] = true;
        loopStart_[loop.front()] = true;
        // Every member of the loop lies below its start, so this reaches them all and their other
        // descendants. The seen check ends it when the loop comes round.
        std::vector<std::size_t> pending{loop.front()};
        while (!pending.empty()) {
            const std::size_t below = pending.back();
            pending.pop_back();
            if (seen_[below]) continue;
            seen_[below] = true;
            pending.insert(pending.end(), children_[below].begin(), children_[below].end());
        }
        return loop.front();
    }

    // Uses a stack of its own, so deep chains cost no call depth. Children are pushed in reverse,
    // so the first by name is popped first and its whole subtree is placed before its next
    // sibling.
    void Walk(std::size_t top) {
        struct Step {
            std::size_t link, depth;
            std::optional<std::size_t> above;
        };
        std::vector<Step> pending{{top, 0, std::nullopt}};
        while (!pending.empty()) {
            const Step step = pending.back();
            pending.pop_back();
            // In a loop the start comes up again as a child of its own parent; it is already
            // placed and is dropped here.
            if (seen_[step.link]) continue;
            seen_[step.link] = true;
            entries_.push_back(EntryFor(step.link, step.depth, step.above));
            const std::size_t placed = entries_.size() - 1;
            const auto& children = children_[step.link];
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back({*child, step.depth + 1, placed});
        }
    }

    ForestEntry EntryFor(std::size_t link, std::size_t depth, std::optional<std::size_t> above) const {
        ForestEntry entry{.link = link, .depth = depth, .above = above};
        // A loop start has a parent that was found, so it is never an orphan as well.
        entry.orphan = !above && !links_[link].parent.empty() && parents_.Of(link) == kNone;
        entry.loopStart = !above && loopStart_[link];
        entry.inLoop = inLoop_[link];
        return entry;
    }

    std::span<const ClassLink> links_;
    const ParentIndex& parents_;
    std::vector<std::vector<std::size_t>> children_;
    std::vector<bool> seen_;
    std::vector<bool> inLoop_, loopStart_;
    std::vector<ForestEntry> entries_;
};

}  // namespace

std::vector<ForestEntry> ClassForest(std::span<const ClassLink> links) {
    // A named local, because Forest refers to it until Entries returns.
    const ParentIndex parents(links);
    return Forest(links, parents).Entries();
}

// `start` is an index into `entries`, not into `links`, and must be in range; the entries must
// come from the same links.
std::vector<std::string> LoopNames(std::span<const ClassLink> links, std::span<const ForestEntry> entries,
                                   std::size_t start) {
    const ParentIndex parents(links);
    const std::size_t first = entries[start].link;
    std::vector<std::string> names{links[first].name};
    for (std::size_t link = parents.Of(first); link != kNone; link = parents.Of(link)) {
        names.push_back(links[link].name);
        // The size limit ends the climb when it began outside the loop it runs into and so never
        // meets `first` again. A class without a parent gives just its own name.
        if (link == first || names.size() > links.size()) break;
    }
    return names;
}

}  // namespace quorvex::inheritance
