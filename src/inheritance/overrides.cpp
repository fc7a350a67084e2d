#include "inheritance/overrides.hpp"

#include <algorithm>
#include <unordered_set>

#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "description/description.hpp"
#include "generator/class_writer.hpp"
#include "class_file/class_file_reader.hpp"

namespace quorvex::inheritance {
namespace {

std::string Quoted(std::string_view text) { return "\"" + Cp1252ToUtf8(text) + "\""; }

// The nearest definition of a method in the chain: an ancestor's own method
// or an override further down.
struct Definition {
    const AncestorClass* ancestor = nullptr;
    const AncestorMethod* method = nullptr;
};

Definition Nearest(const Ancestors& ancestors, std::string_view name) {
    for (const AncestorClass& ancestor : ancestors.chain) {
        for (const AncestorMethod& method : ancestor.overrides)
            if (method.name == name) return {&ancestor, &method};
        for (const AncestorMethod& method : ancestor.methods)
            if (method.name == name) return {&ancestor, &method};
    }
    return {};
}

std::string FilesLookedAt(const Ancestors& ancestors) {
    std::string files;
    for (const std::string& file : ancestors.filesRead) files += (files.empty() ? "" : ", ") + file;
    return files.empty() ? "none" : files;
}

std::string MethodField(std::size_t index, std::string_view key) {
    return "methods[" + std::to_string(index) + "]." + std::string(key);
}

Problem Refused(std::size_t index, std::string_view key, std::string message, std::string_view code) {
    return Problem{MethodField(index, key), std::move(message), std::string(code)};
}

// Without the whole chain neither the stores nor the checks are complete,
// so an override is refused even when a nearer ancestor has its method.
std::optional<Problem> Refusal(const ClassDescription& description, const Ancestors& ancestors,
                               std::size_t index, const Definition& found) {
    const MethodDescription& method = description.methods[index];
    const std::string name = Quoted(method.name);
    if (method.name == "destructor")
        return Refused(index, "override",
                       "the destructor cannot be overridden: every class has its own destructor already",
                       kOverrideDestructor);
    if (ancestors.error) return *ancestors.error;
    if (description.parentName.empty())
        return Refused(index, "override", "the override " + name + " needs a parent, and the class has none",
                       kOverrideNoParent);
    if (!ancestors.Complete())
        return Refused(index, "override",
                       "cannot override " + name + ": the class file of " + Cp1252ToUtf8(ancestors.missing) +
                           " is needed; " + WhereNotFound(ancestors),
                       kMissingAncestor);
    if (!found.method)
        return Refused(index, "override",
                       "no ancestor has a method " + name + " to override (files read: " + FilesLookedAt(ancestors) + ")",
                       kOverrideUnknown);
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
    std::unordered_set<std::string> nearer(own);
    std::vector<std::vector<InheritedSlot>> perClass;
    for (const AncestorClass& ancestor : ancestors.chain) {
        std::vector<InheritedSlot>& slots = perClass.emplace_back();
        for (const AncestorMethod& method : ancestor.overrides)
            if (nearer.insert(method.name).second)
                slots.push_back({method.name, ProcedureName(ClassPrefix(ancestor.className), method.name),
                                 ancestor.className});
    }
    for (auto slots = perClass.rbegin(); slots != perClass.rend(); ++slots)
        for (InheritedSlot& slot : *slots) stores.push_back(std::move(slot));
    return stores;
}

}  // namespace

std::vector<std::string> StaleOverrides(std::string_view classFile, const ClassDescription& resolved) {
    std::vector<std::string> stale;
    const class_file::ReadClass read = class_file::ReadClassFile(classFile);
    if (!read.description) return stale;
    const auto storesOf = [](const ClassDescription& description) {
        std::vector<std::pair<std::string, std::string>> stores;
        for (const InheritedSlot& slot : description.inherited.stores) stores.emplace_back(slot.member, slot.procedure);
        return stores;
    };
    const auto onDisk = storesOf(*read.description), wanted = storesOf(resolved);
    for (const auto& [member, procedure] : wanted)
        if (std::find(onDisk.begin(), onDisk.end(), std::pair{member, procedure}) == onDisk.end())
            stale.push_back(Cp1252ToUtf8(member) + ": the file does not store " + Cp1252ToUtf8(procedure));
    for (const auto& [member, procedure] : onDisk)
        if (std::find(wanted.begin(), wanted.end(), std::pair{member, procedure}) == wanted.end())
            stale.push_back(Cp1252ToUtf8(member) + ": the file stores " + Cp1252ToUtf8(procedure) +
                            ", which no ancestor overrides it with now");
    for (const MethodDescription& method : resolved.methods) {
        if (!method.overrides) continue;
        for (const MethodDescription& old : read.description->methods)
            if (old.overrides && old.name == method.name && old.proto != method.proto)
                stale.push_back(Cp1252ToUtf8(method.name) + ": the file's override has the PROTO list \"" +
                                Cp1252ToUtf8(old.proto) + "\", the ancestor's is \"" + Cp1252ToUtf8(method.proto) + "\"");
    }
    return stale;
}

Inherited InheritFrom(ClassDescription& description, std::span<const std::filesystem::path> folders) {
    Inherited inherited;
    if (description.parentName.empty() && !HasOverrides(description)) return inherited;
    if (!description.parentName.empty())
        inherited.ancestors = FindAncestors(description.className.substr(0, kNameLimit), description.parentName, folders);
    inherited.refused = ResolveOverrides(description, inherited.ancestors);
    if (!inherited.refused && inherited.ancestors.error) inherited.refused = inherited.ancestors.error;
    return inherited;
}

std::vector<Overridable> OverridableMethods(const Ancestors& ancestors, std::span<const std::string> overridden) {
    std::vector<Overridable> methods;
    std::unordered_set<std::string> seen(overridden.begin(), overridden.end());
    seen.insert("destructor");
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

std::optional<Problem> ResolveOverrides(ClassDescription& description, const Ancestors& ancestors) {
    std::vector<std::string> protos(description.methods.size());
    InheritedCode code;
    std::unordered_set<std::string> own;
    for (std::size_t i = 0; i < description.methods.size(); ++i) {
        const MethodDescription& method = description.methods[i];
        if (!method.overrides) continue;
        const Definition found = method.name == "destructor" ? Definition{} : Nearest(ancestors, method.name);
        if (auto refused = Refusal(description, ancestors, i, found)) return refused;
        protos[i] = found.method->proto;
        code.overridden.push_back({method.name, found.ancestor->className, found.method->proto});
        own.insert(method.name);
    }
    for (std::size_t i = 0; i < description.methods.size(); ++i) {
        MethodDescription& method = description.methods[i];
        if (!method.overrides || method.protoGiven || !method.doc.params) continue;
        MethodDescription resolved = method;
        resolved.proto = protos[i];
        if (auto wrong = OrderParams(*resolved.doc.params, resolved))
            return Refused(i, "doc.params", *wrong, kDocParam);
    }
    for (std::size_t i = 0; i < description.methods.size(); ++i) {
        MethodDescription& method = description.methods[i];
        if (!method.overrides) continue;
        method.proto = protos[i];
        if (!method.protoGiven && method.doc.params) OrderParams(*method.doc.params, method);
        method.protoGiven = true;
    }
    if (ancestors.Complete()) code.stores = InheritedStores(ancestors, own);
    description.inherited = std::move(code);
    return std::nullopt;
}

}  // namespace quorvex::inheritance
