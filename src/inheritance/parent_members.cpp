/*
 * Compares the names a class would add to its structure with those of its ancestors' members and
 * returns a warning for each name already taken. The ancestors' methods and variables go into one
 * map by name, then each own method, variable and requested accessor is looked up in it. A
 * separate function words the note for a chain that is not complete; the comparison itself does
 * not test for that and uses whatever ancestors the chain holds.
 */
#include "inheritance/parent_members.hpp"

#include <unordered_map>

#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "model/accessors.hpp"

namespace quorvex::inheritance {
namespace {

// Points into the chain of the Ancestors it was made from, so that object must outlive the map and
// stay unchanged meanwhile.
struct InheritedMember {
    const AncestorClass* ancestor;
    bool method;
};

// The members of the ancestors by name, the nearest ancestor's first.
std::unordered_map<std::string, InheritedMember> MembersOf(const Ancestors& ancestors) {
    std::unordered_map<std::string, InheritedMember> members;
    for (const AncestorClass& ancestor : ancestors.chain) {
        // emplace keeps the entry already there, so the order of the loops decides which ancestor
        // a warning names: with "Draw" in both the parent and the grandparent, the parent's stays.
        for (const AncestorMethod& method : ancestor.methods) members.emplace(method.name, InheritedMember{&ancestor, true});
        for (const std::string& variable : ancestor.variables)
            members.emplace(variable, InheritedMember{&ancestor, false});
    }
    return members;
}

std::string Quoted(std::string_view text) { return "\"" + Cp1252ToUtf8(text) + "\""; }

class ParentMemberCheck {
public:
    ParentMemberCheck(const ClassDescription& description, const Ancestors& ancestors)
        : description_(description), members_(MembersOf(ancestors)) {}

    std::vector<Problem> Run() {
        if (members_.empty()) return {};
        for (std::size_t i = 0; i < description_.methods.size(); ++i) {
            const MethodDescription& method = description_.methods[i];
            // An override shares its ancestor's name on purpose and is no second member.
            if (!method.overrides) Check(Subject::List::Methods, i, "the method", method.name, true);
        }
        // One variable can draw three warnings: "X" with get and set is looked up as "X", "getX"
        // and "setX", all reported at the variable's own index.
        for (std::size_t i = 0; i < description_.variables.size(); ++i) {
            const VariableDescription& variable = description_.variables[i];
            Check(Subject::List::Variables, i, "the variable", variable.name, false);
            for (const auto& [wanted, kind] : {std::pair{variable.get, MethodKind::Getter}, std::pair{variable.set, MethodKind::Setter}}) {
                if (!wanted) continue;
                const std::string accessor = AccessorName(kind, variable.name);
                Check(Subject::List::Variables, i, kind == MethodKind::Getter ? "the get accessor" : "the set accessor", accessor,
                      false);
            }
        }
        // Moves the list out, so Run is good for one call per object.
        return std::move(problems_);
    }

private:
    // The texts of a warning are made only for a name that draws one.
    void Check(Subject::List list, std::size_t index, std::string_view what, const std::string& name,
               bool ownMethod) {
        const auto found = members_.find(name);
        if (found == members_.end()) return;
        const std::string subject = std::string(what) + " " + Quoted(name);
        const InheritedMember& member = found->second;
        const std::string ancestor = Cp1252ToUtf8(member.ancestor->className);
        std::string message = subject + " is already a " + (member.method ? "method" : "variable") + " of the ancestor " +
                              ancestor + " (" + member.ancestor->file + "): the structure would hold two members " +
                              Quoted(name) + "; ";
        // Only a method can override a method; variables and accessors pass false and are told to
        // rename.
        if (ownMethod && member.method)
            message += std::string(kOverrideAdvice) + ancestor + "'s method, or rename it";
        else
            message += "rename it";
        problems_.push_back(ProblemAbout({list, index, "name"}, std::move(message), kParentMember));
    }

    const ClassDescription& description_;
    std::unordered_map<std::string, InheritedMember> members_;
    std::vector<Problem> problems_;
};

}  // namespace

std::vector<Problem> CheckParentMembers(const ClassDescription& description, const Ancestors& ancestors) {
    return ParentMemberCheck(description, ancestors).Run();
}

std::optional<std::string> SkippedChecksNote(const ClassDescription& description, const Ancestors& ancestors) {
    // A class without a parent has nothing to skip.
    if (description.parentName.empty() || ancestors.Complete()) return std::nullopt;
    return "the checks against the members of the ancestors were skipped: " + WhereNotFound(ancestors);
}

}  // namespace quorvex::inheritance
