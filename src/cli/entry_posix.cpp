#include <csignal>

#include "cli/command_line.hpp"

int main(int argc, char** argv) {
    // Past the file-size limit a write then fails with EFBIG, which the run
    // reports like any other failed write, instead of the process being ended.
    std::signal(SIGXFSZ, SIG_IGN);
    return quorvex::cli::RunCommandLine(argc, argv);
}
