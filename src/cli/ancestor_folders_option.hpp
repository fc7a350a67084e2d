#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "files/utf8_path.hpp"

namespace quorvex::cli {

// -I DIR, for the commands that read class files and look for their
// ancestors' after each file's own folder.
inline void AddAncestorFoldersOption(CLI::App& command, std::vector<std::string>& folders) {
    command
        .add_option("-I", folders,
                    "A folder to look for the ancestors' class files in, after each file's own folder (may be "
                    "repeated)")
        ->type_name("DIR");
}

inline std::vector<std::filesystem::path> AncestorFolders(const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> paths;
    for (const std::string& folder : folders) paths.push_back(files::PathFromUtf8(folder));
    return paths;
}

}  // namespace quorvex::cli
