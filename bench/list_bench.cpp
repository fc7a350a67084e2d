/*
 * Times how long a sorted record list takes to accept 10,000 methods that arrive out of order. The
 * names are made once and reused, while the records and the list are made anew for each iteration
 * with the timer paused. After the timing, the last list is checked for order and size, so a fast
 * but wrong insert is reported as an error.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_class.hpp"
#include "common/text.hpp"

namespace quorvex::bench {
namespace {

constexpr std::size_t kRecords = 10'000;

// Names in a shuffled but fixed order, mixed in case like typed names.
const std::vector<std::string>& ShuffledNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        made.reserve(kRecords);
        // The numbers differ, so the names differ even with case ignored: 0 gives "draw0", 1
        // "Draw1" and 2 "DRAW2".
        for (const std::size_t number : ShuffledOrder(kRecords, 3))
            made.push_back((number % 3 == 0 ? "draw" : number % 3 == 1 ? "Draw" : "DRAW") +
                           std::to_string(number));
        return made;
    }();
    return names;
}

void BM_AddRecordsShuffled(benchmark::State& state) {
    const std::vector<std::string>& names = ShuffledNames();
    std::vector<std::unique_ptr<MethodRecord>> records(kRecords);
    std::unique_ptr<MemoryRecordList<MethodRecord>> list;
    bool sorted = true;
    for (auto _ : state) {
        // Making the records and dropping the full list stay outside the
        // timed part: only the adds are measured.
        state.PauseTiming();
        list = std::make_unique<MemoryRecordList<MethodRecord>>();
        // The timed adds move the records away, so the vector is refilled in each iteration.
        for (std::size_t index = 0; index < kRecords; ++index) {
            records[index] = std::make_unique<MethodRecord>();
            CopyToField(records[index]->name, names[index]);
        }
        state.ResumeTiming();
        for (auto& record : records) AddRecord(*list, std::move(record));
        benchmark::DoNotOptimize(list->Count());
    }
    // The list is still null if the loop never ran. Comparing neighbours is enough to prove the
    // whole order, and equal names would pass.
    if (list) {
        for (std::size_t index = 1; index < list->Count(); ++index)
            sorted &= !LessIgnoringAsciiCase(list->TextAt(index), list->TextAt(index - 1));
        sorted &= list->Count() == kRecords;
    }
    if (!sorted) state.SkipWithError("the list did not end up sorted");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRecords));
}

}  // namespace

BENCHMARK(BM_AddRecordsShuffled)->Unit(benchmark::kMillisecond);

}  // namespace quorvex::bench
