/*
 * Turns class files, given singly or by folder, into one tags file written in a single step at the
 * end. RunTags expands the paths, reads what it can, adds each class's own tags, then the
 * inherited ones. A missing path or a failed read doesn't stop the run: it goes into an exit
 * status that MoreSevere folds together, so the tags file can be written and the run still fail.
 */
#include "cli/tags_command.hpp"

#include <filesystem>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include <CLI/CLI.hpp>

#include "class_file/class_file_reader.hpp"
#include "class_file/class_folder.hpp"
#include "cli/ancestor_folders_option.hpp"
#include "cli/diagnostics_option.hpp"
#include "cli/file_output.hpp"
#include "cli/messages.hpp"
#include "cli/run.hpp"
#include "common/message_codes.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"
#include "tags/inherited_tags.hpp"
#include "tags/tags_file.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

// A failed read raises `status`; a file passed over as no class file leaves it at 0.
struct ReadFiles {
    std::vector<tags::TaggedFile> files;
    int status = 0;
};

// Each file that cannot be read is told of, and each that is not a class
// file passed over with a warning, as doc passes it over.
ReadFiles ReadClassFiles(const std::vector<class_file::GivenClassFile>& given) {
    ReadFiles read;
    for (const class_file::GivenClassFile& file : given) {
        const files::ReadResult bytes = files::ReadRegularFile(file.shown, kClassFile);
        if (bytes.failure) {
            read.status = MoreSevere(read.status, ReportReadFailure(std::cerr, file.shown, *bytes.failure));
            continue;
        }
        tags::ReadTags tags = tags::ReadClassTags(bytes.bytes);
        if (!tags.tags) {
            Diagnose(std::cerr, {file.shown, {}, Severity::Warning, kNotClassFile,
                                 std::string(class_file::kNotOurClassFile) + " (" +
                                     class_file::LineErrorText(tags.error) + "); skipped"});
            continue;
        }
        // The declarations are copied into a string of their own, because `bytes` ends with this
        // turn of the loop.
        read.files.push_back(
            {file.path, file.shown, std::string(class_file::DeclarationsPart(bytes.bytes)), std::move(*tags.tags)});
    }
    return read;
}

// Names each class file once, relative to the tags file's folder.
class FileNames {
public:
    explicit FileNames(fs::path tagsFile) : tagsFile_(std::move(tagsFile)) {}

    // The name is worked out only when the path is new to the map. The key is the path as spelled,
    // so two spellings of one file make two entries. The reference stays good while more names are
    // added, since an unordered_map doesn't move its elements.
    const std::string& Of(const fs::path& file) {
        const auto [named, added] = names_.try_emplace(file.native());
        if (added) named->second = tags::FileNameInTags(file, tagsFile_);
        return named->second;
    }

private:
    fs::path tagsFile_;
    std::unordered_map<fs::path::string_type, std::string> names_;
};

}  // namespace

// The options are bound by reference and filled during parsing, so `options` must outlive the
// parse. `app` owns the subcommand returned.
CLI::App* AddTagsCommand(CLI::App& app, TagsOptions& options) {
    CLI::App* tags = app.add_subcommand(
        "tags",
        "Writes a tags file for editors: each class, its members and the members it inherits (in the class's scope, "
        "leading to the ancestor that declares each), its procedures and its TYPEDEFs.");
    tags->add_option("path", options.paths, "Class files, and folders whose class files are all tagged")
        ->required()
        ->type_name("PATH");
    // The default in the help text repeats the initial value of TagsOptions::output; change both
    // together.
    tags->add_option("-o,--output", options.output, "The tags file to write (default: tags)")->type_name("FILE");
    AddAncestorFoldersOption(*tags, options.includes);
    AddDiagnosticsOption(*tags);
    return tags;
}

int RunTags(const TagsOptions& options) {
    const class_file::GivenClassFiles given = class_file::ClassFilesGiven(options.paths);
    int status = 0;
    for (const std::string& missing : given.missing) {
        Say(std::cerr, missing + ": no such file or folder");
        status = MoreSevere(status, kInputError);
    }
    const ReadFiles read = ReadClassFiles(given.files);
    status = MoreSevere(status, read.status);
    // Stops before the output is touched, so a tags file from an earlier run isn't replaced by an
    // empty one. An I/O error met while reading still outweighs kInputError.
    if (read.files.empty()) {
        Say(std::cerr, "no class file to tag: nothing written");
        return MoreSevere(status, kInputError);
    }
    const fs::path output = files::PathFromUtf8(options.output);
    // Shared by both passes below, so that a class's own and inherited tags name a file alike.
    FileNames names(output);
    tags::TagsFile tags;
    for (const tags::TaggedFile& file : read.files) tags::AddClassTags(file.tags, names.Of(file.path), tags);
    const std::vector<fs::path> includes = AncestorFolders(options.includes);
    const auto name = [&](const fs::path& file) { return names.Of(file); };
    // `unfollowed.file` is an index into `read.files`, so that list must keep its order up to
    // here. An ancestor not followed is only a note and leaves the status alone.
    for (const tags::UnfollowedAncestors& unfollowed : tags::AddInheritedTags(read.files, includes, name, tags))
        Diagnose(std::cerr, {read.files[unfollowed.file].shown, {}, Severity::Note, {},
                             "the members it inherits are tagged only from the ancestors found: " + unfollowed.reason});
    return MoreSevere(status, WriteAndAnnounce(output, tags.Text({"quorvex", QUORVEX_VERSION})));
}

}  // namespace quorvex::cli
