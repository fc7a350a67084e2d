#pragma once

namespace quorvex::cli {

// The whole program, with its arguments in UTF-8; returns the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace quorvex::cli
