#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvex::bench {

// The time of one benchmark over the time of another in the same run.
struct Ratio {
    std::string label;
    std::string measured;  // benchmark names, with their argument: "BM_JsonToFile/10000"
    std::string baseline;
    std::optional<double> goal;   // shown beside the ratio
    std::optional<double> limit;  // a larger ratio makes the run fail
};

// A time per iteration to aim for, shown beside the time measured.
struct TimeGoal {
    std::string benchmark;
    double milliseconds;
};

const std::vector<Ratio>& WriterRatios();
const std::vector<Ratio>& ScaleRatios();
const std::vector<Ratio>& RunRatios();
const std::vector<Ratio>& CommandLineRatios();
const std::vector<Ratio>& InheritanceRatios();
const std::vector<TimeGoal>& ScaleGoals();

}  // namespace quorvex::bench
