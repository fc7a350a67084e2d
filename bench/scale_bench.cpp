/*
 * Times the stages that turn a JSON description into a class file, and the reading back of such a
 * file for import and for documentation pages. The sized benchmarks draw on one cached JSON text
 * per size, while the two accessor benchmarks share a description built directly in code.
 * BM_JsonToFile runs load, check and generate in a row into a temporary file, and three others
 * time those stages alone. The tables at the end refer to benchmarks by their registered names, so
 * a renamed function or a changed argument must be followed there.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "bench_class.hpp"
#include "checks/class_checks.hpp"
#include "commands/import_class.hpp"
#include "common/trace.hpp"
#include "description/description.hpp"
#include "doc_pages/class_doc_reader.hpp"
#include "doc_pages/reference_pages.hpp"
#include "files/chunked_output.hpp"
#include "generate/generate_class.hpp"
#include "ratios.hpp"

namespace quorvex::bench {
namespace {

// Entries of these tables are picked by number modulo table size and pasted into JSON without
// escaping, so none may hold a quote or a backslash.
constexpr std::array<std::string_view, 4> kProtoLists = {"", ", :DWORD", ", :WORD, :BYTE",
                                                         ", :DWORD, :WORD, :BYTE, :DWORD, :WORD, :BYTE, :DWORD"};
constexpr std::array<std::string_view, 3> kTypes = {"DWORD", "WORD", "BYTE"};
constexpr std::array<std::string_view, 4> kValues = {"0", "?", "0FFh", "12"};

// Zero padding makes text order equal number order up to 999,999: "Field" and 42 give
// "Field000042". The buffer has room for eleven digits and the terminating zero, and snprintf
// would cut a longer number.
std::string Numbered(std::string_view stem, std::size_t number) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%06zu", number);
    return std::string(stem) + digits;
}

// A description of `count` variables, seven in ten of them with accessors,
// and as many plain methods as make `count` methods in all: the shape of
// the writer's benchmark class, at any size.
std::string DescriptionJson(std::size_t count) {
    std::string json = R"({"class": "BenchmarkShape", "parent": "Shape", "methods": [)";
    // Each ten variables bring seven accessors, so `count` should be a multiple of ten. For 10,000
    // this leaves 3,000 plain methods, which with 7,000 accessors make 10,000.
    const std::size_t plain = count - count / 10 * 7;
    for (const std::size_t number : ShuffledOrder(plain, 2)) {
        // Only the first object follows the opening bracket directly. The later ones follow a
        // closing brace and need a comma. The variables below use the same test.
        json += (json.back() == '[' ? "" : ",");
        // Odd numbers give names such as "Method000001" and even ones "method000002", so the list
        // mixes both cases.
        json += R"({"name": ")" + Numbered(number % 2 ? "Method" : "method", number) + R"(", "proto": ")" +
                std::string(kProtoLists[number % kProtoLists.size()]) + R"(", "description": "Moves it"})";
    }
    json += R"(], "variables": [)";
    for (const std::size_t number : ShuffledOrder(count, 1)) {
        // The last digit decides the accessors: 0 to 3 have a getter, and 0, 1 and 4 a setter.
        // That is four getters and three setters, spread over five of ten variables.
        const std::size_t pattern = number % 10;
        json += (json.back() == '[' ? "" : ",");
        json += R"({"name": ")" + Numbered("Field", number) + R"(", "type": ")" +
                std::string(kTypes[number % kTypes.size()]) + R"(", "value": ")" +
                std::string(kValues[number % kValues.size()]) + R"(", "get": )" + (pattern < 4 ? "true" : "false") +
                R"(, "set": )" + (pattern < 2 || pattern == 4 ? "true" : "false") + "}";
    }
    return json + "]}";
}

// Both texts are made on the first call, whichever size is asked for, and live until the program
// ends, so callers may keep the reference. Any count other than 10,000 gets the large text, so a
// new size needs its own entry here.
const std::string& Description(std::size_t count) {
    static const std::string small = DescriptionJson(10'000);
    static const std::string large = DescriptionJson(100'000);
    return count == 10'000 ? small : large;
}

// What a CLI run does between reading the description and renaming the
// finished file, without the fsync: load, check, and generate the file in
// chunks, each written as it fills.
void BM_JsonToFile(benchmark::State& state) {
    const std::string& json = Description(static_cast<std::size_t>(state.range(0)));
    // mkstemp writes the final name over the X's, so this must be a writable array. The same array
    // later names the file to unlink.
    char path[] = "/tmp/quorvex-scale-XXXXXX";
    const int descriptor = ::mkstemp(path);
    bool complete = descriptor >= 0;
    NullTrace trace;
    for (auto _ : state) {
        // A failed round is noticed here at the start of the next one. A failure in the last round
        // is still caught by the test after the loop.
        if (!complete) break;
        const LoadedDescription loaded = LoadDescription(json);
        if (!loaded.description) {
            complete = false;
            break;
        }
        const auto warnings = checks::CheckClass(*loaded.description, {}, loaded.warnings);
        benchmark::DoNotOptimize(warnings.data());
        // Every round writes from the start again, over the bytes of the round before. The
        // description does not change, so no truncation is needed between rounds.
        off_t offset = 0;
        const files::PieceWriter write = [&](std::string_view chunk) {
            // pwrite takes its position from `offset` and leaves the descriptor's own position
            // alone, so nothing has to be rewound. An error (-1) and a short write both differ
            // from the chunk's size and count as failure.
            const bool whole = ::pwrite(descriptor, chunk.data(), chunk.size(), offset) ==
                               static_cast<ssize_t>(chunk.size());
            offset += static_cast<off_t>(chunk.size());
            return whole;
        };
        files::ChunkedOutput output(write);
        complete &= GenerateClassFile(*loaded.description, trace, output);
        // With &= instead of &&, Finish runs even when generating has failed, and either result
        // can clear `complete`.
        complete &= output.Finish();
    }
    if (descriptor >= 0) {
        ::close(descriptor);
        ::unlink(path);
    }
    // Reported after the cleanup, so that a failed run also closes and removes its file. A
    // benchmark that leaves its loop early has to report an error to the library.
    if (!complete) state.SkipWithError("the description could not be turned into a file");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}

// The parts of BM_JsonToFile, to tell where its time goes.
void BM_LoadDescription(benchmark::State& state) {
    const std::string& json = Description(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The loaded description is a local of the loop body, so the time to free it is counted in
        // each round as well.
        const LoadedDescription loaded = LoadDescription(json);
        benchmark::DoNotOptimize(loaded.description.has_value());
    }
}

void BM_GenerateClassFile(benchmark::State& state) {
    // Loading happens before the loop and stays out of the measured time. BM_CheckClass and
    // BM_DocumentClassFile prepare their input the same way.
    const LoadedDescription loaded = LoadDescription(Description(static_cast<std::size_t>(state.range(0))));
    if (!loaded.description) {
        state.SkipWithError("the description did not load");
        return;
    }
    NullTrace trace;
    for (auto _ : state) {
        // This overload returns the whole file as one string, whereas BM_JsonToFile hands it on in
        // chunks.
        const std::string bytes = GenerateClassFile(*loaded.description, trace);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_CheckClass(benchmark::State& state) {
    const LoadedDescription loaded = LoadDescription(Description(static_cast<std::size_t>(state.range(0))));
    if (!loaded.description) {
        state.SkipWithError("the description did not load");
        return;
    }
    for (auto _ : state) {
        // The load's own warnings go in unchanged each round, so the rounds repeat the same work.
        const auto warnings = checks::CheckClass(*loaded.description, {}, loaded.warnings);
        benchmark::DoNotOptimize(warnings.data());
    }
}

// What "quorvex doc" does with one class file in memory: read its blocks and
// declarations, and form the pages.
void BM_DocumentClassFile(benchmark::State& state) {
    const LoadedDescription loaded = LoadDescription(Description(static_cast<std::size_t>(state.range(0))));
    if (!loaded.description) {
        state.SkipWithError("the description did not load");
        return;
    }
    NullTrace trace;
    const std::string file = GenerateClassFile(*loaded.description, trace);
    for (auto _ : state) {
        // Not const, because the document is moved out of it below instead of being copied within
        // the timed loop.
        doc_pages::ReadDoc read = doc_pages::ReadClassDoc(file);
        if (!read.doc) {
            state.SkipWithError("the class file did not read");
            // SkipWithError does not leave the loop by itself. Without the break the empty result
            // would be dereferenced next.
            break;
        }
        const doc_pages::DocumentedClass documented[] = {{"BenchmarkShape.asm", std::move(*read.doc)}};
        const std::vector<doc_pages::Page> pages = doc_pages::ReferencePages(documented);
        benchmark::DoNotOptimize(pages.data());
    }
    // Throughput counts the bytes of the class file read, not those of the JSON it came from.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// 100k plain methods and 10k variables, each with a get and a set method.
const ClassDescription& ManyAccessors() {
    // Built once, on the first call, and then shared by both accessor benchmarks. With two
    // accessors for each of the 10,000 variables, the class comes to 120,000 methods.
    static const ClassDescription description = [] {
        ClassDescription made{"BenchmarkShape", "Shape", {}, {}};
        for (std::size_t number = 0; number < 100'000; ++number)
            made.methods.push_back({Numbered("Method", number), std::string(kProtoLists[number % kProtoLists.size()]),
                                    "Moves it"});
        // Going straight to the structure skips the JSON loader. The cast runs through type codes
        // 0, 1 and 2 in turn, so it depends on those values being valid in TypeCode.
        for (std::size_t number = 0; number < 10'000; ++number)
            made.variables.push_back({Numbered("Field", number), static_cast<TypeCode>(number % 3),
                                      std::string(kValues[number % kValues.size()]), true, true});
        return made;
    }();
    return description;
}

void BM_GenerateManyAccessors(benchmark::State& state) {
    NullTrace trace;
    for (auto _ : state) {
        const std::string bytes = GenerateClassFile(ManyAccessors(), trace);
        benchmark::DoNotOptimize(bytes.data());
    }
}

// What "quorvex import" does with the class file in memory.
void BM_ImportManyAccessors(benchmark::State& state) {
    NullTrace trace;
    // Generated once before the loop, so that the ratio below sets import alone against
    // generating.
    const std::string file = GenerateClassFile(ManyAccessors(), trace);
    for (auto _ : state) {
        const commands::ImportedClass imported = commands::ImportClassFile(file);
        if (!imported.json) {
            state.SkipWithError("the class file did not import");
            break;
        }
        benchmark::DoNotOptimize(imported.json->data());
    }
}

}  // namespace

BENCHMARK(BM_GenerateManyAccessors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportManyAccessors)->Unit(benchmark::kMillisecond);
// Arg becomes part of the reported name, as in "BM_JsonToFile/10000", which is how ScaleGoals
// refers to a size.
BENCHMARK(BM_DocumentClassFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonToFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDescription)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateClassFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckClass)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Scaling is measured through the command line's own runs (see
// command_line_bench.cpp); here, import against generating in memory.
const std::vector<Ratio>& ScaleRatios() {
    // The names are those of benchmarks registered without an argument, so they carry no size
    // suffix. The measured one comes first and the one it is compared with second, as in the
    // label.
    static const std::vector<Ratio> ratios = {
        {"import over generating, 100k methods and 10k variables with accessors", "BM_ImportManyAccessors",
         "BM_GenerateManyAccessors", 2.0, 20.0},
    };
    return ratios;
}

const std::vector<TimeGoal>& ScaleGoals() {
    // Ten times the variables get ten times the goal, 50 against 500, so BM_JsonToFile is held to
    // linear growth.
    static const std::vector<TimeGoal> goals = {
        {"BM_JsonToFile/10000", 50},
        {"BM_JsonToFile/100000", 500},
        {"BM_CheckClass/10000", 5},
    };
    return goals;
}

}  // namespace quorvex::bench
