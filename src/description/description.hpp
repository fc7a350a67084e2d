#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/class_description.hpp"

namespace quorvex {

struct LoadedDescription {
    std::optional<ClassDescription> description;  // empty when `error` is set
    Problem error;
    std::vector<Problem> warnings;
};

// Field limits, in characters: what the window's fields and dialogs hold.
inline constexpr std::size_t kFileNameLimit = 127;
inline constexpr std::size_t kNameLimit = kNameField;
inline constexpr std::size_t kProtoLimit = 63;
inline constexpr std::size_t kDescriptionLimit = 127;
inline constexpr std::size_t kValueLimit = 15;

// Parses and checks a description: UTF-8 JSON in, Windows-1252 texts out.
// Stops at the first error; texts that are too long are cut with a warning.
LoadedDescription LoadDescription(std::string_view json);

}  // namespace quorvex
