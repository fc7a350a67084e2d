#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "checks/class_checks.hpp"
#include "checks/warning_codes.hpp"
#include "cli/class_build.hpp"
#include "cli/class_folder.hpp"
#include "cli/command_line.hpp"
#include "cli/description.hpp"
#include "cli/existing_file.hpp"
#include "cli/replace_file.hpp"
#include "cli/utf8_path.hpp"
#include "common/trace.hpp"

namespace {

using namespace quorvex;
using namespace quorvex::cli;

constexpr int kIoError = 1;
constexpr int kInputError = 2;

class StandardErrorTrace final : public TraceSink {
public:
    std::size_t Write(std::string_view text) noexcept override {
        return std::fwrite(text.data(), 1, text.size(), stderr);
    }
};

struct Options {
    std::string input;
    std::string folder;  // empty: the current folder
    bool toStdout = false;
    bool trace = false;
    bool strict = false;                // a warning refuses the class
    std::vector<std::string> silenced;  // warning codes not to show
};

void Report(const std::string& file, const Problem& problem, bool warning) {
    std::cerr << "quorvex: " << file << ": " << (warning ? "warning: " : "")
              << (problem.where.empty() ? "" : problem.where + ": ") << problem.message
              << (problem.code.empty() ? "" : " [" + problem.code + "]") << '\n';
}

// What loading found and what the checks find, but for the silenced codes.
// The checks look at the class files already in the output folder too.
std::vector<Problem> Warnings(const Options& options, const LoadedDescription& loaded) {
    const auto folder = options.toStdout ? std::vector<checks::ClassFileInFolder>()
                                         : ClassFilesIn(options.folder.empty() ? "." : options.folder);
    std::vector<Problem> warnings = loaded.warnings;
    for (Problem& found : checks::CheckClass(*loaded.description, folder, loaded.warnings))
        warnings.push_back(std::move(found));
    std::erase_if(warnings, [&](const Problem& warning) {
        return std::find(options.silenced.begin(), options.silenced.end(), warning.code) != options.silenced.end();
    });
    return warnings;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        std::cerr << "quorvex: " << path << ": cannot read: " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    return bytes.str();
}

int WriteToStdout(const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return 0;
    std::cerr << "quorvex: cannot write to standard output: " << std::strerror(errno) << '\n';
    return kIoError;
}

int WriteToFolder(const Options& options, const ClassDescription& description, const std::string& bytes) {
    const std::filesystem::path target = PathFromUtf8(options.folder) / PathFromUtf8(ClassFileName(description));
    if (const auto failure = ReplaceFile(target, bytes)) {
        std::cerr << "quorvex: " << *failure << '\n';
        return kIoError;
    }
    std::cout << Utf8FromPath(target) << '\n' << std::flush;
    return std::cout ? 0 : kIoError;
}

int Run(const Options& options) {
    const std::optional<std::string> json = ReadFile(options.input);
    if (!json) return kIoError;
    const LoadedDescription loaded = LoadDescription(*json);
    if (!loaded.description) {
        Report(options.input, loaded.error, false);
        return kInputError;
    }
    const std::vector<Problem> warnings = Warnings(options, loaded);
    for (const Problem& warning : warnings) Report(options.input, warning, true);
    if (options.strict && !warnings.empty()) {
        std::cerr << "quorvex: " << options.input << ": " << warnings.size()
                  << (warnings.size() == 1 ? " warning" : " warnings") << " with --strict: nothing written\n";
        return kInputError;
    }
    StandardErrorTrace toStderr;
    NullTrace none;
    TraceSink& trace = options.trace ? static_cast<TraceSink&>(toStderr) : none;
    const std::string bytes = GenerateClassFile(*loaded.description, trace);
    return options.toStdout ? WriteToStdout(bytes) : WriteToFolder(options, *loaded.description, bytes);
}

std::vector<std::string> WarningCodeNames() {
    std::vector<std::string> names;
    for (const checks::WarningCode& code : checks::kWarningCodes) names.emplace_back(code.code);
    return names;
}

std::string WarningCodesHelp() {
    std::string help = "Warning codes (silence one with --no-warn CODE):\n";
    for (const checks::WarningCode& code : checks::kWarningCodes) {
        std::string name(code.code);
        name.resize(std::max<std::size_t>(name.size() + 2, 18), ' ');
        help += "  " + name + std::string(code.summary) + "\n";
    }
    return help;
}

}  // namespace

int quorvex::cli::RunCommandLine(int argc, char** argv) {
    CLI::App app{"Writes a MASM class skeleton for the OBJECTS.INC object macros from a JSON class description.",
                 "quorvex"};
    // The same options everywhere: on Windows CLI11 would also read "/name"
    // as an option, and so a path that starts at the drive's root.
    app.allow_windows_style_options(false);
    Options options;
    app.add_option("description", options.input, "The class description, UTF-8 JSON")
        ->required()
        ->check(ExistingUtf8File())
        ->type_name("CLASS.json");
    CLI::Option* folder = app.add_option("-o,--output", options.folder,
                                         "Folder to write <class name>.asm into (default: the current folder)")
                              ->type_name("DIR");
    app.add_flag("--stdout", options.toStdout, "Write the class file to standard output instead")->excludes(folder);
    app.add_flag("--trace", options.trace, "Write the trace lines to standard error");
    app.add_flag("--strict", options.strict, "Treat every warning as an error: write nothing when there is one");
    app.add_option("--no-warn", options.silenced, "Do not show warnings with this code (may be repeated)")
        ->type_name("CODE")
        ->check(CLI::IsMember(WarningCodeNames()).description(""));
    app.footer(WarningCodesHelp());
    app.set_version_flag("--version", "quorvex " QUORVEX_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 exits with its own codes (100 and up); a usage error is 2.
        return app.exit(error) == 0 ? 0 : kInputError;
    }
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "quorvex: " << error.what() << '\n';
        return kIoError;
    }
}
