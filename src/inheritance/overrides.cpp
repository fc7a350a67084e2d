/*
 * Finds the ancestor method that each override of a class replaces, gives the override that
 * method's PROTO list, and works out which overrides of the ancestors the class takes over.
 * InheritFrom fetches the chain and hands it to ResolveOverrides, which either returns the first
 * problem or writes the results into the description. OverridableMethods answers from the same
 * chain what a class could still override. StaleOverrides compares a class file with a
 * description, which must already be resolved, since it reads the PROTO lists and stores that
 * ResolveOverrides fills in.
 */
#include "inheritance/overrides.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "class_file/class_file_reader.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "description/description.hpp"
#include "inheritance/abstract_methods.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex::inheritance {
namespace {

std::string Quoted(std::string_view text) { return "\"" + Cp1252ToUtf8(text) + "\""; }

// The nearest definition of a method in the chain: an ancestor's own method
// or an override further down.
struct Definition {
    // Both pointers are null when the chain has no such method, and both are set otherwise.
    const AncestorClass* ancestor = nullptr;
    const AncestorMethod* method = nullptr;
};

// The nearest definition of every method of the chain, by name: each
// ancestor's overrides, then its own methods, the parent's first.
class Definitions {
public:
    // try_emplace keeps the first entry of a name, so the order of these loops decides which
    // definition is nearest: if the parent Circle overrides Draw and the root Shape declares it,
    // Circle's override is kept. The keys and pointers refer into `ancestors`, which must outlive
    // this object.
    explicit Definitions(const Ancestors& ancestors) {
        for (const AncestorClass& ancestor : ancestors.chain)
            for (const auto* list : {&ancestor.overrides, &ancestor.methods})
                for (const AncestorMethod& method : *list) nearest_.try_emplace(method.name, Definition{&ancestor, &method});
    }

    Definition Nearest(std::string_view name) const {
        const auto found = nearest_.find(name);
        return found == nearest_.end() ? Definition{} : found->second;
    }

private:
    std::unordered_map<std::string_view, Definition> nearest_;
};

// Gives "none" for an empty list, so that the message around it still reads as a sentence.
std::string FilesLookedAt(const Ancestors& ancestors) {
    std::string files;
    for (const std::string& file : ancestors.filesRead) files += (files.empty() ? "" : ", ") + file;
    return files.empty() ? "none" : files;
}

Problem Refused(std::size_t index, std::string_view key, std::string message, std::string_view code) {
    return ProblemAbout(Subject::Method(index, std::string(key)), std::move(message), code);
}

// Without the whole chain neither the stores nor the checks are complete,
// so an override is refused even when a nearer ancestor has its method.
std::optional<Problem> Refusal(const ClassDescription& description, const Ancestors& ancestors,
                               std::size_t index, const Definition& found) {
    // The order of the checks matters: each later one relies on what the earlier ones ruled out,
    // and the first that applies words the problem.
    const MethodDescription& method = description.methods[index];
    const std::string name = Quoted(method.name);
    if (method.name == "destructor")
        return Refused(index, "override",
                       "the destructor cannot be overridden: every class has its own destructor already",
                       kOverrideDestructor);
    if (ancestors.error) return *ancestors.error;
    // Without a parent the chain counts as complete, so this has to be caught here to get its own
    // message rather than the one about an unknown method.
    if (description.parentName.empty())
        return Refused(index, "override", "the override " + name + " needs a parent, and the class has none",
                       kOverrideNoParent);
    // `error` was handled above, so an incomplete chain here has `missing` set, as WhereNotFound
    // needs.
    if (!ancestors.Complete())
        return Refused(index, "override",
                       "cannot override " + name + ": the class file of " + Cp1252ToUtf8(ancestors.missing) +
                           " is needed; " + WhereNotFound(ancestors),
                       kMissingAncestor);
    // From here on found.method and found.ancestor can be used; the caller relies on that too when
    // nothing is refused.
    if (!found.method)
        return Refused(index, "override",
                       "no ancestor has a method " + name + " to override (files read: " + FilesLookedAt(ancestors) + ")",
                       kOverrideUnknown);
    // Compared as plain text, so the two lists must match character for character. A PROTO list
    // that was not given is no problem; the caller fills it in.
    if (method.protoGiven && method.proto != found.method->proto)
        return Refused(index, "proto",
                       "the override " + name + " has the PROTO list " + Quoted(method.proto) + ", but " +
                           Cp1252ToUtf8(found.ancestor->className) + "'s method has " + Quoted(found.method->proto) +
                           " (" + found.ancestor->file + ")",
                       kOverrideProto);
    return std::nullopt;
}

// The ancestors' overrides, root first, that no class nearer to this one
// overrides again.
std::vector<InheritedSlot> InheritedStores(const Ancestors& ancestors, const std::unordered_set<std::string>& own) {
    std::vector<InheritedSlot> stores;
    // Starts with the class's own overrides, so a slot that the class fills itself is not listed
    // as inherited.
    std::unordered_set<std::string> nearer(own);
    std::vector<std::vector<InheritedSlot>> perClass;
    // The chain runs parent first, so the nearest override claims a name and the insert fails for
    // those further up. If the parent Circle overrides Draw, and Shape above it overrides Draw and
    // Area, Circle keeps Draw and Shape is left with Area.
    for (const AncestorClass& ancestor : ancestors.chain) {
        std::vector<InheritedSlot>& slots = perClass.emplace_back();
        for (const AncestorMethod& method : ancestor.overrides)
            if (nearer.insert(method.name).second)
                slots.push_back({method.name, ProcedureName(ClassPrefix(ancestor.className), method.name),
                                 ancestor.className});
    }
    // Turns only the classes round, to root first; within a class the order of its overrides
    // stays. In the example above the result is Shape's Area, then Circle's Draw.
    for (auto slots = perClass.rbegin(); slots != perClass.rend(); ++slots)
        for (InheritedSlot& slot : *slots) stores.push_back(std::move(slot));
    return stores;
}

}  // namespace

std::vector<std::string> StaleOverrides(std::string_view classFile, const ClassDescription& resolved) {
    std::vector<std::string> stale;
    const class_file::ReadClass read = class_file::ReadClassFile(classFile);
    // A file that cannot be read as a class gives the same empty list as one that is up to date,
    // so callers have to tell the two apart themselves.
    if (!read.description) return stale;
    const std::vector<InheritedSlot>& onDisk = read.description->inherited.stores;
    const std::vector<InheritedSlot>& wanted = resolved.inherited.stores;
    // Sets of member and procedure, so a mere change in the order of the stores is not reported.
    // They hold views into the two slot lists, which stay unchanged here.
    const auto storesOf = [](const std::vector<InheritedSlot>& slots) {
        std::set<std::pair<std::string_view, std::string_view>> stores;
        for (const InheritedSlot& slot : slots) stores.emplace(slot.member, slot.procedure);
        return stores;
    };
    const auto onDiskStores = storesOf(onDisk), wantedStores = storesOf(wanted);
    // Both directions are compared. A member that moved from one ancestor's procedure to another's
    // gives two messages, one for the store that is lacking and one for the store left over.
    for (const InheritedSlot& slot : wanted)
        if (!onDiskStores.contains({slot.member, slot.procedure}))
            stale.push_back(Cp1252ToUtf8(slot.member) + ": the file does not store " + Cp1252ToUtf8(slot.procedure));
    for (const InheritedSlot& slot : onDisk)
        if (!wantedStores.contains({slot.member, slot.procedure}))
            stale.push_back(Cp1252ToUtf8(slot.member) + ": the file stores " + Cp1252ToUtf8(slot.procedure) +
                            ", which no ancestor overrides it with now");
    // The file's overrides by name, each name's in the file's order.
    std::vector<std::pair<std::string_view, std::string_view>> oldProtos;
    for (const MethodDescription& old : read.description->methods)
        if (old.overrides) oldProtos.emplace_back(old.name, old.proto);
    const auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
    // equal_range below needs this order and the same comparison.
    std::stable_sort(oldProtos.begin(), oldProtos.end(), byName);
    for (const MethodDescription& method : resolved.methods) {
        if (!method.overrides) continue;
        // byName looks at the name alone, so the empty PROTO list in the key plays no part. An
        // override that the file lacks gives an empty range and so no message.
        const auto [first, last] = std::equal_range(oldProtos.begin(), oldProtos.end(),
                                                    std::pair<std::string_view, std::string_view>(method.name, {}), byName);
        for (auto old = first; old != last; ++old)
            if (old->second != method.proto)
                stale.push_back(Cp1252ToUtf8(method.name) + ": the file's override has the PROTO list \"" +
                                Cp1252ToUtf8(old->second) + "\", the ancestor's is \"" + Cp1252ToUtf8(method.proto) +
                                "\"");
    }
    return stale;
}

Inherited InheritFrom(ClassDescription& description, std::span<const std::filesystem::path> folders,
                      const ClassFilesInRun* run) {
    Inherited inherited;
    // A class with overrides but no parent goes on, so that ResolveOverrides can refuse it.
    if (description.parentName.empty() && !HasOverrides(description)) return inherited;
    // The loop check in FindAncestors sees the class's name cut to its first kNameLimit
    // characters.
    if (!description.parentName.empty())
        inherited.ancestors =
            FindAncestors(description.className.substr(0, kNameLimit), description.parentName, folders, run);
    inherited.refused = ResolveOverrides(description, inherited.ancestors);
    // ResolveOverrides reports a chain error only when it meets an override, so for a class
    // without any it is picked up here. A missing ancestor file is no refusal for such a class; it
    // stays in ancestors.missing for the caller.
    if (!inherited.refused && inherited.ancestors.error) inherited.refused = inherited.ancestors.error;
    return inherited;
}

std::vector<Overridable> OverridableMethods(const Ancestors& ancestors, std::span<const std::string> overridden) {
    std::vector<Overridable> methods;
    // Names already overridden and the destructor count as seen from the start, so neither is
    // offered.
    std::unordered_set<std::string> seen(overridden.begin(), overridden.end());
    seen.insert("destructor");
    // The methods still left abstract come first, marked true, and their names are noted so that
    // the loop below does not list them again.
    for (const LeftAbstract& left : UnimplementedAbstractMethods(ancestors, overridden)) {
        methods.push_back({left.method->name, left.method->proto, left.declaring->className, true});
        seen.insert(left.method->name);
    }
    // The same order as in Definitions, so each name is offered with the PROTO list and class of
    // its nearest definition.
    for (const AncestorClass& ancestor : ancestors.chain)
        for (const auto* list : {&ancestor.overrides, &ancestor.methods})
            for (const AncestorMethod& method : *list)
                if (seen.insert(method.name).second) methods.push_back({method.name, method.proto, ancestor.className});
    return methods;
}

bool HasOverrides(const ClassDescription& description) {
    for (const MethodDescription& method : description.methods)
        if (method.overrides) return true;
    return false;
}

// Works in three passes: find and check every override, try the documented parameters, and only
// then write. A refusal in either of the first two thus leaves the description as it was.
std::optional<Problem> ResolveOverrides(ClassDescription& description, const Ancestors& ancestors) {
    // By method index; the places of methods that are not overrides stay empty and are not read.
    std::vector<std::string> protos(description.methods.size());
    InheritedCode code;
    std::unordered_set<std::string> own;
    std::optional<Definitions> definitions;  // made at the first override
    for (std::size_t i = 0; i < description.methods.size(); ++i) {
        const MethodDescription& method = description.methods[i];
        if (!method.overrides) continue;
        if (!definitions) definitions.emplace(ancestors);
        // The destructor gets an empty definition, which Refusal never looks at, since it refuses
        // that name first.
        const Definition found = method.name == "destructor" ? Definition{} : definitions->Nearest(method.name);
        if (auto refused = Refusal(description, ancestors, i, found)) return refused;
        protos[i] = found.method->proto;
        code.overridden.push_back({method.name, found.ancestor->className, found.method->proto});
        own.insert(method.name);
    }
    for (std::size_t i = 0; i < description.methods.size(); ++i) {
        MethodDescription& method = description.methods[i];
        if (!method.overrides || method.protoGiven || !method.doc.params) continue;
        // OrderParams works on the parameters it is given, so it is tried on a copy. The copy
        // needs the ancestor's PROTO list, as the method itself has none of its own yet.
        MethodDescription resolved = method;
        resolved.proto = protos[i];
        if (auto wrong = OrderParams(*resolved.doc.params, resolved))
            return Refused(i, "doc.params", *wrong, kDocParam);
    }
    for (std::size_t i = 0; i < description.methods.size(); ++i) {
        MethodDescription& method = description.methods[i];
        if (!method.overrides) continue;
        method.proto = protos[i];
        // The result can be ignored: the same call succeeded on the copy above. It must run before
        // protoGiven is set, since that flag would skip it.
        if (!method.protoGiven && method.doc.params) OrderParams(*method.doc.params, method);
        // Once set, resolving the description again compares the list with the ancestor's instead
        // of filling it in.
        method.protoGiven = true;
    }
    // Only a class without overrides gets here with an incomplete chain; its stores stay empty
    // rather than being worked out from part of the ancestors.
    if (ancestors.Complete()) code.stores = InheritedStores(ancestors, own);
    description.inherited = std::move(code);
    return std::nullopt;
}

}  // namespace quorvex::inheritance
