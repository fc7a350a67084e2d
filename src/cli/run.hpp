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
    std::vector<std::string> classRenames;  // "OLD=NEW": with update, the class file of OLD becomes NEW's

    bool Any() const { return update || diff || check; }
};

struct Options {
    std::vector<std::string> inputs;  // the descriptions; "-" is standard input
    std::string folder;  // empty: the current folder
    bool toStdout = false;
    bool trace = false;
    bool strict = false;                // a warning refuses the class
    std::vector<std::string> silenced;  // warning codes not to show
    std::vector<std::string> includes;  // -I: where the ancestors' class files are looked for after the output folder
    ChangeOptions change;
    std::string depfile;  // empty: none
};

// One description's output, decided before anything of the run is written:
// `status` says that it fails (and why, already said), `write` writes it.
struct PlannedOutput {
    int status = 0;
    std::function<int()> write;  // empty when there is nothing to write
};

// Decides what ChangeOptions ask with the class file made from the
// description instead of writing it. The command line hands it in, so that
// a run needs nothing of the update itself.
using ChangeRunner = std::function<PlannedOutput(const std::filesystem::path& target,
                                                 const ClassDescription& description, std::string generated)>;

// Where a run writes: the class file (with --stdout) or the path written to
// `out`, messages to `err`, and the trace lines to `trace` if asked for.
struct Console {
    std::ostream& out;
    std::ostream& err;
    TraceSink& trace;
};

// The more severe of two exit statuses: an I/O error outweighs a refused
// input, which outweighs a file that would change.
int MoreSevere(int status, int other);

// Says what is wrong with the input (or, as a warning, what may be), naming
// it, the place and the code.
void Report(std::ostream& err, const std::string& input, const Problem& problem, bool warning);

// Whether --no-warn silences the warning.
bool Silenced(const Options& options, const Problem& warning);

// Says that --strict refuses what has these warnings; gives the exit status.
int RefuseUnderStrict(std::ostream& err, const std::string& name, std::size_t warnings);

// One run of the generator on parsed options; gives the most severe exit
// status that one of its descriptions met. Every output is decided before
// the first is written, so that under --strict a failure anywhere writes
// nothing at all.
int RunGenerator(const Options& options, const Console& console, const ChangeRunner& change = {});

}  // namespace quorvex::cli
