#pragma once

#include <string_view>
#include <vector>

#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"

namespace quorvex::inheritance {

// How the warning ends: the description's keys, which the window words its own way.
inline constexpr std::string_view kAbstractAdvice =
    "override it with \"override\": true, or give the class \"abstract\": true";

// An abstract-unimplemented warning for each abstract method of the
// ancestors that a class which is not abstract leaves without an override,
// its own or one further up. Nothing while the chain is incomplete: the
// note that the checks were skipped says so.
std::vector<Problem> CheckAbstractMethods(const ClassDescription& description, const Ancestors& ancestors);

}  // namespace quorvex::inheritance
