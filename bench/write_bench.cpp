#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "bench_class.hpp"
#include "program_runs.hpp"
#include "ratios.hpp"
#include "writer/class_writer.hpp"

namespace quorvex::bench {
namespace {

// A class file over a POSIX descriptor: one write(2) per piece, as the
// window program makes one WriteFile call per piece.
class DescriptorFile final : public ClassFileOutput {
public:
    explicit DescriptorFile(int descriptor) : descriptor_(descriptor) {}
    ~DescriptorFile() override { ::close(descriptor_); }
    DescriptorFile(const DescriptorFile&) = delete;
    DescriptorFile& operator=(const DescriptorFile&) = delete;

    std::size_t Write(std::string_view piece) noexcept override {
        const ssize_t written = ::write(descriptor_, piece.data(), piece.size());
        return written < 0 ? 0 : static_cast<std::size_t>(written);
    }

private:
    int descriptor_;
};

bool FileHolds(const std::string& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return held == bytes;
}

void SetCounters(benchmark::State& state, const BenchClass& bench) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bench.bytes.size());
}

// Lets `write` fill the same file in every iteration and times only the
// writes: the file is opened once, and each round rewinds it, outside the
// timing, and writes the same bytes over the ones it holds. Truncating it
// instead would make each round wait for the last one's writeback.
template <typename Write>
void WriteIntoFile(benchmark::State& state, const BenchClass& bench, Write write) {
    const TempFolder directory("quorvex-bench");
    const std::string path = directory.File("BenchmarkShape.asm");
    const int descriptor = directory.Ok() ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644) : -1;
    bool complete = descriptor >= 0;
    if (complete) {
        DescriptorFile file(descriptor);
        for (auto _ : state) {
            state.PauseTiming();
            complete &= ::lseek(descriptor, 0, SEEK_SET) == 0;
            state.ResumeTiming();
            complete &= write(file);
        }
    }
    if (!complete || !FileHolds(path, bench.bytes))
        state.SkipWithError("the class file could not be written whole");
    SetCounters(state, bench);
}

void BM_WriterIntoFile(benchmark::State& state) {
    const BenchClass& bench = TheBenchClass();
    const ClassSource source{bench.className, {}, bench.methods, bench.variables};
    WriteIntoFile(state, bench, [&](DescriptorFile& file) { return WriteClassFile(source, file); });
    state.counters["pieces"] = static_cast<double>(bench.pieceEnds.size());
}

// The writer's own pieces, already made, one write(2) each: the least that
// a write per piece costs.
void BM_PiecesIntoFile(benchmark::State& state) {
    const BenchClass& bench = TheBenchClass();
    WriteIntoFile(state, bench, [&](DescriptorFile& file) {
        bool whole = true;
        std::size_t start = 0;
        for (const std::size_t end : bench.pieceEnds) {
            const std::string_view piece(bench.bytes.data() + start, end - start);
            whole &= file.Write(piece) == piece.size();
            start = end;
        }
        return whole;
    });
}

void BM_SingleWriteIntoFile(benchmark::State& state) {
    const BenchClass& bench = TheBenchClass();
    WriteIntoFile(state, bench, [&](DescriptorFile& file) { return file.Write(bench.bytes) == bench.bytes.size(); });
}

}  // namespace

BENCHMARK(BM_WriterIntoFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PiecesIntoFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleWriteIntoFile)->Unit(benchmark::kMillisecond);

const std::vector<Ratio>& WriterRatios() {
    static const std::vector<Ratio> ratios = {
        {"writer/a write(2) per piece (file)", "BM_WriterIntoFile", "BM_PiecesIntoFile", 1.2, std::nullopt},
        {"writer/one write(2) of the file (file)", "BM_WriterIntoFile", "BM_SingleWriteIntoFile", std::nullopt,
         std::nullopt},
    };
    return ratios;
}

}  // namespace quorvex::bench
