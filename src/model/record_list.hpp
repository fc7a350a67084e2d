#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "common/text.hpp"
#include "model/records.hpp"

namespace quorvex {

// A sorted list of records, as the window's list controls hold them: each
// entry shows a copy of its record's name and owns the record attached to it.
template <typename Record>
class RecordList {
public:
    virtual ~RecordList() = default;

    // Places a new entry by its text and gives its index, or nothing when
    // the list refuses the entry.
    virtual std::optional<std::size_t> AddEntry(const Record& record) = 0;
    // Hands the record to the entry at an index that AddEntry gave out.
    virtual void Attach(std::size_t index, std::unique_ptr<Record> record) = 0;
    virtual std::size_t Count() const = 0;
    // The record attached at the index, or null if there is none.
    virtual Record* RecordAt(std::size_t index) const = 0;
    // The entry the user selected, if any.
    virtual std::optional<std::size_t> SelectedIndex() const = 0;
    // Takes the record back from its entry; the entry stays.
    virtual std::unique_ptr<Record> Detach(std::size_t index) = 0;
    // Removes the entry; the entries behind it move forward by one.
    virtual void RemoveEntry(std::size_t index) = 0;
};

using MethodList = RecordList<MethodRecord>;
using VariableList = RecordList<VariableRecord>;

// Adds the record and attaches it at the index the list gave out. When the
// list refuses the entry, the record is freed here and nothing is attached.
template <typename Record>
std::optional<std::size_t> AddRecord(RecordList<Record>& list, std::unique_ptr<Record> record) {
    const std::optional<std::size_t> index = list.AddEntry(*record);
    if (index) list.Attach(*index, std::move(record));
    return index;
}

}  // namespace quorvex
