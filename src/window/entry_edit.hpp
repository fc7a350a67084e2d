#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "common/trace.hpp"
#include "model/accessors.hpp"
#include "model/record_list.hpp"

// What Change Entry and Delete do to the lists.
namespace quorvex {

// The accessors derived from a variable: the methods of kind Getter and
// Setter named "get" or "set" and its name (cut as DeriveAccessors cuts it).
// Nothing links a variable to its accessors, so two variables of one name
// share them: at most one getter and one setter are given, in list order.
std::vector<std::size_t> DerivedAccessorIndexes(const MethodList& methods, const VariableRecord& variable);

// The accessor choice that re-derives what the variable has now: the ticks
// of its getter and setter, and its type.
AccessorChoice CurrentAccessorChoice(const MethodList& methods, const VariableRecord& variable);

// Removes the entry and frees its record, tracing its address as freed.
template <typename Record>
void DeleteEntry(RecordList<Record>& list, std::size_t index, TraceSink& trace) {
    std::unique_ptr<Record> record = list.Detach(index);
    list.RemoveEntry(index);
    if (record) TraceLine(trace, trace_label::kDeleted, TraceValue(record.get()));
}

// Removes the variable, then the accessors derived from it, so that no
// method is left that reads a field the class no longer has.
void DeleteVariableEntry(VariableList& variables, std::size_t index, MethodList& methods, TraceSink& trace);

// Replaces the entry with the new record, placed by its name; gives its
// index, or nothing when the list refused it.
template <typename Record>
std::optional<std::size_t> ReplaceEntry(RecordList<Record>& list, std::size_t index, std::unique_ptr<Record> record,
                                        TraceSink& trace) {
    DeleteEntry(list, index, trace);
    return AddRecord(list, std::move(record));
}

// Replaces the variable and its accessors with the new variable and the
// accessors the choice asks for.
std::optional<std::size_t> ReplaceVariableEntry(VariableList& variables, std::size_t index,
                                                std::unique_ptr<VariableRecord> variable, const AccessorChoice& choice,
                                                MethodList& methods, TraceSink& trace);

}  // namespace quorvex
