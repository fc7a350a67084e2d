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
#include "generator/class_writer.hpp"
#include "ratios.hpp"

namespace quorvex::bench {
namespace {

// A class file over a POSIX descriptor: one write(2) per piece, as the
// window program makes one WriteFile call per piece.
class DescriptorFile final : public ClassFile {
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

// Created, truncated, as BUILD replaces any file of the class's name.
int CreateTruncated(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the benchmark.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    bool Ok() const { return !path_.empty(); }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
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

void BM_WriterIntoMemory(benchmark::State& state) {
    const BenchClass& bench = TheBenchClass();
    const ClassSource source{bench.fields, bench.methods, bench.variables};
    DiscardStatus status;
    bool complete = true;
    for (auto _ : state) {
        MemoryOutput output;
        output.Reserve(bench.bytes.size());
        complete &= WriteClassFile(source, output, status);
        benchmark::DoNotOptimize(output.Bytes().data());
        benchmark::ClobberMemory();
    }
    if (!complete) state.SkipWithError("the writer reported a short write");
    SetCounters(state, bench);
    state.counters["pieces"] = static_cast<double>(bench.pieces);
}

void BM_SingleWriteIntoMemory(benchmark::State& state) {
    const BenchClass& bench = TheBenchClass();
    for (auto _ : state) {
        std::string output;
        output.reserve(bench.bytes.size());
        output.append(bench.bytes);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state, bench);
}

// Creates the file anew in every iteration, as BUILD replaces any file of
// the class's name, and lets `write` fill it.
template <typename Write>
void WriteIntoFile(benchmark::State& state, const BenchClass& bench, Write write) {
    const TempDirectory directory;
    const std::string path = directory.File("BenchmarkShape.asm");
    bool complete = directory.Ok();
    for (auto _ : state) {
        const int descriptor = CreateTruncated(path);
        if (descriptor < 0) {
            complete = false;
            break;
        }
        DescriptorFile file(descriptor);
        complete &= write(file);
    }
    if (!complete || !FileHolds(path, bench.bytes))
        state.SkipWithError("the class file could not be written whole");
    SetCounters(state, bench);
}

void BM_WriterIntoFile(benchmark::State& state) {
    const BenchClass& bench = TheBenchClass();
    const ClassSource source{bench.fields, bench.methods, bench.variables};
    DiscardStatus status;
    WriteIntoFile(state, bench, [&](DescriptorFile& file) { return WriteClassFile(source, file, status); });
    state.counters["pieces"] = static_cast<double>(bench.pieces);
}

void BM_SingleWriteIntoFile(benchmark::State& state) {
    const BenchClass& bench = TheBenchClass();
    WriteIntoFile(state, bench, [&](DescriptorFile& file) { return file.Write(bench.bytes) == bench.bytes.size(); });
}

}  // namespace

BENCHMARK(BM_WriterIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleWriteIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriterIntoFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleWriteIntoFile)->Unit(benchmark::kMillisecond);

const std::vector<Ratio>& WriterRatios() {
    static const std::vector<Ratio> ratios = {
        {"memory", "BM_WriterIntoMemory", "BM_SingleWriteIntoMemory", 3.0},
        {"file", "BM_WriterIntoFile", "BM_SingleWriteIntoFile", std::nullopt},
    };
    return ratios;
}

}  // namespace quorvex::bench
