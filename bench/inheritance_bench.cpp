#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "checks/class_checks.hpp"
#include "class_build/class_build.hpp"
#include "description/description.hpp"
#include "inheritance/overrides.hpp"
#include "inheritance/parent_members.hpp"
#include "ratios.hpp"

namespace quorvex::bench {
namespace {

namespace fs = std::filesystem;

std::string ClassJson(const std::string& name, const std::string& parent, const std::string& stem) {
    std::string json = R"({"class": ")" + name + R"(", "parent": ")" + parent + R"(", "methods": [)";
    for (int i = 0; i < 1000; ++i)
        json += std::string(i ? "," : "") + R"({"name": ")" + stem + std::to_string(i) +
                R"(", "proto": ", :DWORD", "description": "Does it"})";
    return json + "]}";
}

// A folder with the class file of a parent of 1,000 methods, and one without.
struct Folders {
    fs::path withParent = fs::temp_directory_path() / "quorvex-bench-parent";
    fs::path empty = fs::temp_directory_path() / "quorvex-bench-no-parent";
    Folders() {
        fs::create_directories(withParent);
        fs::create_directories(empty);
        NullTrace none;
        const ClassDescription parent = *LoadDescription(ClassJson("Shape", "", "Parent")).description;
        std::ofstream(withParent / "Shape.asm", std::ios::binary) << GenerateClassFile(parent, none);
    }
};

const Folders& TheFolders() {
    static const Folders folders;
    return folders;
}

// BUILD of a child of 1,000 methods: load, the ancestors read, the checks
// with the parent's members, and the class file.
void BuildChild(benchmark::State& state, const fs::path& folder) {
    const std::string json = ClassJson("BenchChild", "Shape", "Child");
    NullTrace none;
    for (auto _ : state) {
        ClassDescription description = *LoadDescription(json).description;
        const fs::path folders[] = {folder};
        const inheritance::Inherited inherited = inheritance::InheritFrom(description, folders);
        const auto warnings = checks::CheckClass(description, {}, {});
        const auto parentWarnings = inheritance::CheckParentMembers(description, inherited.ancestors);
        benchmark::DoNotOptimize(warnings.data());
        benchmark::DoNotOptimize(parentWarnings.data());
        benchmark::DoNotOptimize(GenerateClassFile(description, none).size());
    }
}

void BM_BuildChildBesideParent(benchmark::State& state) { BuildChild(state, TheFolders().withParent); }
void BM_BuildChildParentNotFound(benchmark::State& state) { BuildChild(state, TheFolders().empty); }

BENCHMARK(BM_BuildChildBesideParent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildChildParentNotFound)->Unit(benchmark::kMillisecond);

}  // namespace

// A short run times each side once, so a busy machine can move the ratio
// well past its goal (2.86x was seen under two test runs at once); the run
// fails only where reading the parent would cost far more than the child.
const std::vector<Ratio>& InheritanceRatios() {
    static const std::vector<Ratio> ratios = {
        {"BUILD of a 1,000-method child beside its 1,000-method parent over none found", "BM_BuildChildBesideParent",
         "BM_BuildChildParentNotFound", 1.5, 4.5},
    };
    return ratios;
}

}  // namespace quorvex::bench
