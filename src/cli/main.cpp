/*
 * Parses the command line into Options and hands them to Run with the console streams and a trace
 * sink on standard error. The out-of-memory report is set up between the two: it needs the parsed
 * input name, and it has to be in place before the work starts.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/out_of_memory.hpp"
#include "cli/read_file.hpp"
#include "cli/run.hpp"
#include "common/trace.hpp"

namespace {

using namespace quorvex;
using namespace quorvex::cli;

class StandardErrorTrace final : public TraceSink {
public:
    std::size_t Write(std::string_view text) noexcept override {
        // A short count tells the caller that not everything was written.
        return std::fwrite(text.data(), 1, text.size(), stderr);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes a MASM class skeleton for the OBJECTS.INC object macros from a JSON class description.",
                 "quorvex"};
    Options options;
    // CLI11 takes an empty string from a validator as acceptance, so "-" passes and any other
    // value must name an existing file.
    app.add_option("description", options.input, "The class description, UTF-8 JSON; - reads standard input")
        ->required()
        ->check(CLI::Validator(
            [](std::string& path) { return path == "-" ? std::string() : CLI::ExistingFile(path); }, "FILE or -"))
        ->type_name("CLASS.json");
    CLI::Option* folder = app.add_option("-o,--output", options.folder,
                                         "Folder to write <class name>.asm into (default: the current folder)")
                              ->type_name("DIR");
    app.add_flag("--stdout", options.toStdout, "Write the class file to standard output instead")->excludes(folder);
    app.add_flag("--trace", options.trace, "Write the trace lines to standard error");
    app.set_version_flag("--version", "quorvex " QUORVEX_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 exits with its own codes (100 and up); a usage error is 2.
        return app.exit(error) == 0 ? 0 : kInputError;
    }
    ReportOutOfMemoryAtTerminate(InputName(options.input), kIoError);
    StandardErrorTrace toStderr;
    return Run(options, {std::cout, std::cerr, toStderr});
}
