#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/trace.hpp"
#include "model/class_description.hpp"

namespace quorvex::cli {

inline constexpr int kIoError = 1;
inline constexpr int kInputError = 2;

inline constexpr int kWouldChange = 3;

// --update, --diff and --check.
struct ChangeOptions {
    bool update = false;  // carry the hand edits of the file on disk over
    bool diff = false;    // print what would change, write nothing
    bool check = false;   // exit kWouldChange when something would change, write nothing
    std::vector<std::string> renames;  // "OLD=NEW": with update, OLD's code in the file is NEW's

    bool Any() const { return update || diff || check; }
};

struct Options {
    std::vector<std::string> inputs;  // the descriptions; "-" is standard input
    std::string folder;  // empty: the current folder
    bool toStdout = false;
    bool trace = false;
    bool strict = false;                // a warning refuses the class
    std::vector<std::string> silenced;  // warning codes not to show
    ChangeOptions change;
    std::string depfile;  // empty: none
};

// Does what ChangeOptions ask with the class file made from the description
// instead of writing it, and gives the exit status. The command line hands
// it in, so that a run needs nothing of the update itself.
using ChangeRunner = std::function<int(const std::filesystem::path& target, const ClassDescription& description,
                                       const std::string& generated)>;

// Where a run writes: the class file (with --stdout) or the path written to
// `out`, messages to `err`, and the trace lines to `trace` if asked for.
struct Console {
    std::ostream& out;
    std::ostream& err;
    TraceSink& trace;
};

// Says what is wrong with the input (or, as a warning, what may be), naming
// it, the place and the code.
void Report(std::ostream& err, const std::string& input, const Problem& problem, bool warning);

// Whether --no-warn silences the warning.
bool Silenced(const Options& options, const Problem& warning);

// Says that --strict refuses what has these warnings; gives the exit status.
int RefuseUnderStrict(std::ostream& err, const std::string& name, std::size_t warnings);

// One run of the generator on parsed options; gives the most severe exit
// status that one of its descriptions met.
int Run(const Options& options, const Console& console, const ChangeRunner& change = {});

}  // namespace quorvex::cli
