#include "cli/update_command.hpp"

#include <iostream>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/existing_file.hpp"
#include "cli/file_output.hpp"
#include "common/cp1252.hpp"
#include "description/description_writer.hpp"
#include "files/output_folder.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/unchanged_file.hpp"
#include "docs/class_doc_reader.hpp"
#include "files/utf8_path.hpp"
#include "update/class_import.hpp"
#include "update/class_update.hpp"
#include "update/member_rename.hpp"
#include "update/unified_diff.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kClassFile = "a class file";

void ReportUnreadable(const fs::path& path, const update::LineError& error) {
    std::cerr << "quorvex: " << files::Utf8FromPath(path) << (error.line ? ":" + std::to_string(error.line) : "")
              << ": " << error.message << '\n';
}

// What the run would write, or the exit status that ends it.
struct Planned {
    std::optional<std::string> bytes;
    int status = 0;
};

void ReportOutOfMemory(const fs::path& classFile) {
    std::cerr << "quorvex: " << files::Utf8FromPath(classFile) << ": not enough memory\n";
}

// The update's own warnings, unless silenced; under --strict they refuse.
// `lineOnDisk` numbers the lines of a renamed `onDisk` as the file on disk
// has them; empty: as they are.
Planned Merge(const Options& options, const fs::path& target, const std::string& onDisk,
              const ClassDescription& description, const std::vector<std::size_t>& lineOnDisk) {
    const std::string name = files::Utf8FromPath(target);
    update::UpdateResult merged;
    try {
        merged = update::UpdateClassFile(onDisk, description);
    } catch (const std::bad_alloc&) {  // about the class file, not the description
        ReportOutOfMemory(target);
        return {std::nullopt, kIoError};
    }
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
        std::cerr << "quorvex: " << name << ":"
                  << (lineOnDisk.empty() ? conflict.theirsLine : lineOnDisk.at(conflict.theirsLine - 1))
                  << ": conflict in " << conflict.block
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
    if (const auto unmade = files::MakeOutputFolder(target.parent_path())) {
        Say(std::cerr, *unmade);
        return kIoError;
    }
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

// "OLD=NEW" as the update takes it, or nothing, with a message, when a name
// has no place in Windows-1252.
std::optional<update::MemberRename> RenameOf(const std::string& option) {
    const std::size_t equals = option.find('=');
    const Cp1252Text from = ToCp1252(option.substr(0, equals));
    const Cp1252Text to = ToCp1252(option.substr(equals + 1));
    if (!from.error && !to.error) return update::MemberRename{from.bytes, to.bytes};
    Say(std::cerr, "--rename " + option + ": a name with no place in Windows-1252");
    return std::nullopt;
}

// The file on disk with the --rename renames made, ready for the merge;
// nothing, with a message, when a rename cannot be made.
std::optional<update::RenamedFile> Renamed(const ChangeOptions& options, const fs::path& target,
                                           const std::optional<std::string>& onDisk,
                                           const ClassDescription& description) {
    if (options.renames.empty()) return update::RenamedFile{onDisk.value_or(""), {}, {}};
    std::vector<update::MemberRename> renames;
    for (const std::string& option : options.renames) {
        std::optional<update::MemberRename> rename = RenameOf(option);
        if (!rename) return std::nullopt;
        renames.push_back(std::move(*rename));
    }
    const std::string path = files::Utf8FromPath(target);
    if (!onDisk) {
        Say(std::cerr, path + ": --rename: there is no file to rename in; nothing was written");
        return std::nullopt;
    }
    update::RenamedFile renamed = update::RenameMembers(*onDisk, renames, description);
    if (renamed.text) return renamed;
    Say(std::cerr, path + ": " + renamed.error + "; nothing was written");
    return std::nullopt;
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
    const std::optional<update::RenamedFile> renamed = Renamed(options.change, target, onDisk, description);
    if (!renamed) return kInputError;
    if (options.change.update && onDisk) {
        const Planned merged = Merge(options, target, *renamed->text, description, renamed->lineOnDisk);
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
    update::ImportedClass imported;
    try {
        imported = update::ImportClassFile(file.bytes);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(files::PathFromUtf8(input));
        return kIoError;
    }
    if (!imported.json) {
        ReportUnreadable(files::PathFromUtf8(input), imported.error);
        return kInputError;
    }
    for (const docs::LineWarning& warning : imported.warnings)
        std::cerr << "quorvex: " << input << (warning.line ? ":" + std::to_string(warning.line) : "")
                  << ": warning: " << warning.message << '\n';
    const std::string& json = *imported.json;
    if (!output.empty()) return Write(files::PathFromUtf8(output), json);
    std::cout << json << std::flush;
    return std::cout ? 0 : kIoError;
}

}  // namespace quorvex::cli
