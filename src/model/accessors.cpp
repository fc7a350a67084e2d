/*
 * Builds the getter and setter records of a variable. DeriveAccessors tests each flag of the
 * choice, MakeAccessor fills a new record, and AddAccessor traces it and hands it to the method
 * list. Names must come from AccessorName wherever accessors are looked up again, or cut names
 * would not match.
 */
#include "model/accessors.hpp"

#include <memory>
#include <string>

namespace quorvex {
namespace {

std::unique_ptr<MethodRecord> MakeAccessor(MethodKind kind, std::string_view variableName,
                                           TypeCode type) {
    auto record = std::make_unique<MethodRecord>();
    const bool getter = kind == MethodKind::Getter;
    const std::string name = AccessorName(kind, variableName);
    const std::string description = AccessorComment(getter ? kGetterPrefix : kSetterPrefix, variableName);
    CopyToField(record->name, name);
    CopyToField(record->description, description);
    // A getter's PROTO list stays empty, while a setter's holds one entry, for the type of the
    // value it takes.
    CopyToField(record->protoList, getter ? std::string_view() : ProtoEntryText(type));
    record->kind = kind;
    record->type = type;
    return record;
}

void AddAccessor(std::unique_ptr<MethodRecord> record, MethodList& methods, TraceSink& trace) {
    // The trace has to come first: once the record is moved, the pointer here is null.
    TraceLine(trace, trace_label::kNewAccessor, TraceValue(record.get()));
    AddRecord(methods, std::move(record));
}

}  // namespace

// "get" or "set" and a name of 29 to 31 characters make more than a name
// field holds.
std::string AccessorName(std::string_view prefix, std::string_view variableName) {
    std::string name = std::string(prefix) + std::string(variableName);
    // With a variable name of 30 characters the 33 are cut to 31, so names that differ only in
    // their last two characters give the same accessor name.
    if (name.size() > kNameField) name.resize(kNameField);
    return name;
}

std::string AccessorName(MethodKind kind, std::string_view variableName) {
    return AccessorName(kind == MethodKind::Getter ? kGetterPrefix : kSetterPrefix, variableName);
}

std::string AccessorComment(std::string_view prefix, std::string_view variableName) {
    return "Method: " + std::string(prefix) + " the value of " + std::string(variableName) +
           (prefix == kGetterPrefix ? " in eax" : "");
}

void DeriveAccessors(const VariableRecord& variable, const AccessorChoice& choice,
                     MethodList& methods, TraceSink& trace) {
    const std::string_view name = FieldText(variable.name);
    if (choice.AccessorFlags & kMakeGetter)
        AddAccessor(MakeAccessor(MethodKind::Getter, name, choice.LastVarType), methods, trace);
    if (choice.AccessorFlags & kMakeSetter)
        AddAccessor(MakeAccessor(MethodKind::Setter, name, choice.LastVarType), methods, trace);
}

}  // namespace quorvex
