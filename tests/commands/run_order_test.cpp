/*
 * Checks that the classes of one run are put in an order where a parent comes before its children,
 * and that parents forming a loop are reported. RunOfClasses turns short texts such as
 * "Circle:Shape" into descriptions and input names and hands them to OrderParentsFirst. The result
 * speaks in indices into the list as given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "commands/run_order.hpp"

namespace quorvex::commands {
namespace {

// "Circle:Shape" is the class Circle of circle.json with the parent Shape;
// "" a description that failed to load.
struct OrderCase {
    const char* name;
    std::vector<std::string> classes;
    std::vector<std::size_t> order;  // without a loop
    // The index of the class the loop is told from, and the message.
    std::vector<std::pair<std::size_t, std::string>> loops;
};

class RunOfClasses {
public:
    explicit RunOfClasses(const std::vector<std::string>& classes) {
        for (const std::string& entry : classes) {
            // The reference holds only until the next emplace_back, so it is used within this pass
            // alone.
            std::optional<ClassDescription>& description = descriptions_.emplace_back();
            // "Circle:Shape" has its colon at 6, giving "Circle" and then "circle.json"; the
            // parent is the text from 7 on. "Shape:" leaves the parent empty.
            std::string input = entry.substr(0, entry.find(':'));
            std::transform(input.begin(), input.end(), input.begin(), [](unsigned char c) { return std::tolower(c); });
            inputs_.push_back(input + ".json");
            // A failed entry still has its input name and its empty slot, which keeps the indices
            // of both lists equal.
            if (entry.empty()) continue;
            description.emplace();
            description->className = entry.substr(0, entry.find(':'));
            description->parentName = entry.substr(entry.find(':') + 1);
        }
        // A second pass, because the pointers into descriptions_ are good only once that vector
        // has stopped growing.
        for (std::size_t i = 0; i < classes.size(); ++i)
            toOrder_.push_back({inputs_[i], descriptions_[i] ? &*descriptions_[i] : nullptr});
    }

    RunOrder Order() const { return OrderParentsFirst(toOrder_); }

private:
    std::vector<std::optional<ClassDescription>> descriptions_;
    std::vector<std::string> inputs_;
    std::vector<ClassToOrder> toOrder_;
};

TEST(run_order_test, each_class_comes_after_the_class_of_the_run_that_its_parent_names) {
    // In the shuffled row only Shape, index 4, moves: it goes ahead of Circle, and the rest keep
    // their order, giving 4, 0, 1, 2, 3. A loop is told once, from its member given first; T at 0
    // leads into the loop but is not part of it, so that row reports 1.
    const OrderCase cases[] = {
        {"root first", {"Shape:", "Circle:Shape", "Ring:Circle"}, {0, 1, 2}, {}},
        {"children first", {"Ring:Circle", "Circle:Shape", "Shape:"}, {2, 1, 0}, {}},
        {"shuffled, a failed one and a stranger keep their places",
         {"Circle:Shape", "Point:", "", "Ring:Circle", "Shape:"}, {4, 0, 1, 2, 3}, {}},
        {"a parent outside the run", {"Circle:Shape", "Point:"}, {0, 1}, {}},
        {"a class that names itself is refused on its own", {"Self:Self", "Other:"}, {0, 1}, {}},
        {"a loop of two", {"A:B", "B:A", "C:A"}, {},
         {{0, "the parents form a loop: A (a.json) -> B (b.json) -> A (a.json)"}}},
        {"a loop told from its class given first", {"Shape:", "B:A", "A:B"}, {},
         {{1, "the parents form a loop: B (b.json) -> A (a.json) -> B (b.json)"}}},
        {"a loop of three entered from its middle", {"T:B", "A:C", "B:A", "C:B"}, {},
         {{1, "the parents form a loop: A (a.json) -> C (c.json) -> B (b.json) -> A (a.json)"}}},
        {"two loops", {"A:B", "B:A", "C:D", "D:C"}, {},
         {{0, "the parents form a loop: A (a.json) -> B (b.json) -> A (a.json)"},
          {2, "the parents form a loop: C (c.json) -> D (d.json) -> C (c.json)"}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunOrder run = RunOfClasses(c.classes).Order();
        std::vector<std::pair<std::size_t, std::string>> loops;
        for (const RunParentLoop& loop : run.loops) {
            EXPECT_EQ(loop.problem.code, "parent-loop");
            EXPECT_EQ(loop.problem.where, "parent");
            loops.emplace_back(loop.at, loop.problem.message);
        }
        EXPECT_EQ(loops, c.loops);
        if (c.loops.empty()) {
            EXPECT_EQ(run.order, c.order);
        }
        // With or without loops, no class may be missing or doubled. Sorted, the order must read
        // 0, 1, 2 and so on, up to the number of classes.
        std::vector<std::size_t> every = run.order;
        std::sort(every.begin(), every.end());
        for (std::size_t i = 0; i < every.size(); ++i) EXPECT_EQ(every[i], i);
        EXPECT_EQ(every.size(), c.classes.size());
    }
}

}  // namespace
}  // namespace quorvex::commands
