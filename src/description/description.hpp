#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "description/description_places.hpp"
#include "model/class_description.hpp"

namespace quorvex {

struct LoadedDescription {
    std::optional<ClassDescription> description;  // empty when `error` is set
    Problem error;
    std::vector<Problem> warnings;
    DescriptionPlaces places;  // of what was read, up to an error
};

// Field limits, in characters: what the window's fields and dialogs hold.
inline constexpr std::size_t kFileNameLimit = 127;
inline constexpr std::size_t kNameLimit = kNameField;
inline constexpr std::size_t kProtoLimit = 63;
inline constexpr std::size_t kDescriptionLimit = 127;
inline constexpr std::size_t kValueLimit = 15;

// Parses and checks a description: UTF-8 JSON in, Windows-1252 texts out.
// Stops at the first error; texts that are too long are cut with a warning.
// Every problem names its place: the errors and warnings of the load, each
// at the value it is about (for a field that is missing, the object that
// lacks it).
LoadedDescription LoadDescription(std::string_view json);

struct CheckedDescription {
    std::optional<Problem> error;
    std::vector<Problem> warnings;
};

// What LoadDescription would refuse, or take only cut, reading back the JSON
// that DescriptionToJson writes of the description, found on the description
// itself by the same field rules, in the same order and words. The problems
// have no place.
CheckedDescription CheckFieldRules(const ClassDescription& description);

// Puts the parameter texts of a method, keyed by the names the description
// uses, into the order of its stub's parameters, named as the stub names
// them; gives what is wrong instead when a name is no parameter or comes twice.
std::optional<std::string> OrderParams(std::vector<ParamDocumentation>& params, const MethodDescription& method);

// Gives a problem without a place the place of its field.
void PlaceProblem(Problem& problem, const DescriptionPlaces& places);

}  // namespace quorvex
