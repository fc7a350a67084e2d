#pragma once

#include <string>
#include <vector>

#include "docs/class_doc.hpp"
#include "model/class_description.hpp"

namespace quorvex::docs {

// Gives a description read back from a class file the documentation fields
// that its blocks hold, so that generating from it writes them again. Each
// method takes the block of its own procedure; a #PARAM that names no
// parameter of its method is left out, with a warning.
std::vector<std::string> AddDocumentation(ClassDescription& description, const ClassDoc& doc);

}  // namespace quorvex::docs
