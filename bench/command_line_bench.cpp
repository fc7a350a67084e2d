// What a user of the command line waits for: whole runs of the program on
// classes of 10,000 and 100,000 plain methods, each with a tenth as many
// variables with get and set (a class file of about 1.17 KB a method).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "program_runs.hpp"
#include "ratios.hpp"

namespace quorvex::bench {
namespace {

namespace fs = std::filesystem;

std::string LargeClassJson(std::size_t methods) {
    std::string json = R"({"class": "Shape", "methods": [)";
    for (std::size_t i = 0; i < methods; ++i)
        json += (i ? "," : "") + std::string(R"({"name": "Method)") + std::to_string(i) + R"(", "proto": ", :DWORD", )" +
                R"("description": "Method number )" + std::to_string(i) + R"("})";
    json += R"(], "variables": [)";
    for (std::size_t i = 0; i < methods / 10; ++i)
        json += (i ? "," : "") + std::string(R"({"name": "Field)") + std::to_string(i) +
                R"(", "type": "DWORD", "value": "0", "get": true, "set": true})";
    return json + "]}";
}

// For each size, its description and, in a folder of its own, the class
// file the program writes from it.
class LargeClasses {
public:
    LargeClasses() : root_("quorvex-command-line") {
        if (!root_.Ok()) return;
        ready_ = true;
        for (const std::size_t methods : {std::size_t{10'000}, std::size_t{100'000}}) {
            const std::string folder = Folder(methods);
            fs::create_directories(folder);
            std::ofstream(Json(methods), std::ios::binary) << LargeClassJson(methods);
            ready_ &= RunProgram({Json(methods), "-o", folder}) == 0;
        }
    }

    bool Ready() const { return ready_; }
    std::string Json(std::size_t methods) const { return root_.File("shape" + std::to_string(methods) + ".json"); }
    std::string Folder(std::size_t methods) const { return root_.File("out" + std::to_string(methods)); }
    std::string ClassFile(std::size_t methods) const { return Folder(methods) + "/Shape.asm"; }
    std::string Scratch(const std::string& name) const { return root_.File(name); }

private:
    TempFolder root_;
    bool ready_ = false;
};

const LargeClasses& TheLargeClasses() {
    static const LargeClasses classes;
    return classes;
}

std::size_t Methods(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

void Runs(benchmark::State& state, const std::vector<std::string>& arguments) {
    const bool ready = TheLargeClasses().Ready();
    for (auto _ : state)
        if (!ready || RunProgram(arguments) != 0) {
            state.SkipWithError("the run failed");
            break;
        }
}

void BM_CliGenerate(benchmark::State& state) {
    const LargeClasses& classes = TheLargeClasses();
    Runs(state, {classes.Json(Methods(state)), "-o", classes.Folder(Methods(state))});
}

void BM_CliImport(benchmark::State& state) {
    const LargeClasses& classes = TheLargeClasses();
    Runs(state, {"import", classes.ClassFile(Methods(state)), "-o", classes.Scratch("imported.json")});
}

// The class file is what the description generates: the update finds
// nothing to change.
void BM_CliUpdateUnchanged(benchmark::State& state) {
    const LargeClasses& classes = TheLargeClasses();
    Runs(state, {classes.Json(Methods(state)), "-o", classes.Folder(Methods(state)), "--update"});
}

void BM_CliDoc(benchmark::State& state) {
    const LargeClasses& classes = TheLargeClasses();
    Runs(state, {"doc", classes.ClassFile(Methods(state)), "-o", classes.Scratch("pages")});
}

// The least that writing the class file costs: its bytes, already made,
// put in a new file with one write(2) and synced, as generate syncs the
// file it writes before it takes the old one's place. Writing over the
// same pages in place left them in memory and measured no file at all.
void BM_OneWriteOfTheClassFile(benchmark::State& state) {
    const LargeClasses& classes = TheLargeClasses();
    std::ifstream in(classes.ClassFile(Methods(state)), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = classes.Scratch("written.asm");
    bool whole = classes.Ready() && !bytes.empty();
    for (auto _ : state) {
        if (!whole) break;
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const auto size = static_cast<ssize_t>(bytes.size());
        whole = descriptor >= 0 && ::write(descriptor, bytes.data(), bytes.size()) == size;
        if (descriptor >= 0) whole &= ::fsync(descriptor) == 0 && ::close(descriptor) == 0;
    }
    if (!whole) state.SkipWithError("the class file could not be written");
}

}  // namespace

BENCHMARK(BM_CliGenerate)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliImport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliUpdateUnchanged)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliDoc)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneWriteOfTheClassFile)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Whole processes move with a busy machine more than in-process work does:
// each run fails only well above its goal.
const std::vector<Ratio>& CommandLineRatios() {
    static const std::vector<Ratio> ratios = {
        {"command line: generate over one write(2) of its bytes, 100k methods", "BM_CliGenerate/100000",
         "BM_OneWriteOfTheClassFile/100000", 10.0, 40.0},
        {"command line: generate, 100k over 10k methods", "BM_CliGenerate/100000", "BM_CliGenerate/10000", 10.0,
         40.0},
        {"command line: doc, 100k over 10k methods", "BM_CliDoc/100000", "BM_CliDoc/10000", 10.0, 40.0},
        {"command line: import over generate, 100k methods (a class file over 64 MiB)", "BM_CliImport/100000",
         "BM_CliGenerate/100000", 2.0, 10.0},
        {"command line: --update of an unchanged file over its import, 100k methods", "BM_CliUpdateUnchanged/100000",
         "BM_CliImport/100000", 2.0, 10.0},
        {"command line: --update, 100k over 10k methods", "BM_CliUpdateUnchanged/100000",
         "BM_CliUpdateUnchanged/10000", 12.0, 40.0},
    };
    return ratios;
}

}  // namespace quorvex::bench
