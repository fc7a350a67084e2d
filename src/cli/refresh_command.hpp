#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quorvex::cli {

struct RefreshOptions {
    std::vector<std::string> paths;     // class files, and folders of them
    std::vector<std::string> includes;  // -I: where ancestors are looked for after each file's own folder
    bool check = false;
    bool diff = false;
};

// "quorvex refresh [--check] [--diff] [-I DIR]... PATH...": adds the
// subcommand, which fills `options`.
CLI::App* AddRefreshCommand(CLI::App& app, RefreshOptions& options);

// Brings each class file up to date with its ancestors' class files,
// parents first; gives the exit status.
int RunRefresh(const RefreshOptions& options);

}  // namespace quorvex::cli
