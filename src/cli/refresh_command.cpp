/*
 * Refreshes class files in one run: the paths are gathered into files, each with its class and
 * parent names, put parents first, and then decided and written or previewed one by one. The order
 * matters because a child is compared with its parent's refreshed state. A writing run finds that
 * state on disk, while --check and --diff write nothing and carry it from file to file in one
 * shared WouldBeFiles. A loop of parents stops the run before any file is touched; any other
 * failure costs only its own file, and the most severe status is returned.
 */
#include "cli/refresh_command.hpp"

#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "class_file/class_file_reader.hpp"
#include "class_file/class_folder.hpp"
#include "cli/ancestor_folders_option.hpp"
#include "cli/diagnostics_option.hpp"
#include "cli/file_output.hpp"
#include "cli/messages.hpp"
#include "cli/run.hpp"
#include "cli/update_command.hpp"
#include "commands/keep_hand_edits.hpp"
#include "commands/refresh_class.hpp"
#include "commands/run_order.hpp"
#include "files/class_file_name.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"
#include "inheritance/ancestors.hpp"
#include "update/unified_diff.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

// A class file to refresh; its class and parent decide the order.
struct ClassFileToRefresh {
    fs::path path;
    std::string shown;  // as messages name it
    std::optional<ClassDescription> head;  // the class and its parent; none: it is refused when its turn comes
};

// The class and parent a class file's declarations give.
std::optional<ClassDescription> HeadOf(const std::string& shown) {
    // Only the two names that ordering needs are kept; the other declarations are dropped, since
    // Refresh reads the file again when its turn comes.
    std::optional<ClassDescription> declarations = inheritance::ReadDeclarationsFile(shown);
    if (!declarations) return std::nullopt;
    ClassDescription head;
    head.className = std::move(declarations->className);
    head.parentName = std::move(declarations->parentName);
    return head;
}

// The class files the paths name, each once; a path that does not exist is told of.
struct Gathered {
    std::vector<ClassFileToRefresh> files;
    int status = 0;
};

Gathered Gather(const std::vector<std::string>& paths) {
    Gathered gathered;
    const class_file::GivenClassFiles given = class_file::ClassFilesGiven(paths);
    // A missing path doesn't stop the run: the files found are still refreshed, and kInputError is
    // carried into the final status.
    for (const std::string& missing : given.missing) {
        Say(std::cerr, missing + ": no such file or folder");
        gathered.status = MoreSevere(gathered.status, kInputError);
    }
    // All heads are read before anything is refreshed, because the order can only be decided with
    // every class and parent known.
    for (const class_file::GivenClassFile& file : given.files)
        gathered.files.push_back({file.path, file.shown, HeadOf(file.shown)});
    return gathered;
}

// The class files as they would be once refreshed, for --check and --diff:
// a child is compared with its parent's new file, as a refresh writes it
// first. A file stands in for the one that a lookup from a folder finds.
class WouldBeFiles {
public:
    WouldBeFiles(const std::vector<ClassFileToRefresh>& files, const std::vector<fs::path>& includes)
        : includes_(includes) {
        // Files that share a folder share one entry, which starts empty. No folder is added later,
        // so the pointers that For gives stay valid while Add fills the entries.
        for (const ClassFileToRefresh& file : files) byFolder_.try_emplace(file.path.parent_path());
    }

    const inheritance::ClassFilesInRun* For(const fs::path& folder) const {
        const auto found = byFolder_.find(folder);
        return found == byFolder_.end() ? nullptr : &found->second;
    }

    // Records the new content under each folder whose lookup reaches this file, not just its own.
    // With files in folders a and b and -I a, a parent in a is also recorded for b, unless b holds
    // a class file of the same name.
    void Add(const ClassFileToRefresh& file, const std::string& className, const std::string& bytes) {
        const std::string declarations(class_file::DeclarationsPart(bytes));
        for (auto& [folder, run] : byFolder_)
            if (FoundFrom(folder, className, file.path)) run.insert_or_assign(className, inheritance::ClassFileInRun{file.shown, declarations});
    }

private:
    // Whether the class's file as looked up from `folder` is `path`.
    bool FoundFrom(const fs::path& folder, const std::string& className, const fs::path& path) const {
        const fs::path name = files::PathFromUtf8(files::Utf8ClassFileName(className));
        std::vector<fs::path> folders{folder};
        // The same search order as in Refresh, own folder first and then the -I folders; if the
        // two differed, a preview could use a parent that the real run would not.
        folders.insert(folders.end(), includes_.begin(), includes_.end());
        for (const fs::path& looked : folders) {
            std::error_code error;
            // The first folder that has the name settles the answer, even if its file is another
            // one: it hides those in later folders. A folder that cannot be examined counts as not
            // having it.
            if (!fs::exists(looked / name, error)) continue;
            // Compares the files themselves, as one file can be reached by paths spelled
            // differently; an error gives false.
            return fs::equivalent(looked / name, path, error);
        }
        return false;
    }

    std::vector<fs::path> includes_;
    std::map<fs::path, inheritance::ClassFilesInRun> byFolder_;
};

// Reached only for a file that would change, so --check, with or without --diff, gives
// kWouldChange and --diff alone gives 0.
int Preview(const RefreshOptions& options, const ClassFileToRefresh& file, const std::string& onDisk,
            const std::string& wanted, const std::vector<std::string>& stale) {
    if (options.check) {
        for (const std::string& reason : stale) Say(std::cerr, file.shown + ": no longer matches its ancestors: " + reason);
        // A file can differ from its refreshed form with no stale reason to list; it must still be
        // named.
        if (stale.empty()) Say(std::cerr, file.shown + ": would change");
    }
    if (options.diff) {
        std::cout << update::UnifiedDiff(onDisk, wanted, file.shown, file.shown) << std::flush;
        // The flush brings a failed write to light here, and that failure outranks kWouldChange.
        if (!std::cout) return kIoError;
    }
    return options.check ? kWouldChange : 0;
}

int Refresh(const RefreshOptions& options, const std::vector<fs::path>& includes, const ClassFileToRefresh& file,
            WouldBeFiles& wouldBe) {
    std::vector<fs::path> folders{file.path.parent_path()};
    folders.insert(folders.end(), includes.begin(), includes.end());
    const bool preview = options.check || options.diff;
    // A writing run passes null: parents come first, so their new files are already on disk.
    const commands::DecidedRefresh decided =
        commands::DecideRefresh(file.path, folders, preview ? wouldBe.For(file.path.parent_path()) : nullptr);
    const commands::FileOnDisk& onDisk = decided.onDisk;
    // The checks go from unreadable to absent to refused, and only after them is the merge
    // dereferenced.
    if (onDisk.read.failure) return ReportReadFailure(std::cerr, file.shown, *onDisk.read.failure);
    if (!onDisk.present) {
        Say(std::cerr, file.shown + ": no such file");
        return kInputError;
    }
    const commands::RederivedClass& derived = decided.derived;
    if (derived.refused) {
        Diagnose(std::cerr, {file.shown, {derived.refused->line, 0}, Severity::Error, derived.code, derived.refused->message});
        return kInputError;
    }
    std::size_t warnings = 0;
    if (const int refused = ReportMerge(file.path, *decided.merged, {}, [](const Problem&) { return false; }, warnings))
        return refused;
    const std::string* wanted = decided.Changed();
    // An unchanged file is neither written nor recorded in wouldBe, since its bytes on disk are
    // already what its children should see.
    if (!wanted) return 0;
    if (preview) {
        // Must come before the next file is decided, as a child later in the order looks this
        // class up.
        wouldBe.Add(file, derived.description->className, *wanted);
        return Preview(options, file, onDisk.read.bytes, *wanted, derived.stale);
    }
    if (const int refused = RefuseUnlessReplaceable(file.path, std::cerr)) return refused;
    return commands::CommitHandEdits(file.path, *wanted, onDisk.read,
                                     [](const fs::path& path, const std::string& content,
                                        const files::ReplaceCondition& condition) {
                                         // The condition given for the replacement has to be
                                         // handed on, or the file would be replaced without it.
                                         return WriteAndAnnounce(path, content, condition);
                                     });
}

}  // namespace

// CLI11 keeps references to the fields of options and fills them while parsing, so options must
// outlive the parse.
CLI::App* AddRefreshCommand(CLI::App& app, RefreshOptions& options) {
    CLI::App* refresh = app.add_subcommand(
        "refresh",
        "Brings class files up to date with their ancestors' class files: the overrides each stores and the PROTO "
        "lists of its overrides are taken anew, every hand edit kept as --update keeps it. Only files that change are "
        "written, parents before children.");
    refresh->add_option("path", options.paths, "Class files, and folders whose class files are all refreshed")
        ->required()
        ->type_name("PATH");
    refresh->add_flag("--check", options.check, "Write nothing; exit 3 if a file would change, naming each");
    refresh->add_flag("--diff", options.diff, "Write nothing; print a unified diff of each file that would change");
    AddAncestorFoldersOption(*refresh, options.includes);
    AddDiagnosticsOption(*refresh);
    return refresh;
}

int RunRefresh(const RefreshOptions& options) {
    const std::vector<fs::path> includes = AncestorFolders(options.includes);
    Gathered gathered = Gather(options.paths);
    std::vector<commands::ClassToOrder> classes;
    // The entries point into gathered.files, which must not grow or move while classes is in use;
    // a file whose head could not be read gets null.
    for (const ClassFileToRefresh& file : gathered.files)
        classes.push_back({file.shown, file.head ? &*file.head : nullptr});
    const commands::RunOrder order = commands::OrderParentsFirst(classes);
    // One loop refuses the whole run, files outside it included, and each loop is reported at one
    // of its files.
    if (!order.loops.empty()) {
        for (const commands::RunParentLoop& loop : order.loops)
            Diagnose(std::cerr, {gathered.files[loop.at].shown, {}, Severity::Error, loop.problem.code, loop.problem.message});
        Say(std::cerr, "with a loop of parents, nothing was refreshed");
        return MoreSevere(gathered.status, kInputError);
    }
    WouldBeFiles wouldBe(gathered.files, includes);
    int status = gathered.status;
    for (const std::size_t index : order.order) {
        const ClassFileToRefresh& file = gathered.files[index];
        try {
            // Keeps the worse of the two: under --check, one file that would change and one
            // refused give kInputError, whichever comes first.
            status = MoreSevere(status, Refresh(options, includes, file, wouldBe));
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(file.path);
            status = MoreSevere(status, kIoError);
        }
    }
    return status;
}

}  // namespace quorvex::cli
