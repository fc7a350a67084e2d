#pragma once

#include <string_view>
#include <vector>

#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"

namespace quorvex::inheritance {

// How a parent-member warning advises to override, before the ancestor's
// name: the description's key, which the window words its own way.
inline constexpr std::string_view kOverrideAdvice = "add \"override\": true to override ";

// A parent-member warning for each own method, accessor or variable named
// like a member of an ancestor: the structure would hold that name twice.
std::vector<Problem> CheckParentMembers(const ClassDescription& description, const Ancestors& ancestors);

// The note that the checks against the ancestors were skipped, and where
// the parent's file was looked for; nothing when the chain is complete.
std::optional<std::string> SkippedChecksNote(const ClassDescription& description, const Ancestors& ancestors);

}  // namespace quorvex::inheritance
