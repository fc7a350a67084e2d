// A build system's use: 1,000 small descriptions given to one run of the
// program, against 1,000 runs of one description each; both write into, or
// check, the same folder of class files. The same for keeping a hierarchy
// of 1,000 class files up to date.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_runs.hpp"
#include "ratios.hpp"

namespace quorvex::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDescriptions = 1'000;

// Four letters of their own, so that no two classes share a class prefix.
std::string ClassName(std::size_t number) {
    std::string name = "Aaaa";
    for (std::size_t place = 4; place-- > 0; number /= 26) name[place] = static_cast<char>(name[place] + number % 26);
    return name + "Shape";
}

std::string DescriptionJson(std::size_t number) {
    return R"({"class": ")" + ClassName(number) +
           R"(", "methods": [{"name": "Draw", "proto": ", :DWORD", "description": "Draws it"},
           {"name": "Move", "proto": ", :DWORD, :DWORD", "description": "Moves it"}],
           "variables": [{"name": "Extent", "type": "DWORD", "value": "1", "get": true, "set": true}]})";
}

// The descriptions and the folder of their class files, made once.
class Project {
public:
    Project() {
        std::string pattern = (fs::temp_directory_path() / "quorvex-runs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        out_ = (root_ / "src").string();
        for (std::size_t number = 0; number < kDescriptions; ++number) {
            inputs_.push_back((root_ / (ClassName(number) + ".json")).string());
            std::ofstream(inputs_.back(), std::ios::binary) << DescriptionJson(number);
        }
        ready_ = RunProgram(OneRun({})) == 0;
    }
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;
    ~Project() {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }

    bool Ready() const { return ready_; }
    std::string Depfile() const { return (root_ / "classes.d").string(); }
    const std::vector<std::string>& Inputs() const { return inputs_; }

    std::vector<std::string> OneRun(const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = inputs_;
        arguments.insert(arguments.end(), {"-o", out_});
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

    std::vector<std::string> RunOf(const std::string& input, const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {input, "-o", out_};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

private:
    fs::path root_;
    std::string out_;
    std::vector<std::string> inputs_;
    bool ready_ = false;
};

const Project& TheProject() {
    static const Project project;
    return project;
}

void OneRun(benchmark::State& state, const std::vector<std::string>& options) {
    const Project& project = TheProject();
    for (auto _ : state)
        if (!project.Ready() || RunProgram(project.OneRun(options)) != 0) state.SkipWithError("the run failed");
}

void SeparateRuns(benchmark::State& state, const std::vector<std::string>& options) {
    const Project& project = TheProject();
    for (auto _ : state)
        for (const std::string& input : project.Inputs())
            if (!project.Ready() || RunProgram(project.RunOf(input, options)) != 0) {
                state.SkipWithError("a run failed");
                return;
            }
}

// One description written beside the class files of a folder, which its
// checks read: beside 1,000 class files, and beside 10 of them.
class ClassFolders {
public:
    explicit ClassFolders(const Project& project) {
        if (!project.Ready()) return;
        const fs::path root = fs::path(project.Inputs().front()).parent_path();
        input_ = (root / "Zyxw.json").string();
        std::ofstream(input_, std::ios::binary)
            << R"({"class": "Zyxw", "methods": [{"name": "Draw", "proto": ", :DWORD", "description": "Draws it"}]})";
        std::vector<fs::path> classFiles;
        for (const fs::directory_entry& file : fs::directory_iterator(root / "src")) classFiles.push_back(file.path());
        for (const std::size_t count : {std::size_t{1'000}, std::size_t{10}}) {
            const fs::path folder = root / ("beside" + std::to_string(count));
            fs::create_directories(folder);
            for (std::size_t i = 0; i < count && i < classFiles.size(); ++i)
                fs::copy_file(classFiles[i], folder / classFiles[i].filename(), fs::copy_options::overwrite_existing);
            folders_.push_back(folder.string());
        }
        ready_ = true;
    }

    bool Ready() const { return ready_; }
    std::vector<std::string> RunInto(std::size_t which) const { return {input_, "-o", folders_[which]}; }

private:
    std::string input_;
    std::vector<std::string> folders_;
    bool ready_ = false;
};

void BesideClassFiles(benchmark::State& state, std::size_t which) {
    static const ClassFolders folders(TheProject());
    for (auto _ : state)
        if (!folders.Ready() || RunProgram(folders.RunInto(which)) != 0) state.SkipWithError("the run failed");
}

// A hierarchy of 1,000 classes, eight children to a class, each child
// overriding Draw, written once: `refresh --check` of its folder in one run
// against `--check` of each description in a run of its own.
class Hierarchy {
public:
    explicit Hierarchy(const Project& project) {
        if (!project.Ready()) return;
        const fs::path root = fs::path(project.Inputs().front()).parent_path() / "hierarchy";
        fs::create_directories(root);
        folder_ = (root / "src").string();
        std::vector<std::string> arguments;
        for (std::size_t number = 0; number < kDescriptions; ++number) {
            inputs_.push_back((root / (ClassName(number) + ".json")).string());
            std::ofstream(inputs_.back(), std::ios::binary) << HierarchyJson(number);
            arguments.push_back(inputs_.back());
        }
        arguments.insert(arguments.end(), {"-o", folder_});
        ready_ = RunProgram(arguments) == 0;
    }

    bool Ready() const { return ready_; }
    const std::string& Folder() const { return folder_; }
    std::vector<std::string> RefreshCheck() const { return {"refresh", "--check", folder_}; }
    const std::vector<std::string>& Inputs() const { return inputs_; }
    std::vector<std::string> CheckOf(const std::string& input) const { return {input, "-o", folder_, "--check"}; }

private:
    static std::string HierarchyJson(std::size_t number) {
        if (number == 0)
            return R"({"class": ")" + ClassName(0) +
                   R"(", "methods": [{"name": "Draw", "proto": ", :DWORD"}, {"name": "Move", "proto": ", :DWORD, :DWORD"}]})";
        return R"({"class": ")" + ClassName(number) + R"(", "parent": ")" + ClassName((number - 1) / 8) +
               R"(", "methods": [{"name": "Draw", "override": true}, {"name": "Grow", "proto": ", :DWORD"}]})";
    }

    std::string folder_;
    std::vector<std::string> inputs_;
    bool ready_ = false;
};

const Hierarchy& TheHierarchy() {
    static const Hierarchy hierarchy(TheProject());
    return hierarchy;
}

void BM_RefreshCheckOf1000(benchmark::State& state) {
    const Hierarchy& hierarchy = TheHierarchy();
    for (auto _ : state)
        if (!hierarchy.Ready() || RunProgram(hierarchy.RefreshCheck()) != 0) state.SkipWithError("the refresh failed");
}

void BM_1000ChecksOfHierarchy(benchmark::State& state) {
    const Hierarchy& hierarchy = TheHierarchy();
    for (auto _ : state)
        for (const std::string& input : hierarchy.Inputs())
            if (!hierarchy.Ready() || RunProgram(hierarchy.CheckOf(input)) != 0) {
                state.SkipWithError("a check failed");
                return;
            }
}

// The tags file of the hierarchy's 1,000 class files, written by quorvex
// and by Universal Ctags with its own assembly parser, both sorted and with
// line numbers.
void BM_TagsOf1000(benchmark::State& state) {
    const Hierarchy& hierarchy = TheHierarchy();
    const TempFolder out("quorvex-tags");
    for (auto _ : state)
        if (!hierarchy.Ready() || !out.Ok() || RunProgram({"tags", hierarchy.Folder(), "-o", out.File("tags")}) != 0)
            state.SkipWithError("the run failed");
}

void BM_CtagsOf1000(benchmark::State& state) {
    const Hierarchy& hierarchy = TheHierarchy();
    const TempFolder out("quorvex-ctags");
    const std::string ctags = QUORVEX_CTAGS;
    for (auto _ : state)
        if (ctags.empty() || !hierarchy.Ready() || !out.Ok() ||
            RunProgramAt(ctags, {"-R", "--fields=+n", "-o", out.File("tags"), hierarchy.Folder()}) != 0)
            state.SkipWithError(ctags.empty() ? "Universal Ctags not found" : "the run failed");
}

void BM_Beside1000ClassFiles(benchmark::State& state) { BesideClassFiles(state, 0); }
void BM_Beside10ClassFiles(benchmark::State& state) { BesideClassFiles(state, 1); }

void BM_OneRunOf1000(benchmark::State& state) { OneRun(state, {}); }
void BM_1000Runs(benchmark::State& state) { SeparateRuns(state, {}); }
void BM_OneCheckOf1000(benchmark::State& state) { OneRun(state, {"--check"}); }
void BM_OneRunOf1000WithDepfile(benchmark::State& state) { OneRun(state, {"--depfile", TheProject().Depfile()}); }
void BM_1000Checks(benchmark::State& state) { SeparateRuns(state, {"--check"}); }

}  // namespace

BENCHMARK(BM_OneRunOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000Runs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCheckOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneRunOf1000WithDepfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000Checks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Beside1000ClassFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Beside10ClassFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshCheckOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000ChecksOfHierarchy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtagsOf1000)->Unit(benchmark::kMillisecond);

// Both sides start real processes, so a busy machine moves the ratio more
// than it moves the in-process ones: the run fails only at twice the goal,
// where one run per description would be back.
const std::vector<Ratio>& RunRatios() {
    static const std::vector<Ratio> ratios = {
        {"1,000 descriptions in one run over 1,000 runs", "BM_OneRunOf1000", "BM_1000Runs", 0.25, 0.5},
        {"--check of 1,000 in one run over 1,000 runs", "BM_OneCheckOf1000", "BM_1000Checks", 0.25, 0.5},
        // The same kind of run on both sides, so only the noise of a process
        // start parts them; 1.31x was seen on a loaded machine.
        {"1,000 descriptions with --depfile over without", "BM_OneRunOf1000WithDepfile", "BM_OneRunOf1000", 1.1, 2.2},
        {"refresh --check of 1,000 class files in one run over 1,000 runs of --check", "BM_RefreshCheckOf1000",
         "BM_1000ChecksOfHierarchy", 0.25, 0.5},
        {"tags of 1,000 class files over Universal Ctags on the same files", "BM_TagsOf1000", "BM_CtagsOf1000", 1.0,
         2.0},
        {"one description beside 1,000 class files over beside 10", "BM_Beside1000ClassFiles",
         "BM_Beside10ClassFiles", 1.2, 5.0},
    };
    return ratios;
}

}  // namespace quorvex::bench
