/*
 * Times the building of child classes whose ancestors are read from class files in a folder, and
 * sets the ratios those times are held to. Fixture folders are filled on first use, outside the
 * timed loops, with parents written before their children because a child's ancestors are looked
 * up in the same folder. Each timed pass parses a JSON description, resolves its ancestors, runs
 * the checks and generates the class file in memory. Pairs of benchmarks differ only in what the
 * folder or the child holds, so a ratio shows the cost of that difference.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "checks/class_checks.hpp"
#include "description/description.hpp"
#include "generate/generate_class.hpp"
#include "inheritance/overrides.hpp"
#include "inheritance/parent_members.hpp"
#include "inheritance/symbol_clashes.hpp"
#include "ratios.hpp"

namespace quorvex::bench {
namespace {

namespace fs = std::filesystem;

// Names run from stem0 to stem999. Text is pasted in unescaped, so names must not contain quotes
// or backslashes.
std::string ClassJson(const std::string& name, const std::string& parent, const std::string& stem) {
    std::string json = R"({"class": ")" + name + R"(", "parent": ")" + parent + R"(", "methods": [)";
    for (int i = 0; i < 1000; ++i)
        json += std::string(i ? "," : "") + R"({"name": ")" + stem + std::to_string(i) +
                R"(", "proto": ", :DWORD", "description": "Does it"})";
    return json + "]}";
}

// A folder with the class file of a parent of 1,000 methods, and one without.
struct Folders {
    // Fixed names, so a later run writes over the same folders. Both paths are set before the
    // constructor body uses them.
    fs::path withParent = fs::temp_directory_path() / "quorvex-bench-parent";
    fs::path empty = fs::temp_directory_path() / "quorvex-bench-no-parent";
    Folders() {
        fs::create_directories(withParent);
        fs::create_directories(empty);
        NullTrace none;
        const ClassDescription parent = *LoadDescription(ClassJson("Shape", "", "Parent")).description;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a benchmark reads it. Its name matches the parent that BuildChild's description asks
        // for.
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
    // Put together before the loop, so that parsing the text is timed but making it is not.
    const std::string json = ClassJson("BenchChild", "Shape", "Child");
    NullTrace none;
    for (auto _ : state) {
        // Loaded anew on each pass, so that a pass starts from the description as parsed, whatever
        // the steps after it did to the last one.
        ClassDescription description = *LoadDescription(json).description;
        const fs::path folders[] = {folder};
        const inheritance::Inherited inherited = inheritance::InheritFrom(description, folders);
        const auto warnings = checks::CheckClass(description, {}, {});
        const auto parentWarnings = inheritance::CheckParentMembers(description, inherited.ancestors);
        const auto clashes = inheritance::CheckSymbolClashes(description, inherited.ancestors, {});
        // Nothing else uses these results; DoNotOptimize keeps the compiler from dropping the work
        // that made them.
        benchmark::DoNotOptimize(warnings.data());
        benchmark::DoNotOptimize(parentWarnings.data());
        benchmark::DoNotOptimize(clashes.data());
        benchmark::DoNotOptimize(GenerateClassFile(description, none).size());
    }
}

// The folder is an argument, so the fixture is built before BuildChild is entered and its cost
// stays out of the time.
void BM_BuildChildBesideParent(benchmark::State& state) { BuildChild(state, TheFolders().withParent); }
void BM_BuildChildParentNotFound(benchmark::State& state) { BuildChild(state, TheFolders().empty); }

BENCHMARK(BM_BuildChildBesideParent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildChildParentNotFound)->Unit(benchmark::kMillisecond);

constexpr int kManyMethods = 20'000;

std::string ManyJson(const std::string& name, const std::string& parent, const std::string& methods) {
    return R"({"class": ")" + name + R"(", "parent": ")" + parent + R"(", "methods": [)" + methods + "]}";
}

// The text in more follows the name inside each object, so it must be empty or begin with a comma:
// stem M with an override entry gives {"name": "M0", "override": true} first.
std::string ManyMethods(const std::string& stem, const std::string& more) {
    std::string methods;
    for (int i = 0; i < kManyMethods; ++i)
        methods += std::string(i ? "," : "") + R"({"name": ")" + stem + std::to_string(i) + R"(")" + more + "}";
    return methods;
}

// A class with a parent needs the parent's file in the folder already, since InheritFrom looks
// there before the class file is generated.
void WriteClass(const fs::path& folder, const std::string& json) {
    NullTrace none;
    ClassDescription description = *LoadDescription(json).description;
    const fs::path folders[] = {folder};
    inheritance::InheritFrom(description, folders);
    std::ofstream(folder / (description.className + ".asm"), std::ios::binary) << GenerateClassFile(description, none);
}

// A parent of 20,000 methods under a child Kid that overrides them all, and
// under a child Kid of as many methods of its own.
struct ManyFolders {
    fs::path overrides = fs::temp_directory_path() / "quorvex-bench-overrides";
    fs::path own = fs::temp_directory_path() / "quorvex-bench-own-methods";
    // The stem M repeats the parent's names, so each method overrides one of them; the stem Own
    // below meets none.
    std::string overridingKid = ManyJson("Kid", "Shape", ManyMethods("M", R"(, "override": true)"));
    std::string ownKid = ManyJson("Kid", "Shape", ManyMethods("Own", R"(, "proto": ", :DWORD")"));
    ManyFolders() {
        const std::string parent = ManyJson("Shape", "", ManyMethods("M", R"(, "proto": ", :DWORD")"));
        // Both children are called Kid and would share one Kid.asm, hence a folder for each. Shape
        // is the same in both, so the two differ only in Kid.
        for (const auto& [folder, kid] : {std::pair{overrides, overridingKid}, std::pair{own, ownKid}}) {
            fs::create_directories(folder);
            WriteClass(folder, parent);
            WriteClass(folder, kid);
        }
    }
};

const ManyFolders& TheManyFolders() {
    static const ManyFolders folders;
    return folders;
}

// The same steps as BuildChild, but the caller supplies the description, and a refusal to inherit
// is reported as an error so that it can't pass for a fast build.
void BuildIn(benchmark::State& state, const std::string& json, const fs::path& folder) {
    NullTrace none;
    for (auto _ : state) {
        ClassDescription description = *LoadDescription(json).description;
        const fs::path folders[] = {folder};
        const inheritance::Inherited inherited = inheritance::InheritFrom(description, folders);
        if (inherited.refused) state.SkipWithError(inherited.refused->message.c_str());
        benchmark::DoNotOptimize(checks::CheckClass(description, {}, {}).data());
        benchmark::DoNotOptimize(inheritance::CheckParentMembers(description, inherited.ancestors).data());
        benchmark::DoNotOptimize(inheritance::CheckSymbolClashes(description, inherited.ancestors, {}).data());
        benchmark::DoNotOptimize(GenerateClassFile(description, none).size());
    }
}

// One method of its own and the same text for both folders, so the two benchmarks that use it
// differ only in the Kid above it.
const std::string kGrandchild = R"({"class": "Gran", "parent": "Kid", "methods": [{"name": "Run"}]})";

void BM_Build20000Overrides(benchmark::State& state) {
    BuildIn(state, TheManyFolders().overridingKid, TheManyFolders().overrides);
}
void BM_Build20000OwnMethods(benchmark::State& state) { BuildIn(state, TheManyFolders().ownKid, TheManyFolders().own); }
void BM_BuildUnder20000Overrides(benchmark::State& state) { BuildIn(state, kGrandchild, TheManyFolders().overrides); }
void BM_BuildUnder20000OwnMethods(benchmark::State& state) { BuildIn(state, kGrandchild, TheManyFolders().own); }

// The ratios below find these benchmarks by name, so renaming one means changing its string there
// too. No argument is registered, so the names carry no suffix.
BENCHMARK(BM_Build20000Overrides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build20000OwnMethods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildUnder20000Overrides)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildUnder20000OwnMethods)->Unit(benchmark::kMillisecond);

}  // namespace

// A short run times each side once, so a busy machine can move the ratio
// well past its goal (2.86x was seen under two test runs at once); the run
// fails only where reading the parent would cost far more than the child.
const std::vector<Ratio>& InheritanceRatios() {
    // The last two numbers are goal and limit: for the first entry, 10 ms without the parent and
    // 30 ms beside it give 3.0, over the goal of 1.5 but under the limit of 4.5, so the run still
    // passes.
    static const std::vector<Ratio> ratios = {
        {"BUILD of a 1,000-method child beside its 1,000-method parent over none found", "BM_BuildChildBesideParent",
         "BM_BuildChildParentNotFound", 1.5, 4.5},
        // Both beside the parent of 20,000 methods.
        {"BUILD of a child of 20,000 overrides over one of 20,000 methods of its own", "BM_Build20000Overrides",
         "BM_Build20000OwnMethods", 3, 6},
        {"BUILD of a grandchild under the child of 20,000 overrides over under the child of 20,000 methods",
         "BM_BuildUnder20000Overrides", "BM_BuildUnder20000OwnMethods", 3, 6},
    };
    return ratios;
}

}  // namespace quorvex::bench
