#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"

namespace quorvex::inheritance {

// Gives each override of the description the PROTO list of the nearest
// ancestor's method of its name, and the description what its class file
// writes for the chain: the class each override overrides, and the
// ancestors' overrides its constructor stores. Refused, with the field, its
// code and what is wrong: an override of the destructor, of a method no
// ancestor has, with a PROTO list other than the ancestor's, or while the
// file of any ancestor is missing. The description is left as it was when
// it is refused.
std::optional<Problem> ResolveOverrides(ClassDescription& description, const Ancestors& ancestors);

// What a class file stores for its overrides and its ancestors' that the
// resolved description would store otherwise, such as "Draw: Shap_Draw_Funct
// instead of Squa_Draw_Funct"; empty when they match or the file cannot be read.
std::vector<std::string> StaleOverrides(std::string_view classFile, const ClassDescription& resolved);

// A class resolved against its ancestors: what both front ends do before
// their checks. `refused` holds a refused override, or a loop of parents or
// a chain too deep, which fail the class even without overrides.
struct Inherited {
    Ancestors ancestors;
    std::optional<Problem> refused;
};
Inherited InheritFrom(ClassDescription& description, std::span<const std::filesystem::path> folders,
                      const ClassFilesInRun* run = nullptr);

// An ancestor's method that a class may override: the nearest definition
// of its name, with the class that declares the slot and its PROTO list.
struct Overridable {
    std::string name;
    std::string proto;
    std::string ancestor;  // the class of the nearest definition
    // The nearest definition is an abstract method: no override fills its
    // slot yet, so a class that is not abstract has to.
    bool abstract = false;
};

// The methods of the ancestors without the destructor and those in
// `overridden`: first the abstract methods that no override fills yet,
// then the others, each group the parent's first.
std::vector<Overridable> OverridableMethods(const Ancestors& ancestors, std::span<const std::string> overridden);

// Whether the description overrides anything.
bool HasOverrides(const ClassDescription& description);

}  // namespace quorvex::inheritance
