#pragma once

#include <string_view>

namespace quorvex {

// The JSON Schema (draft 2020-12) of a class description, for editors and
// build systems; built into the program from schema/quorvex-class.schema.json.
std::string_view DescriptionSchema();

}  // namespace quorvex
