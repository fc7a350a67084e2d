#include "inheritance/abstract_methods.hpp"

#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "inheritance/overrides.hpp"

namespace quorvex::inheritance {
namespace {

const AncestorClass* AncestorNamed(const Ancestors& ancestors, std::string_view className) {
    for (const AncestorClass& ancestor : ancestors.chain)
        if (ancestor.className == className) return &ancestor;
    return nullptr;
}

}  // namespace

std::vector<Problem> CheckAbstractMethods(const ClassDescription& description, const Ancestors& ancestors) {
    std::vector<Problem> problems;
    if (description.IsAbstract() || !ancestors.Complete()) return problems;
    std::vector<std::string> overridden;
    for (const MethodDescription& method : description.methods)
        if (method.overrides) overridden.push_back(method.name);
    const std::string className = Cp1252ToUtf8(description.className);
    // The methods a class may override come abstract ones first: those are
    // what is left unimplemented.
    for (const Overridable& method : OverridableMethods(ancestors, overridden)) {
        if (!method.abstract) break;
        const AncestorClass* declaring = AncestorNamed(ancestors, method.ancestor);
        if (!declaring) continue;
        const std::string name = "\"" + Cp1252ToUtf8(method.name) + "\"";
        problems.push_back(ProblemAbout(
            Subject::Top("class"),
            className + " is not abstract, but leaves the abstract method " + name + " of " +
                Cp1252ToUtf8(declaring->className) + " (" + declaring->file + ") without an override: " +
                std::string(kAbstractAdvice),
            kAbstractUnimplemented));
    }
    return problems;
}

}  // namespace quorvex::inheritance
