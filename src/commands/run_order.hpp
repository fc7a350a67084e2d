#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"

// A run of many classes taken as one project: each class after the class of
// the run that its parent names, so that the class files of the run are
// ancestors of the classes after them, as if each class had a run of its
// own, the root's first.
namespace quorvex::commands {

// A class of the run as the order sees it.
struct ClassToOrder {
    std::string_view input;                           // its description, as messages name it
    const ClassDescription* description = nullptr;  // none: it failed to load, and stays where it was given
};

// Parents that form a loop among the run's classes: the class on the loop
// given first, with the error that names the loop.
struct RunParentLoop {
    std::size_t at;
    Problem problem;
};

struct RunOrder {
    // Every index of the classes, each after the class of its parent's name
    // (the last given of that name), otherwise in the order given.
    std::vector<std::size_t> order;
    std::vector<RunParentLoop> loops;
};

RunOrder OrderParentsFirst(std::span<const ClassToOrder> classes);

// The class file that the description generates, as far as an ancestor's is
// read, written to `file` (as the user should see it).
inheritance::ClassFileInRun ClassFileOfRun(const ClassDescription& description, std::string file);

}  // namespace quorvex::commands
