#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.hpp"
#include "model/record_list.hpp"

namespace quorvex {

// A record list that keeps the records in the order they are added, for a
// caller that knows every record up front: SortByName then gives the order
// that a sorted list would have given them, added one by one, at the cost
// of one sort instead of an insertion each.
template <typename Record>
class RecordVector final : public RecordList<Record> {
public:
    RecordVector() = default;
    RecordVector(RecordVector&&) noexcept = default;
    RecordVector& operator=(RecordVector&&) noexcept = default;
    ~RecordVector() override { FreeAll(); }

    // Frees every record, in the order of their addresses, which the heap
    // gets through far faster than the order of their names; `beforeEach`
    // sees each record first, in list order.
    template <typename BeforeEach>
    void FreeAll(BeforeEach beforeEach) {
        for (const auto& record : records_)
            if (record) beforeEach(*record);
        FreeAll();
    }

    void FreeAll() {
        std::sort(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
            return std::less<const Record*>()(a.get(), b.get());
        });
        records_.clear();
    }

    std::optional<std::size_t> AddEntry(const Record&) override {
        records_.emplace_back();
        return records_.size() - 1;
    }
    void Attach(std::size_t index, std::unique_ptr<Record> record) override { records_.at(index) = std::move(record); }
    std::size_t Count() const override { return records_.size(); }
    // Readers walk the list by index; asking the memory for a record a few
    // places ahead keeps a walk over a large class from waiting on each.
    Record* RecordAt(std::size_t index) const override {
        if (index + kLookAhead < records_.size()) Prefetch(records_[index + kLookAhead].get());
        return index < records_.size() ? records_[index].get() : nullptr;
    }
    std::optional<std::size_t> SelectedIndex() const override { return std::nullopt; }
    std::unique_ptr<Record> Detach(std::size_t index) override { return std::move(records_.at(index)); }
    void RemoveEntry(std::size_t index) override {
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Orders by name as the sorted lists do, comparing without regard to
    // ASCII case, with equal names in the order they were added. The names
    // are copied side by side in lower case first, so that the sort neither
    // chases each record through memory nor lowers a letter twice.
    void SortByName() {
        constexpr std::size_t kNameSize = sizeof(Record::name);
        std::vector<char> names(records_.size() * kNameSize);
        std::vector<std::pair<std::string_view, std::size_t>> order;
        order.reserve(records_.size());
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const std::string_view name = records_[i] ? FieldText(records_[i]->name) : std::string_view();
            char* lower = names.data() + i * kNameSize;
            std::transform(name.begin(), name.end(), lower, AsciiLower);
            order.emplace_back(std::string_view(lower, name.size()), i);
        }
        // Byte by byte as unsigned characters, a prefix first: the order of
        // LessIgnoringAsciiCase.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            const int bytes = std::memcmp(a.first.data(), b.first.data(), std::min(a.first.size(), b.first.size()));
            return bytes != 0 ? bytes < 0 : a.first.size() < b.first.size();
        });
        std::vector<std::unique_ptr<Record>> sorted;
        sorted.reserve(records_.size());
        for (const auto& entry : order) sorted.push_back(std::move(records_[entry.second]));
        records_ = std::move(sorted);
    }

private:
    static constexpr std::size_t kLookAhead = 8;

    // Every cache line of the record: a walk may read its name at the
    // start and its kind at the end.
    static void Prefetch(const Record* record) noexcept {
#if defined(__GNUC__)
        constexpr std::size_t kCacheLine = 64;
        const char* bytes = reinterpret_cast<const char*>(record);
        for (std::size_t offset = 0; offset < sizeof(Record); offset += kCacheLine) __builtin_prefetch(bytes + offset);
#else
        static_cast<void>(record);
#endif
    }

    std::vector<std::unique_ptr<Record>> records_;
};

}  // namespace quorvex
