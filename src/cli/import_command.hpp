#pragma once

#include <string>

namespace CLI {
class App;
}

namespace quorvex::cli {

struct ImportOptions {
    std::string input;
    std::string output;  // empty: standard output
};

// "quorvex import FILE.asm [-o OUT.json]": adds the subcommand, which fills `options`.
CLI::App* AddImportCommand(CLI::App& app, ImportOptions& options);

// Reads the class file back into a description; gives the exit status.
int RunImport(const ImportOptions& options);

}  // namespace quorvex::cli
