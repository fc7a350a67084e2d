#include "cli/run.hpp"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <ostream>

#include "cli/class_build.hpp"
#include "cli/description.hpp"
#include "cli/file_name_length.hpp"
#include "cli/message_text.hpp"
#include "cli/read_file.hpp"
#include "cli/replace_file.hpp"

namespace quorvex::cli {
namespace {

void Say(std::ostream& err, const std::string& text) {
    err << "quorvex: " << Printable(text) << '\n';
}

void Report(std::ostream& err, const std::string& input, const Problem& problem, bool warning) {
    Say(err, input + ": " + (warning ? "warning: " : "") + (problem.where.empty() ? "" : problem.where + ": ") +
                 problem.message);
}

std::string Reason(int error) {
    return error == 0 ? "" : std::string(": ") + std::strerror(error);
}

int WriteToStdout(const std::string& bytes, const Console& console) {
    errno = 0;
    if (console.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) return 0;
    Say(console.err, "cannot write to standard output" + Reason(errno));
    return kIoError;
}

// The path is printed as a courtesy: once the file is in place, failing to
// print it is worth a warning, not a failed run.
int WriteToFolder(const Options& options, const ClassDescription& description, const std::string& bytes,
                  const Console& console) {
    const std::filesystem::path target = std::filesystem::path(options.folder) / ClassFileName(description);
    if (const auto failure = ReplaceFile(target, bytes)) {
        Say(console.err, *failure);
        return kIoError;
    }
    errno = 0;
    if (!(console.out << target.string() << '\n' << std::flush))
        Say(console.err, "warning: wrote " + target.string() + ", but cannot print its path to standard output" +
                             Reason(errno));
    return 0;
}

int Generate(const Options& options, const Console& console) {
    const std::string input = InputName(options.input);
    const ReadResult read = ReadDescription(options.input);
    if (read.failure) {
        Say(console.err, input + ": " + read.failure->message);
        return read.failure->kind == ReadFailure::Kind::Refused ? kInputError : kIoError;
    }
    const LoadedDescription loaded = LoadDescription(read.bytes);
    for (const Problem& warning : loaded.warnings) Report(console.err, input, warning, true);
    if (!loaded.description) {
        Report(console.err, input, loaded.error, false);
        return kInputError;
    }
    if (!options.toStdout) {
        if (const auto tooLong = CheckFileNameLength(ClassFileName(*loaded.description))) {
            Report(console.err, input, *tooLong, false);
            return kInputError;
        }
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
    } catch (const std::bad_alloc&) {
        Say(console.err, InputName(options.input) + ": not enough memory");
    } catch (const std::exception& error) {
        Say(console.err, InputName(options.input) + ": " + error.what());
    }
    return kIoError;
}

}  // namespace quorvex::cli
