/*
 * Runs the registered benchmarks and turns their times into a pass or fail exit status. A reporter
 * wraps the normal display and stores seconds per iteration under each benchmark's name. Once all
 * runs are done, the ratio tables look up their two sides by that name, and a ratio over its limit
 * makes the program return 1. Goals are only printed and never change the result.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ratios.hpp"

namespace {

// Passes everything to the display reporter that --benchmark_format asks
// for, and keeps the real time per iteration of every run.
class CapturingReporter final : public benchmark::BenchmarkReporter {
public:
    // The library picks the display from its parsed flags, so benchmark::Initialize has to run
    // before this constructor.
    CapturingReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Failed runs are still displayed below but give no time; the iteration test also
            // keeps the division from dividing by zero.
            if (run.error_occurred || run.iterations <= 0) continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const std::string name = NameOf(run);
            // Each repetition adds one time. Of the aggregates only the median is kept, so means
            // and deviations cannot mix with measured times.
            if (run.run_type == Run::RT_Iteration)
                seconds_[name].push_back(seconds);
            else if (run.aggregate_name == "median")
                medians_[name] = seconds;
        }
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

    // False for JSON and CSV output, which main uses to move the ratios to stderr.
    bool Console() const { return dynamic_cast<benchmark::ConsoleReporter*>(display_.get()) != nullptr; }

    // The median over repetitions, or nothing if the benchmark did not run.
    // With --benchmark_report_aggregates_only only the median itself comes.
    std::optional<double> Seconds(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
        const auto found = seconds_.find(name);
        if (found == seconds_.end() || found->second.empty()) return std::nullopt;
        // Sorts a copy, as the method is const. With an even count the middle two are averaged: 1,
        // 2, 3, 4 gives 2.5.
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

private:
    // Joins only function and argument, as in "BM_CliGenerate/100000", the form the ratio tables
    // use; other parts of the run name, such as repetitions, would break the lookup.
    static std::string NameOf(const Run& run) {
        const std::string& args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }

    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, double> medians_;
};

// Gives false when a ratio is over its limit.
bool PrintRatios(const CapturingReporter& reporter, const std::vector<quorvex::bench::Ratio>& ratios, std::FILE* out) {
    bool withinLimits = true;
    for (const quorvex::bench::Ratio& ratio : ratios) {
        const std::optional<double> measured = reporter.Seconds(ratio.measured);
        const std::optional<double> baseline = reporter.Seconds(ratio.baseline);
        // A pair with a side that has no time, as when a filter left it out, is skipped and does
        // not count against the limit.
        if (!measured || !baseline || *baseline <= 0) continue;
        const double value = *measured / *baseline;
        std::fprintf(out, "%s: %.3gx", ratio.label.c_str(), value);
        if (ratio.goal) std::fprintf(out, "  goal <= %gx", *ratio.goal);
        if (ratio.limit) std::fprintf(out, "  limit %gx", *ratio.limit);
        // Only a value strictly above the limit fails: with a limit of 40, 0.8 s over 0.02 s is
        // 40x and passes, 0.9 s is 45x and does not.
        if (ratio.limit && value > *ratio.limit) {
            std::fprintf(out, "  OVER THE LIMIT");
            withinLimits = false;
        }
        std::fprintf(out, "\n");
    }
    return withinLimits;
}

void PrintGoals(const CapturingReporter& reporter, std::FILE* out) {
    for (const quorvex::bench::TimeGoal& goal : quorvex::bench::ScaleGoals()) {
        const std::optional<double> seconds = reporter.Seconds(goal.benchmark);
        if (!seconds) continue;
        std::fprintf(out, "%s: %.1f ms  goal <= %g ms\n", goal.benchmark.c_str(), *seconds * 1000,
                     goal.milliseconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over ends the program before
    // a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Machine-readable output on stdout stays clean; the ratios go beside it.
    std::cout.flush();
    std::FILE* out = reporter.Console() ? stdout : stderr;
    // Each result is stored first, so every table is printed even after one fails; calls chained
    // with && would stop at the first failure.
    const bool writerWithin = PrintRatios(reporter, quorvex::bench::WriterRatios(), out);
    const bool scaleWithin = PrintRatios(reporter, quorvex::bench::ScaleRatios(), out);
    const bool runsWithin = PrintRatios(reporter, quorvex::bench::RunRatios(), out);
    const bool commandLineWithin = PrintRatios(reporter, quorvex::bench::CommandLineRatios(), out);
    const bool inheritanceWithin = PrintRatios(reporter, quorvex::bench::InheritanceRatios(), out);
    PrintGoals(reporter, out);
    benchmark::Shutdown();
    return writerWithin && scaleWithin && runsWithin && commandLineWithin && inheritanceWithin ? 0 : 1;
}
