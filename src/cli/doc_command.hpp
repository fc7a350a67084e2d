#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quorvex::cli {

struct DocOptions {
    std::vector<std::string> inputs;
    std::string folder;
};

// "quorvex doc FILE.asm... -o DIR": adds the subcommand, which fills `options`.
CLI::App* AddDocCommand(CLI::App& app, DocOptions& options);

// Builds the reference; gives the exit status.
int RunDoc(const DocOptions& options);

}  // namespace quorvex::cli
