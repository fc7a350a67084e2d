#include "cli/update_command.hpp"

#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

#include <CLI/CLI.hpp>

#include "cli/existing_file.hpp"
#include "cli/file_output.hpp"
#include "description/description_writer.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/unchanged_file.hpp"
#include "docs/imported_documentation.hpp"
#include "files/utf8_path.hpp"
#include "update/class_file_reader.hpp"
#include "update/class_update.hpp"
#include "update/unified_diff.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kClassFile = "a class file";

void ReportUnreadable(const fs::path& path, const update::LineError& error) {
    std::cerr << "quorvex: " << files::Utf8FromPath(path) << ":" << error.line << ": " << error.message << '\n';
}

// What the run would write, or the exit status that ends it.
struct Planned {
    std::optional<std::string> bytes;
    int status = 0;
};

// The update's own warnings, unless silenced; under --strict they refuse.
Planned Merge(const Options& options, const fs::path& target, const std::string& onDisk,
              const ClassDescription& description) {
    const std::string name = files::Utf8FromPath(target);
    const update::UpdateResult merged = update::UpdateClassFile(onDisk, description);
    if (merged.unreadable) {
        ReportUnreadable(target, *merged.unreadable);
        return {std::nullopt, kInputError};
    }
    std::size_t warnings = 0;
    for (const Problem& warning : merged.warnings) {
        if (Silenced(options, warning)) continue;
        ++warnings;
        Report(std::cerr, name, warning, true);
    }
    for (const update::UpdateConflict& conflict : merged.conflicts)
        std::cerr << "quorvex: " << name << ":" << conflict.theirsLine << ": conflict in " << conflict.block
                  << ": the hand edit at this line meets the change at line " << conflict.oursLine
                  << " of the newly generated file\n";
    if (!merged.conflicts.empty()) {
        std::cerr << "quorvex: " << name << ": nothing was written\n";
        return {std::nullopt, kInputError};
    }
    if (options.strict && warnings > 0) return {std::nullopt, RefuseUnderStrict(std::cerr, name, warnings)};
    return {merged.bytes, 0};
}

// Replaces the file and prints its path; a failure to print comes too late
// to undo the write and only warns.
int Write(const fs::path& target, const std::string& bytes, const files::ReplaceCondition& condition = {}) {
    if (const int status = ReplaceOutput(target, files::ContentOf(bytes), std::cerr, condition)) return status;
    const std::string written = files::Utf8FromPath(target);
    Announce(std::cout, std::cerr, written, "wrote " + written + ", but cannot print its path");
    return 0;
}

int Preview(const ChangeOptions& options, const fs::path& target, const std::optional<std::string>& onDisk,
            const std::string& wanted) {
    const bool changes = !onDisk || *onDisk != wanted;
    if (options.diff) {
        const std::string from = onDisk ? files::Utf8FromPath(target) : "/dev/null";
        std::cout << update::UnifiedDiff(onDisk.value_or(""), wanted, from, files::Utf8FromPath(target)) << std::flush;
        if (!std::cout) return kIoError;
    }
    return options.check && changes ? kWouldChange : 0;
}

}  // namespace

int RunChange(const Options& options, const fs::path& target, const ClassDescription& description,
              const std::string& generated) {
    const std::string name = files::Utf8FromPath(target);
    std::error_code error;
    // A read without a stamp: the file is missing, and must still be when the new one is put in place.
    files::ReadResult read;
    std::optional<std::string> onDisk;
    if (fs::exists(fs::status(target, error))) {
        read = files::ReadRegularFile(name, kClassFile);
        if (read.failure) return ReportReadFailure(std::cerr, name, *read.failure);
        onDisk = read.bytes;
    }
    std::string wanted = generated;
    if (options.change.update && onDisk) {
        const Planned merged = Merge(options, target, *onDisk, description);
        if (!merged.bytes) return merged.status;
        wanted = *merged.bytes;
    }
    if (options.change.diff || options.change.check) return Preview(options.change, target, onDisk, wanted);
    if (onDisk && *onDisk == wanted) {
        Announce(std::cout, std::cerr, name + ": unchanged", name + " is unchanged, but cannot say so");
        return 0;
    }
    return Write(target, wanted, files::UnchangedSince(name, read, kClassFile));
}

int RunImport(int argc, char** argv) {
    CLI::App app{"Reads a class file back and writes the JSON class description that generates its declarations "
                 "and documentation.",
                 "quorvex import"};
    std::string input;
    std::string output;
    app.allow_windows_style_options(false);
    app.add_option("file", input, "The class file")->required()->check(ExistingUtf8File())->type_name("FILE.asm");
    app.add_option("-o,--output", output, "Write the description there (default: standard output)")
        ->type_name("OUT.json");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& parseError) {
        return app.exit(parseError) == 0 ? 0 : kInputError;
    }
    const files::ReadResult file = files::ReadRegularFile(input, kClassFile);
    if (file.failure) return ReportReadFailure(std::cerr, input, *file.failure);
    const std::string& bytes = file.bytes;
    const update::ReadClass read = update::ReadClassFile(bytes);
    if (!read.description) {
        ReportUnreadable(files::PathFromUtf8(input), read.error);
        return kInputError;
    }
    ClassDescription description = *read.description;
    for (const docs::LineWarning& warning : docs::AddDocumentationOf(description, bytes))
        std::cerr << "quorvex: " << input << (warning.line ? ":" + std::to_string(warning.line) : "")
                  << ": warning: " << warning.message << '\n';
    const std::string json = DescriptionToJson(description);
    if (!output.empty()) return Write(files::PathFromUtf8(output), json);
    std::cout << json << std::flush;
    return std::cout ? 0 : kIoError;
}

}  // namespace quorvex::cli
