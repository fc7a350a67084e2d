#include "cli/command_line.hpp"

int main(int argc, char** argv) {
    return quorvex::cli::RunCommandLine(argc, argv);
}
