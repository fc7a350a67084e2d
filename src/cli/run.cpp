#include "cli/run.hpp"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/class_build.hpp"
#include "cli/description.hpp"
#include "cli/replace_file.hpp"

namespace quorvex::cli {
namespace {

void Report(std::ostream& err, const std::string& file, const Problem& problem, bool warning) {
    err << "quorvex: " << file << ": " << (warning ? "warning: " : "")
        << (problem.where.empty() ? "" : problem.where + ": ") << problem.message << '\n';
}

std::optional<std::string> ReadFile(const std::string& path, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        err << "quorvex: " << path << ": cannot read: " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    return bytes.str();
}

int WriteToStdout(const std::string& bytes, const Console& console) {
    if (console.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) return 0;
    console.err << "quorvex: cannot write to standard output: " << std::strerror(errno) << '\n';
    return kIoError;
}

int WriteToFolder(const Options& options, const ClassDescription& description, const std::string& bytes,
                  const Console& console) {
    const std::filesystem::path target = std::filesystem::path(options.folder) / ClassFileName(description);
    if (const auto failure = ReplaceFile(target, bytes)) {
        console.err << "quorvex: " << *failure << '\n';
        return kIoError;
    }
    console.out << target.string() << '\n' << std::flush;
    return console.out ? 0 : kIoError;
}

int Generate(const Options& options, const Console& console) {
    const std::optional<std::string> json = ReadFile(options.input, console.err);
    if (!json) return kIoError;
    const LoadedDescription loaded = LoadDescription(*json);
    for (const Problem& warning : loaded.warnings) Report(console.err, options.input, warning, true);
    if (!loaded.description) {
        Report(console.err, options.input, loaded.error, false);
        return kInputError;
    }
    NullTrace none;
    TraceSink& trace = options.trace ? console.trace : none;
    const std::string bytes = GenerateClassFile(*loaded.description, trace);
    return options.toStdout ? WriteToStdout(bytes, console) : WriteToFolder(options, *loaded.description, bytes, console);
}

}  // namespace

int Run(const Options& options, const Console& console) {
    try {
        return Generate(options, console);
    } catch (const std::exception& error) {
        console.err << "quorvex: " << error.what() << '\n';
        return kIoError;
    }
}

}  // namespace quorvex::cli
