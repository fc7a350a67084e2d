#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/memory_record_list.hpp"

namespace quorvex::bench {

// A class of 10,000 methods (plain ones with PROTO lists of 0 to 7 entries,
// and getters and setters of all three types derived from variables) and
// 10,000 variables, with the bytes the writer makes of it.
struct BenchClass {
    std::string className = "BenchmarkShape";
    MemoryRecordList<MethodRecord> methods;
    MemoryRecordList<VariableRecord> variables;
    std::string bytes;
    std::vector<std::size_t> pieceEnds;  // where each piece of `bytes` ends
};

inline constexpr std::size_t kBenchMethods = 10'000;
inline constexpr std::size_t kBenchVariables = 10'000;

// Built on first use and kept for the whole run.
const BenchClass& TheBenchClass();

// 0 .. count - 1 in an order fixed by the seed, the same on every platform.
std::vector<std::size_t> ShuffledOrder(std::size_t count, std::uint32_t seed);

}  // namespace quorvex::bench
