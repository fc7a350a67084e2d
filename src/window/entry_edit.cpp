/*
 * Keeps a variable's getter and setter in step with it when the variable is deleted or replaced.
 * FindAccessor looks them up by kind and derived name, and the other functions build on that. A
 * caller that wants to keep the present accessors has to take CurrentAccessorChoice before
 * ReplaceVariableEntry, which removes the methods that the choice is read from.
 */
#include "window/entry_edit.hpp"

#include <algorithm>
#include <string>

namespace quorvex {
namespace {

std::optional<std::size_t> FindAccessor(const MethodList& methods, MethodKind kind, const VariableRecord& variable) {
    const std::string name = AccessorName(kind, FieldText(variable.name));
    for (std::size_t index = 0; index < methods.Count(); ++index) {
        const MethodRecord* method = methods.RecordAt(index);
        if (method && method->kind == kind && FieldText(method->name) == name) return index;
    }
    return std::nullopt;
}

void DeleteAccessorsOf(const VariableRecord& variable, MethodList& methods, TraceSink& trace) {
    // In list order: each removal moves the entries behind it forward by one.
    const std::vector<std::size_t> indexes = DerivedAccessorIndexes(methods, variable);
    // With accessors at 3 and 5, the first pass deletes 3 and the second 5 - 1 = 4, where the
    // other has moved to.
    for (std::size_t removed = 0; removed < indexes.size(); ++removed)
        DeleteEntry(methods, indexes[removed] - removed, trace);
}

}  // namespace

std::vector<std::size_t> DerivedAccessorIndexes(const MethodList& methods, const VariableRecord& variable) {
    std::vector<std::size_t> indexes;
    if (const auto getter = FindAccessor(methods, MethodKind::Getter, variable))
        indexes.push_back(*getter);
    if (const auto setter = FindAccessor(methods, MethodKind::Setter, variable))
        indexes.push_back(*setter);
    // The setter may stand before the getter in the list, and DeleteAccessorsOf needs the indexes
    // ascending.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

AccessorChoice CurrentAccessorChoice(const MethodList& methods, const VariableRecord& variable) {
    AccessorChoice choice;
    choice.LastVarType = variable.type;
    if (FindAccessor(methods, MethodKind::Getter, variable)) choice.AccessorFlags |= kMakeGetter;
    if (FindAccessor(methods, MethodKind::Setter, variable)) choice.AccessorFlags |= kMakeSetter;
    return choice;
}

void DeleteVariableEntry(VariableList& variables, std::size_t index, MethodList& methods, TraceSink& trace) {
    // Detaching first keeps the record alive after its entry is gone, as its name is still needed
    // to find the accessors.
    std::unique_ptr<VariableRecord> variable = variables.Detach(index);
    variables.RemoveEntry(index);
    if (!variable) return;
    TraceLine(trace, trace_label::kDeleted, TraceValue(variable.get()));
    DeleteAccessorsOf(*variable, methods, trace);
}

std::optional<std::size_t> ReplaceVariableEntry(VariableList& variables, std::size_t index,
                                                std::unique_ptr<VariableRecord> variable, const AccessorChoice& choice,
                                                MethodList& methods, TraceSink& trace) {
    // The old variable goes first. Were the new accessors derived before this, a variable that
    // keeps its name would lose them again to the lookup by name.
    DeleteVariableEntry(variables, index, methods, trace);
    const std::optional<std::size_t> added = AddRecord(variables, std::move(variable));
    const VariableRecord* record = added ? variables.RecordAt(*added) : nullptr;
    if (record) DeriveAccessors(*record, choice, methods, trace);
    return added;
}

}  // namespace quorvex
