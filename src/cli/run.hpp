#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/trace.hpp"

namespace quorvex::cli {

inline constexpr int kIoError = 1;
inline constexpr int kInputError = 2;

struct Options {
    std::string input;
    std::string folder;  // empty: the current folder
    bool toStdout = false;
    bool trace = false;
    bool strict = false;                // a warning refuses the class
    std::vector<std::string> silenced;  // warning codes not to show
};

// Where a run writes: the class file (with --stdout) or the path written to
// `out`, messages to `err`, and the trace lines to `trace` if asked for.
struct Console {
    std::ostream& out;
    std::ostream& err;
    TraceSink& trace;
};

// One run of the generator on parsed options; gives the exit status.
int Run(const Options& options, const Console& console);

}  // namespace quorvex::cli
