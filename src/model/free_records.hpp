#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "common/trace.hpp"
#include "model/record_list.hpp"

namespace quorvex {

// Frees the record of every entry in list order, tracing each address with
// the label before it goes. The entries stay, as the window's list boxes do
// until the window goes; nothing reads them afterwards.
template <typename Record>
void FreeRecords(RecordList<Record>& list, std::string_view label, TraceSink& trace) {
    const std::size_t count = list.Count();
    for (std::size_t index = 0; index < count; ++index) {
        std::unique_ptr<Record> record = list.Detach(index);
        if (!record) continue;
        TraceLine(trace, label, TraceValue(record.get()));
    }
}

}  // namespace quorvex
