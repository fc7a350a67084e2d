#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"

namespace quorvex::inheritance {

// How the warning ends: the description's keys, which the window words its own way.
inline constexpr std::string_view kAbstractAdvice =
    "override it with \"override\": true, or give the class \"abstract\": true";

// A method that a class of a chain declares with a slot of its own.
struct LinkMethod {
    std::string_view name;
    bool abstract = false;
};

// One class of a chain, as far as its abstract methods go.
struct ChainLink {
    std::vector<LinkMethod> methods;
    std::vector<std::string_view> overrides;
};

// An abstract method left without an override: `link` is the class of the
// chain that declares it.
struct UnimplementedMethod {
    std::string_view name;
    std::size_t link = 0;
};

// The abstract methods that the last class of `chain` (the root first) is
// left to fill: those whose nearest definition above it, an override or a
// method declared anew, is an abstract method. The last class's overrides
// fill them; its own methods are not looked at. The destructor is never one
// of them. The parent's first, each class's in the order it declares them.
std::vector<UnimplementedMethod> UnimplementedAbstractMethods(std::span<const ChainLink> chain);

// The same for a class below `ancestors` that overrides `overridden`: each
// method with the ancestor that declares it.
struct LeftAbstract {
    const AncestorClass* declaring = nullptr;
    const AncestorMethod* method = nullptr;
};
std::vector<LeftAbstract> UnimplementedAbstractMethods(const Ancestors& ancestors,
                                                       std::span<const std::string> overridden);

// An abstract-unimplemented warning for each abstract method of the
// ancestors that a class which is not abstract leaves without an override,
// its own or one further up. Nothing while the chain is incomplete: the
// note that the checks were skipped says so.
std::vector<Problem> CheckAbstractMethods(const ClassDescription& description, const Ancestors& ancestors);

}  // namespace quorvex::inheritance
