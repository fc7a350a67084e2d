#include "cli/update_command.hpp"

#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/file_output.hpp"
#include "commands/keep_hand_edits.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "files/output_folder.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/utf8_path.hpp"
#include "inheritance/overrides.hpp"
#include "update/class_update.hpp"
#include "update/class_rename.hpp"
#include "update/member_rename.hpp"
#include "files/unchanged_file.hpp"
#include "files/class_file_name.hpp"
#include "files/same_file.hpp"
#include "class_file/class_file_reader.hpp"
#include "update/unified_diff.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

// What the run would write, or the exit status that ends it.
struct Planned {
    // Empty when the merge gave nothing to write; RunChange then returns `status` without a
    // writer.
    std::optional<std::string> bytes;
    int status = 0;
};

// The update's own warnings, unless silenced; under --strict they refuse.
// The renamed file's `lineOnDisk` numbers the lines of a renamed `onDisk`
// as the file on disk has them; empty: as they are.
Planned Merge(const Options& options, const fs::path& target, std::string_view onDisk,
              const ClassDescription& description, const update::RenamedFile& renamed, std::string generated) {
    const std::vector<std::size_t>& lineOnDisk = renamed.lineOnDisk;
    const std::string name = files::Utf8FromPath(target);
    update::UpdateResult merged;
    try {
        merged = commands::MergeHandEdits(onDisk, description, std::move(generated), renamed.procedures);
    } catch (const std::bad_alloc&) {  // about the class file, not the description
        ReportOutOfMemory(target);
        return {std::nullopt, kIoError};
    }
    std::size_t warnings = 0;
    const int status = ReportMerge(target, merged, lineOnDisk, [&](const Problem& warning) { return Silenced(options, warning); },
                                   warnings);
    if (status != 0) return {std::nullopt, status};
    if (options.strict && warnings > 0) return {std::nullopt, RefuseUnderStrict(std::cerr, name, warnings)};
    return {std::move(merged.bytes), 0};
}

int Preview(const ChangeOptions& options, const fs::path& target, const fs::path& source,
            const std::optional<std::string_view>& onDisk, const std::string& wanted,
            const std::vector<std::string>& staleOverrides) {
    const bool changes = !onDisk || *onDisk != wanted;
    for (const std::string& stale : staleOverrides)
        Say(std::cerr, files::Utf8FromPath(target) + ": no longer matches its ancestors: " + stale + "; run --update");
    if (options.diff) {
        const std::string from = onDisk ? files::Utf8FromPath(source) : "/dev/null";
        std::cout << update::UnifiedDiff(onDisk.value_or(std::string_view()), wanted, from, files::Utf8FromPath(target)) << std::flush;
        if (!std::cout) return kIoError;
    }
    return options.check && changes ? kWouldChange : 0;
}

// "OLD=NEW" as the update takes it, or nothing, with a message, when a name
// has no place in Windows-1252.
std::optional<update::MemberRename> RenameOf(const std::string& option) {
    // The first equals sign splits the names: "Draw=Paint" gives "Draw" and "Paint". Both are
    // converted to Windows-1252 because they are matched against the bytes of the class file.
    const std::size_t equals = option.find('=');
    const Cp1252Text from = ToCp1252(option.substr(0, equals));
    const Cp1252Text to = ToCp1252(option.substr(equals + 1));
    if (!from.error && !to.error) return update::MemberRename{from.bytes, to.bytes};
    Say(std::cerr, "--rename " + option + ": a name with no place in Windows-1252");
    return std::nullopt;
}

// The file on disk with the --rename renames made, ready for the merge
// (without renames, no text: the merge takes the file as it is); nothing,
// with a message, when a rename cannot be made.
std::optional<update::RenamedFile> Renamed(const ChangeOptions& options, bool runOfMany, const fs::path& target,
                                           const std::optional<std::string_view>& onDisk,
                                           const ClassDescription& description) {
    if (options.renames.empty()) return update::RenamedFile{};
    std::vector<update::MemberRename> renames;
    for (const std::string& option : options.renames) {
        std::optional<update::MemberRename> rename = RenameOf(option);
        if (!rename) return std::nullopt;
        renames.push_back(std::move(*rename));
    }
    const std::string path = files::Utf8FromPath(target);
    if (!onDisk && runOfMany) return update::RenamedFile{};
    if (!onDisk) {
        Say(std::cerr, path + ": --rename: there is no file to rename in; nothing was written");
        return std::nullopt;
    }
    // In a run of many classes each renames what its file has; the run checks that some file has each.
    if (runOfMany) renames = update::RenamesOfFile(*onDisk, renames);
    if (renames.empty()) return update::RenamedFile{};
    update::RenamedFile renamed = update::RenameMembers(*onDisk, renames, description);
    if (renamed.text) return renamed;
    Say(std::cerr, path + ": " + renamed.error + "; nothing was written");
    return std::nullopt;
}

// What a change decides on, kept until it is committed: the file as read
// and the bytes wanted.
struct DecidedChange {
    commands::FileOnDisk file;
    std::string wanted;
    fs::path source;                  // where the file was read: the target, or the renamed class's file
    commands::FileOnDisk targetFile;  // with --rename-class: the target as found, missing

    std::optional<std::string_view> OnDisk() const { return file.Bytes(); }
};

int Commit(const fs::path& target, const DecidedChange& change) {
    const bool renamed = change.source != target;
    const int written = commands::CommitHandEdits(target, change.wanted, renamed ? change.targetFile.read : change.file.read,
                                                  [](const fs::path& path, const std::string& bytes,
                                                     const files::ReplaceCondition& condition) {
                                                      return WriteAndAnnounce(path, bytes, condition);
                                                  });
    if (written != 0 || !renamed) return written;
    // The renamed class's file goes once the new one is in place, and only while it is still the file read.
    const std::string source = files::Utf8FromPath(change.source);
    if (const auto kept = files::RemoveIfUnchanged(change.source, change.file.read)) {
        Say(std::cerr, "warning: " + *kept);
        return kIoError;
    }
    Announce(std::cout, std::cerr, "removed " + source, "removed " + source + ", but cannot print it");
    return 0;
}

// The --rename-class OLD=NEW whose NEW is the class, as Windows-1252 names; nothing when none is.
std::optional<std::pair<std::string, std::string>> ClassRenameTo(const ChangeOptions& options,
                                                                 const std::string& className) {
    for (const std::string& option : options.classRenames) {
        const std::size_t equals = option.find('=');
        const Cp1252Text from = ToCp1252(option.substr(0, equals));
        const Cp1252Text to = ToCp1252(option.substr(equals + 1));
        if (!from.error && !to.error && to.bytes == className) return std::pair{from.bytes, to.bytes};
    }
    return std::nullopt;
}

// Whether the two paths lead to one file.
bool SameFile(const fs::path& a, const fs::path& b) {
    const fs::path paths[] = {a, b};
    const std::vector<std::string> keys = files::SameFileKeys(paths);
    return !keys[0].empty() && keys[0] == keys[1];
}

// With --rename-class OLD=NEW for the class: the class file of OLD, renamed,
// stands in for the target, which must not exist. Gives the exit status of
// a refusal, or 0.
int ReadRenamedClass(const fs::path& target, const std::pair<std::string, std::string>& rename, DecidedChange& change,
                     std::optional<std::string>& renamedText) {
    const std::string option = "--rename-class " + Cp1252ToUtf8(rename.first) + "=" + Cp1252ToUtf8(rename.second);
    change.source = target.parent_path() / files::PathFromUtf8(files::Utf8ClassFileName(rename.first));
    const std::string source = files::Utf8FromPath(change.source), name = files::Utf8FromPath(target);
    std::error_code error;
    const bool inPlace = SameFile(change.source, target);
    if (!inPlace && fs::exists(fs::symlink_status(target, error))) {
        Say(std::cerr, option + ": " + name + " exists already; nothing was written");
        return kInputError;
    }
    change.file = commands::ReadFileOnDisk(change.source);
    if (change.file.read.failure) return ReportReadFailure(std::cerr, source, *change.file.read.failure);
    if (!change.file.present) {
        Say(std::cerr, option + ": " + source + " was not found; nothing was written");
        return kInputError;
    }
    if (inPlace) change.source = target;
    else change.targetFile = commands::ReadFileOnDisk(target);
    update::RenamedClassFile renamed = update::RenameClassFile(*change.OnDisk(), rename.first, rename.second);
    if (!renamed.text) {
        Say(std::cerr, source + ": " + option + ": " + renamed.error + "; nothing was written");
        return kInputError;
    }
    renamedText = std::move(renamed.text);
    return 0;
}

// A child of a class that --rename-class renames names the parent's
// symbols anew in its code; nothing when its parent is not renamed.
std::optional<std::string> ParentRenamed(const ChangeOptions& options, const fs::path& target,
                                         const ClassDescription& description, std::string_view onDisk) {
    if (!options.update || description.parentName.empty()) return std::nullopt;
    const auto rename = ClassRenameTo(options, description.parentName);
    if (!rename) return std::nullopt;
    const fs::path parent = target.parent_path() / files::PathFromUtf8(files::Utf8ClassFileName(rename->first));
    const files::ReadResult read = files::ReadRegularFile(files::Utf8FromPath(parent), "a class file");
    if (read.failure) return std::nullopt;
    const update::RenamedClassFile renamed = update::RenameClassFile(read.bytes, rename->first, rename->second);
    if (!renamed.text) return std::nullopt;
    return update::RenameClassReferences(onDisk, renamed.rename);
}

}  // namespace

int ReportMerge(const fs::path& target, const update::UpdateResult& merged, std::span<const std::size_t> lineOnDisk,
                const std::function<bool(const Problem&)>& silenced, std::size_t& warnings) {
    const std::string name = files::Utf8FromPath(target);
    if (merged.unreadable) {
        ReportUnreadable(target, *merged.unreadable);
        return kInputError;
    }
    warnings = 0;
    for (const Problem& warning : merged.warnings) {
        if (silenced(warning)) continue;
        ++warnings;
        Report(std::cerr, name, warning, true);
    }
    const auto onDiskLine = [&](std::size_t line) { return line == 0 || line > lineOnDisk.size() ? line : lineOnDisk[line - 1]; };
    for (const Problem& note : merged.notes)
        Diagnose(std::cerr, {name, {onDiskLine(note.place.line), 0}, Severity::Note, {}, note.where + ": " + note.message});
    for (const update::UpdateConflict& conflict : merged.conflicts) {
        const std::size_t line = onDiskLine(conflict.onDiskLine);
        Diagnose(std::cerr, {name, {line, 0}, Severity::Error, kUpdateConflict,
                             "conflict in " + conflict.block + ": the hand edit at this line meets the change at line " +
                                 std::to_string(conflict.generatedLine) + " of the newly generated file"});
    }
    if (merged.conflicts.empty()) return 0;
    Say(std::cerr, name + ": nothing was written");
    return kInputError;
}

PlannedOutput RunChange(const Options& options, const fs::path& target, const ClassDescription& description,
                        std::string generated) {
    const std::string name = files::Utf8FromPath(target);
    const auto change = std::make_shared<DecidedChange>();
    change->source = target;
    std::optional<std::string> classRenamed;
    if (const auto rename = options.change.update ? ClassRenameTo(options.change, description.className) : std::nullopt) {
        if (const int refused = ReadRenamedClass(target, *rename, *change, classRenamed)) return {refused, {}};
    } else {
        change->file = commands::ReadFileOnDisk(target);
        if (change->file.read.failure) return {ReportReadFailure(std::cerr, name, *change->file.read.failure), {}};
    }
    const std::optional<std::string_view> read = change->OnDisk();
    if (!classRenamed && read) classRenamed = ParentRenamed(options.change, target, description, *read);
    const std::optional<std::string_view> onDisk = classRenamed ? std::optional<std::string_view>(*classRenamed) : read;
    const std::optional<update::RenamedFile> renamed = Renamed(options.change, options.inputs.size() > 1, target, onDisk, description);
    if (!renamed) return {kInputError, {}};
    change->wanted = std::move(generated);
    if (options.change.update && onDisk) {
        const std::string_view toMerge = renamed->text ? std::string_view(*renamed->text) : *onDisk;
        Planned merged = Merge(options, target, toMerge, description, *renamed, std::move(change->wanted));
        if (!merged.bytes) return {merged.status, {}};
        change->wanted = std::move(*merged.bytes);
    }
    if (options.change.diff || options.change.check) {
        std::vector<std::string> stale;
        if (options.change.check && onDisk && *onDisk != change->wanted && !description.parentName.empty())
            stale = inheritance::StaleOverrides(*onDisk, description);
        return {0, [&options, target, change, stale] {
                    return Preview(options.change, target, change->source, change->OnDisk(), change->wanted, stale);
                }};
    }
    if (change->source == target && onDisk && *onDisk == change->wanted)
        return {0, [name] {
                    Announce(std::cout, std::cerr, name + ": unchanged", name + " is unchanged, but cannot say so");
                    return 0;
                }};
    if (const int refused = RefuseUnlessReplaceable(target, std::cerr)) return {refused, {}};
    return {0, [target, change] { return Commit(target, *change); }};
}

}  // namespace quorvex::cli
