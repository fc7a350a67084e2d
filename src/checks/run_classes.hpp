#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "checks/class_checks.hpp"

namespace quorvex::checks {

// A class of a run over many descriptions.
struct ClassInRun {
    std::string input;      // its description, as the user should see it
    std::string className;  // Windows-1252
    std::string file;       // the existing file it is written to, as a key; empty: none yet
};

// What the checks of each class of the run compare it with: the classes of
// the run, and the class files in the folder whose classes the run does not
// describe (the run replaces those). The checks pass over a class's own name.
std::vector<class_file::ClassFileInFolder> NeighboursInRun(std::span<const ClassInRun> run,
                                               std::span<const class_file::ClassFileInFolder> folder);

// A warning for each other class of the run with the same name, or written
// to the same existing file through a link: both would be written to one
// file, the later over the earlier.
std::vector<Problem> SameClassInRun(std::span<const ClassInRun> run, std::size_t index);

}  // namespace quorvex::checks
