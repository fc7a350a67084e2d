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
    CapturingReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration)
                seconds_[run.run_name.function_name].push_back(seconds);
            else if (run.aggregate_name == "median")
                medians_[run.run_name.function_name] = seconds;
        }
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

    bool Console() const { return dynamic_cast<benchmark::ConsoleReporter*>(display_.get()) != nullptr; }

    // The median over repetitions, or nothing if the benchmark did not run.
    // With --benchmark_report_aggregates_only only the median itself comes.
    std::optional<double> Seconds(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
        const auto found = seconds_.find(name);
        if (found == seconds_.end() || found->second.empty()) return std::nullopt;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, double> medians_;
};

void PrintRatios(const CapturingReporter& reporter, std::FILE* out) {
    for (const quorvex::bench::Ratio& ratio : quorvex::bench::WriterRatios()) {
        const std::optional<double> writer = reporter.Seconds(ratio.writer);
        const std::optional<double> single = reporter.Seconds(ratio.single);
        if (!writer || !single || *single <= 0) continue;
        std::fprintf(out, "writer/single write (%s): %.1fx", ratio.label.c_str(), *writer / *single);
        if (ratio.goal) std::fprintf(out, "  goal <= %gx", *ratio.goal);
        std::fprintf(out, "\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Machine-readable output on stdout stays clean; the ratios go beside it.
    std::cout.flush();
    PrintRatios(reporter, reporter.Console() ? stdout : stderr);
    benchmark::Shutdown();
    return 0;
}
