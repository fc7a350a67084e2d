#pragma once

#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "files/utf8_path.hpp"

namespace quorvex::cli {

// CLI::ExistingFile with the name read as UTF-8; CLI11's own check passes the
// narrow name to the system, which Windows reads in the ANSI code page.
// The messages are CLI11's.
inline CLI::Validator ExistingUtf8File() {
    return CLI::Validator(
        [](std::string& name) -> std::string {
            std::error_code error;
            const auto status = std::filesystem::status(files::PathFromUtf8(name), error);
            if (error || !std::filesystem::exists(status)) return "File does not exist: " + name;
            if (std::filesystem::is_directory(status)) return "File is actually a directory: " + name;
            return {};
        },
        "FILE");
}

}  // namespace quorvex::cli
