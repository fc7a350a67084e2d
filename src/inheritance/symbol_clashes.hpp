#pragma once

#include <span>
#include <vector>

#include "class_file/class_name.hpp"
#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"

namespace quorvex::inheritance {

// A symbol-clash warning for each name of the class's file (its structure,
// constructor, include guard, TYPEDEFs and procedures) that the file of an
// ancestor, or of another class in the folder or of the run, defines too:
// the two files can never be assembled together. `neighbours` are the
// classes the other checks compare the class with; a neighbour that `run`
// does not describe is read from its file, only when its class prefix and
// the class's make a clash of their method symbols possible. A class with
// the class's own prefix is left to shared-prefix, where it warns of it.
std::vector<Problem> CheckSymbolClashes(const ClassDescription& description, const Ancestors& ancestors,
                                        std::span<const class_file::ClassFileInFolder> neighbours,
                                        std::span<const ClassDescription* const> run = {});

}  // namespace quorvex::inheritance
