#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvex::bench {

// The writer's time over the time of one write of the same bytes.
struct Ratio {
    std::string label;
    std::string writer;  // benchmark function names
    std::string single;
    std::optional<double> goal;  // shown beside the ratio, never enforced
};

const std::vector<Ratio>& WriterRatios();

}  // namespace quorvex::bench
