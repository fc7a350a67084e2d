#pragma once

#include <vector>

#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"

namespace quorvex::inheritance {

// An abstract-unimplemented warning for each abstract method of the
// ancestors that a class which is not abstract leaves without an override,
// its own or one further up. Nothing while the chain is incomplete: the
// note that the checks were skipped says so.
std::vector<Problem> CheckAbstractMethods(const ClassDescription& description, const Ancestors& ancestors);

}  // namespace quorvex::inheritance
