/*
 * Finds the abstract methods that a class inherits and leaves without an override, and words a
 * problem for each. The search walks a chain of classes from the class itself up to its farthest
 * ancestor and collects the names defined so far; an abstract method whose name is not yet among
 * them is left over. The second overload builds that chain from the ancestors and maps the results
 * back to them, and CheckAbstractMethods turns these into problems.
 */
#include "inheritance/abstract_methods.hpp"

#include <algorithm>
#include <unordered_set>

#include "common/cp1252.hpp"
#include "common/message_codes.hpp"

namespace quorvex::inheritance {

std::vector<UnimplementedMethod> UnimplementedAbstractMethods(std::span<const ChainLink> chain) {
    std::vector<UnimplementedMethod> left;
    if (chain.empty()) return left;
    std::unordered_set<std::string_view> defined(chain.back().overrides.begin(), chain.back().overrides.end());
    // Counted as defined from the start, so an abstract destructor is not reported.
    defined.insert("destructor");
    // The walk starts one before the last link, whose overrides are already in the set: with 3
    // links it visits 1, then 0.
    for (std::size_t link = chain.size() - 1; link-- > 0;) {
        defined.insert(chain[link].overrides.begin(), chain[link].overrides.end());
        // A name enters the set whether or not its method is abstract, so a plain method hides an
        // abstract one of that name farther up, and an abstract one left in two classes is
        // reported once, for the nearer.
        for (const LinkMethod& method : chain[link].methods)
            if (defined.insert(method.name).second && method.abstract) left.push_back({method.name, link});
    }
    return left;
}

std::vector<LeftAbstract> UnimplementedAbstractMethods(const Ancestors& ancestors,
                                                       std::span<const std::string> overridden) {
    std::vector<ChainLink> chain;
    for (auto ancestor = ancestors.chain.rbegin(); ancestor != ancestors.chain.rend(); ++ancestor) {
        ChainLink& link = chain.emplace_back();
        for (const AncestorMethod& method : ancestor->methods) link.methods.push_back({method.name, method.abstract});
        for (const AncestorMethod& method : ancestor->overrides) link.overrides.push_back(method.name);
    }
    chain.emplace_back().overrides.assign(overridden.begin(), overridden.end());
    std::vector<LeftAbstract> left;
    for (const UnimplementedMethod& method : UnimplementedAbstractMethods(chain)) {
        // The chain was filled in reverse, so the link is turned back: with 3 ancestors, link 0 is
        // ancestor 2 and link 2 is ancestor 0.
        const AncestorClass& declaring = ancestors.chain[ancestors.chain.size() - 1 - method.link];
        const auto declared = std::find_if(declaring.methods.begin(), declaring.methods.end(),
                                           [&](const AncestorMethod& own) { return own.name == method.name; });
        // The name came from this ancestor's own methods, so the search has found it. Both
        // pointers lead into `ancestors`, which must outlive the result.
        left.push_back({&declaring, &*declared});
    }
    return left;
}

std::vector<Problem> CheckAbstractMethods(const ClassDescription& description, const Ancestors& ancestors) {
    std::vector<Problem> problems;
    // An abstract class may leave methods open, and with an incomplete chain the missing part
    // could hold the override.
    if (description.IsAbstract() || !ancestors.Complete()) return problems;
    std::vector<std::string> overridden;
    for (const MethodDescription& method : description.methods)
        if (method.overrides) overridden.push_back(method.name);
    const std::string className = Cp1252ToUtf8(description.className);
    for (const LeftAbstract& left : UnimplementedAbstractMethods(ancestors, overridden)) {
        const std::string name = "\"" + Cp1252ToUtf8(left.method->name) + "\"";
        problems.push_back(ProblemAbout(
            Subject::Top("class"),
            className + " is not abstract, but leaves the abstract method " + name + " of " +
                Cp1252ToUtf8(left.declaring->className) + " (" + left.declaring->file + ") without an override: " +
                std::string(kAbstractAdvice),
            kAbstractUnimplemented));
    }
    return problems;
}

}  // namespace quorvex::inheritance
