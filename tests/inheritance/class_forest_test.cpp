// The classes of a set as a forest: what stands where, and what is marked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inheritance/class_forest.hpp"

namespace quorvex::inheritance {
namespace {

// Each entry as its name indented by depth, with its marks: "  Circle", "Orphan orphan", "A loop".
std::vector<std::string> Drawn(const std::vector<ClassLink>& links) {
    // ClassForest gives the entries in drawing order, parents before their children, and
    // entry.link is an index into the given links; the entry holds no name of its own.
    std::vector<std::string> lines;
    for (const ForestEntry& entry : ClassForest(links)) {
        // Two blanks a level: Ring at depth 2 is drawn as four blanks and "Ring".
        std::string line = std::string(2 * entry.depth, ' ') + links[entry.link].name;
        if (entry.orphan) line += " orphan";
        // The marks are added in a fixed order, so the start of a loop reads "A start loop" and an
        // expected line must keep that order.
        if (entry.loopStart) line += " start";
        if (entry.inLoop) line += " loop";
        lines.push_back(line);
    }
    return lines;
}

// The name becomes the suffix of the test's name, so it has to be unique and made of letters,
// digits and underscores.
struct ForestCase {
    const char* name;
    std::vector<ClassLink> links;
    std::vector<std::string> drawn;
};

class ClassForestTest : public ::testing::TestWithParam<ForestCase> {};

TEST_P(ClassForestTest, StandsEachClassUnderItsParent) {
    EXPECT_EQ(Drawn(GetParam().links), GetParam().drawn);
}

// The sibling case pins how case is ignored: "_" (0x5F) sorts before "a" (0x61) but after "A"
// (0x41), so "_c" comes first only if names are compared in lower case. In the loop case C is
// given first, yet A starts, having the lowest name.
INSTANTIATE_TEST_SUITE_P(
    Sets, ClassForestTest,
    ::testing::Values(
        ForestCase{"chain_given_children_first",
                   {{"Ring", "Circle"}, {"Circle", "Shape"}, {"Shape", ""}},
                   {"Shape", "  Circle", "    Ring"}},
        ForestCase{"siblings_by_name_ignoring_case",
                   {{"b", "Root"}, {"Root", ""}, {"_c", "Root"}, {"A", "Root"}, {"Other", ""}},
                   {"Other", "Root", "  _c", "  A", "  b"}},
        ForestCase{"orphan_among_the_roots",
                   {{"Zed", ""}, {"Orphan", "Missing"}, {"Kid", "Orphan"}},
                   {"Orphan orphan", "  Kid", "Zed"}},
        ForestCase{"loop_broken_at_the_first_name_with_what_hangs_below",
                   {{"C", "A"}, {"B", "C"}, {"A", "B"}, {"Leaf", "B"}, {"Root", ""}},
                   {"A start loop", "  C loop", "    B loop", "      Leaf", "Root"}},
        ForestCase{"class_that_is_its_own_parent",
                   {{"Self", "Self"}, {"Below", "Self"}},
                   {"Self start loop", "  Below"}},
        ForestCase{"a_name_held_twice_takes_the_children_once",
                   {{"Shape", ""}, {"Shape", ""}, {"Circle", "Shape"}},
                   {"Shape", "  Circle", "Shape"}},
        ForestCase{"no_classes", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClassForest, EntriesPointToTheOneAbove) {
    const std::vector<ClassLink> links{{"Shape", ""}, {"Circle", "Shape"}, {"Square", "Shape"}, {"Ring", "Circle"}};
    // The order is Shape, Circle, Ring, Square: a class's children follow it before its next
    // sibling.
    const auto entries = ClassForest(links);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[0].above);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        ASSERT_TRUE(entries[i].above) << i;
        // above is an index into entries, not into links, so it takes two steps to reach the name:
        // entry above, then its link.
        EXPECT_EQ(links[entries[*entries[i].above].link].name, links[entries[i].link].parent) << i;
        EXPECT_EQ(entries[*entries[i].above].depth + 1, entries[i].depth) << i;
    }
}

TEST(ClassForest, ADeepChainNeedsNoDeepStack) {
    std::vector<ClassLink> links;
    // Deep enough that one call frame a level would be likely to exhaust the stack.
    constexpr std::size_t kDepth = 200'000;
    for (std::size_t i = 0; i < kDepth; ++i) links.push_back({"C" + std::to_string(i), i ? "C" + std::to_string(i - 1) : ""});
    const auto entries = ClassForest(links);
    ASSERT_EQ(entries.size(), kDepth);
    // C0 stands at depth 0, so the last of 200,000 classes stands at 199,999.
    EXPECT_EQ(entries.back().depth, kDepth - 1);
}

TEST(LoopNames, RunFromTheStartByParentBackToIt) {
    const std::vector<ClassLink> links{{"C", "A"}, {"B", "C"}, {"A", "B"}, {"Self", "Self"}};
    const auto entries = ClassForest(links);
    std::vector<std::vector<std::string>> loops;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].loopStart) loops.push_back(LoopNames(links, entries, i));
    // Following parents gives A, B, C, the reverse of the drawing, which goes down from A to C to
    // B. The start is repeated at the end, so a class that is its own parent gives two names.
    EXPECT_EQ(loops, (std::vector<std::vector<std::string>>{{"A", "B", "C", "A"}, {"Self", "Self"}}));
}

}  // namespace
}  // namespace quorvex::inheritance
