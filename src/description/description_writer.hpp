#pragma once

#include <string>

#include "model/class_description.hpp"

namespace quorvex {

// The description as UTF-8 JSON that LoadDescription reads back to the same
// description: texts converted from Windows-1252, "parent" left out when
// empty, every other key written.
std::string DescriptionToJson(const ClassDescription& description);

}  // namespace quorvex
