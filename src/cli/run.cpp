#include "cli/run.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "checks/class_checks.hpp"
#include "cli/file_output.hpp"
#include "files/chunked_output.hpp"
#include "class_build/class_build.hpp"
#include "files/class_folder.hpp"
#include "description/description.hpp"
#include "files/file_name_length.hpp"
#include "common/message_text.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::cli {
namespace {

// What loading found and what the checks find, but for the silenced codes.
// The checks look at the class files already in the output folder too.
std::vector<Problem> Warnings(const Options& options, const LoadedDescription& loaded, bool check) {
    std::vector<Problem> warnings = loaded.warnings;
    if (check) {
        const auto folder = options.toStdout
                                ? std::vector<checks::ClassFileInFolder>()
                                : files::ClassFilesIn(files::PathFromUtf8(options.folder.empty() ? "." : options.folder));
        for (Problem& found : checks::CheckClass(*loaded.description, folder, loaded.warnings))
            warnings.push_back(std::move(found));
    }
    std::erase_if(warnings, [&](const Problem& warning) { return Silenced(options, warning); });
    return warnings;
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

// The file is written as it is made, so a large class is never held whole
// in memory. The path is printed as a courtesy: once the file is in place,
// failing to print it is worth a warning, not a failed run.
int WriteToFolder(const Options& options, const ClassDescription& description, TraceSink& trace,
                  const Console& console) {
    const std::filesystem::path target = files::PathFromUtf8(options.folder) / files::PathFromUtf8(ClassFileName(description));
    ClassModel model = StartBuild(description, trace);
    // A failure is told after the build's last trace lines.
    std::ostringstream failure;
    const int status = ReplaceOutput(target, [&](const files::PieceWriter& write) {
        files::ChunkedOutput output(write);
        WriteBuild(description, model, output);
        output.Finish();
    }, failure);
    EndBuild(model, trace);
    console.err << failure.str();
    if (status != 0) return status;
    const std::string written = files::Utf8FromPath(target);
    Announce(console.out, console.err, written, "wrote " + written + ", but cannot print its path");
    return 0;
}

int Generate(const Options& options, const Console& console, const ChangeRunner& change) {
    const std::string input = files::InputName(options.input);
    const files::ReadResult read = files::ReadDescription(options.input);
    if (read.failure) {
        Say(console.err, input + ": " + read.failure->message);
        return read.failure->kind == files::ReadFailure::Kind::Refused ? kInputError : kIoError;
    }
    const LoadedDescription loaded = LoadDescription(read.bytes);
    if (!loaded.description) {
        Report(console.err, input, loaded.error, false);
        return kInputError;
    }
    // A class that cannot be written is not worth checking.
    const auto tooLong =
        options.toStdout ? std::nullopt : files::CheckFileNameLength(ClassFileName(*loaded.description));
    const std::vector<Problem> warnings = Warnings(options, loaded, !tooLong);
    for (const Problem& warning : warnings) Report(console.err, input, warning, true);
    if (tooLong) {
        Report(console.err, input, *tooLong, false);
        return kInputError;
    }
    if (options.strict && !warnings.empty()) return RefuseUnderStrict(console.err, input, warnings.size());
    NullTrace none;
    TraceSink& trace = options.trace ? console.trace : none;
    if (change && options.change.Any())
        return change(files::PathFromUtf8(options.folder) / files::PathFromUtf8(ClassFileName(*loaded.description)),
                      *loaded.description, GenerateClassFile(*loaded.description, trace));
    if (options.toStdout) return WriteToStdout(GenerateClassFile(*loaded.description, trace), console);
    return WriteToFolder(options, *loaded.description, trace, console);
}

}  // namespace

void Report(std::ostream& err, const std::string& input, const Problem& problem, bool warning) {
    Say(err, input + ": " + (warning ? "warning: " : "") + (problem.where.empty() ? "" : problem.where + ": ") +
                 problem.message + (problem.code.empty() ? "" : " [" + problem.code + "]"));
}

bool Silenced(const Options& options, const Problem& warning) {
    return std::find(options.silenced.begin(), options.silenced.end(), warning.code) != options.silenced.end();
}

int RefuseUnderStrict(std::ostream& err, const std::string& name, std::size_t warnings) {
    Say(err, name + ": " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
                 " with --strict: nothing written");
    return kInputError;
}

int Run(const Options& options, const Console& console, const ChangeRunner& change) {
    try {
        return Generate(options, console, change);
    } catch (const std::bad_alloc&) {
        Say(console.err, files::InputName(options.input) + ": not enough memory");
    } catch (const std::exception& error) {
        Say(console.err, files::InputName(options.input) + ": " + error.what());
    }
    return kIoError;
}

}  // namespace quorvex::cli
