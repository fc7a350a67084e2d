#include "inheritance/abstract_methods.hpp"

#include <unordered_set>

#include "common/cp1252.hpp"
#include "common/message_codes.hpp"

namespace quorvex::inheritance {

std::vector<Problem> CheckAbstractMethods(const ClassDescription& description, const Ancestors& ancestors) {
    std::vector<Problem> problems;
    if (description.IsAbstract() || !ancestors.Complete()) return problems;
    std::unordered_set<std::string_view> defined;  // nearer than the ancestor walked
    for (const MethodDescription& method : description.methods)
        if (method.overrides) defined.insert(method.name);
    const std::string className = Cp1252ToUtf8(description.className);
    for (const AncestorClass& ancestor : ancestors.chain) {
        for (const AncestorMethod& method : ancestor.overrides) defined.insert(method.name);
        for (const AncestorMethod& method : ancestor.methods) {
            if (!defined.insert(method.name).second || !method.abstract) continue;
            const std::string name = "\"" + Cp1252ToUtf8(method.name) + "\"";
            problems.push_back(ProblemAbout(
                Subject::Top("class"),
                className + " is not abstract, but leaves the abstract method " + name + " of " +
                    Cp1252ToUtf8(ancestor.className) + " (" + ancestor.file + ") without an override: " +
                    std::string(kAbstractAdvice),
                kAbstractUnimplemented));
        }
    }
    return problems;
}

}  // namespace quorvex::inheritance
