#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "model/record_list.hpp"

namespace quorvex {

// A record list held in memory, for the command-line generator and the tests.
// It sorts by comparing bytes after ASCII lower-casing; a new entry goes
// behind the entries whose names compare equal.
template <typename Record>
class MemoryRecordList final : public RecordList<Record> {
public:
    std::optional<std::size_t> AddEntry(const Record& record) override {
        std::string text(FieldText(record.name));
        const auto position = std::upper_bound(entries_.begin(), entries_.end(), text,
                                               [](const std::string& name, const std::unique_ptr<Entry>& entry) {
                                                   return LessIgnoringAsciiCase(name, entry->text);
                                               });
        const auto index = static_cast<std::size_t>(position - entries_.begin());
        entries_.insert(position, std::make_unique<Entry>(Entry{std::move(text), nullptr}));
        return index;
    }

    void Attach(std::size_t index, std::unique_ptr<Record> record) override {
        entries_.at(index)->record = std::move(record);
    }

    std::size_t Count() const override { return entries_.size(); }

    Record* RecordAt(std::size_t index) const override {
        return index < entries_.size() ? entries_[index]->record.get() : nullptr;
    }

    std::optional<std::size_t> SelectedIndex() const override { return selected_; }

    std::unique_ptr<Record> Detach(std::size_t index) override {
        return std::move(entries_.at(index)->record);
    }

    void RemoveEntry(std::size_t index) override {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Test hook: what a click in the list control would select.
    void Select(std::optional<std::size_t> index) { selected_ = index; }
    const std::string& TextAt(std::size_t index) const { return entries_.at(index)->text; }

private:
    struct Entry {
        std::string text;
        std::unique_ptr<Record> record;
    };
    // Entries are held by pointer so that an insertion moves pointers only.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::optional<std::size_t> selected_;
};

}  // namespace quorvex
