#include "cli/run.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <unordered_set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "class_file/class_folder.hpp"
#include "cli/file_output.hpp"
#include "cli/out_of_memory.hpp"
#include "commands/check_before_write.hpp"
#include "commands/hierarchy_rename.hpp"
#include "commands/run_order.hpp"
#include "common/cp1252.hpp"
#include "commands/stale_descendants.hpp"
#include "common/message_text.hpp"
#include "description/description.hpp"
#include "files/chunked_output.hpp"
#include "files/dependency_file.hpp"
#include "files/file_name_length.hpp"
#include "files/matching_output.hpp"
#include "files/output_folder.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/utf8_path.hpp"
#include "generate/generate_class.hpp"
#include "inheritance/ancestors.hpp"

namespace quorvex::cli {
namespace {

std::string Reason(int error) {
    return error == 0 ? "" : std::string(": ") + std::strerror(error);
}

// A path as a command to copy would hold it: quoted when it holds more
// than letters, digits and . _ - / \\ :
std::string QuotedForShell(const std::string& path) {
    const bool plain = !path.empty() && std::all_of(path.begin(), path.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("._-/\\:").find(c) != std::string_view::npos;
    });
    return plain ? path : "\"" + path + "\"";
}

int WriteToStdout(const std::string& bytes, const Console& console) {
    errno = 0;
    if (console.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) return 0;
    Say(console.err, "cannot write to standard output" + Reason(errno));
    return kIoError;
}

// The run's paths, converted once from the UTF-8 that the command line gives.
struct RunPaths {
    std::filesystem::path folder;  // the output folder; empty: the current one
    std::vector<std::filesystem::path> includes;  // the -I folders, in order
    // Where an ancestor's class file is looked for: the output folder (with
    // --stdout the current one), then each -I folder in order.
    std::vector<std::filesystem::path> ancestorFolders;
    std::filesystem::path depfile;  // empty: none
};

RunPaths PathsOf(const Options& options) {
    RunPaths paths{files::PathFromUtf8(options.folder), {}, {}, files::PathFromUtf8(options.depfile)};
    for (const std::string& folder : options.includes) paths.includes.push_back(files::PathFromUtf8(folder));
    paths.ancestorFolders.push_back(options.toStdout ? std::filesystem::path() : paths.folder);
    paths.ancestorFolders.insert(paths.ancestorFolders.end(), paths.includes.begin(), paths.includes.end());
    return paths;
}

// Whether the class file on disk is what the build would write: then it is
// left as it is, and its time with it, so that a build system rebuilds
// nothing that includes it. The file is compared as the build makes it,
// never held whole.
bool AlreadyOnDisk(const std::filesystem::path& target, const ClassDescription& description,
                   const ClassModel& model) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(target, error)) return false;
    files::FileReader file(target);
    if (!file.Opened()) return false;
    files::MatchingOutput matching(file);
    return matching.Matched(WriteGeneration(description, model, matching));
}

// The file is written as it is made, so a large class is never held whole
// in memory. The path is printed as a courtesy: once the file is in place,
// failing to print it is worth a warning, not a failed run.
int WriteToFolder(const RunPaths& paths, const std::filesystem::path& target, const ClassDescription& description,
                  TraceSink& trace, const Console& console) {
    ClassModel model = StartGeneration(description, trace);
    // A failure is told after the build's last trace lines.
    std::ostringstream failure;
    int status = kIoError;
    if (const auto unmade = files::MakeOutputFolder(paths.folder))
        Say(failure, *unmade);
    else if (AlreadyOnDisk(target, description, model))
        status = 0;
    else
        status = ReplaceOutput(target, [&](const files::PieceWriter& write) {
            files::ChunkedOutput output(write);
            WriteGeneration(description, model, output);
            output.Finish();
        }, failure);
    EndGeneration(model, trace);
    console.err << failure.str();
    if (status != 0) return status;
    const std::string written = files::Utf8FromPath(target);
    Announce(console.out, console.err, written, "wrote " + written + ", but cannot print its path");
    return 0;
}

// One description of the run; `description` is empty once it has failed.
struct Input {
    std::string path;  // as given; "-" is standard input
    std::string name;  // as messages name it
    std::string loadMessages;  // told when the run comes to it
    std::optional<ClassDescription> description;
    std::filesystem::path target;  // its class file in the output folder
    std::vector<Problem> loadWarnings;
    DescriptionPlaces places;
    std::vector<Problem> warnings;  // those to show: the load's and the checks', but for the silenced codes
    inheritance::Ancestors ancestors;
    std::optional<std::string> skippedChecks;  // the note that the checks against the ancestors were skipped
    // The class files of its ancestors that were read for it; the depfile names them.
    std::vector<std::string> classFilesRead;
    int status = 0;
    std::optional<files::FileStamp> stamp;  // of the file read
};

// One file given twice, by the same name or, where the system numbers its
// files, through another name, is taken once.
class SeenInputs {
public:
    bool Named(const std::string& path) { return !names_.insert(path).second; }
    bool Read(const std::optional<files::FileStamp>& stamp) {
        return stamp && stamp->number != 0 && !files_.insert({stamp->device, stamp->number}).second;
    }

private:
    std::set<std::string> names_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> files_;
};

// Runs one step of an input; a failure that escapes it is told of with the
// input's name.
template <typename Step>
int Guarded(const std::string& name, const Console& console, Step&& step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        Say(console.err, name + ": not enough memory");
    } catch (const std::exception& error) {
        Say(console.err, name + ": " + error.what());
    }
    return kIoError;
}

// What loading says is kept until the run, in its order, comes to the input.
Input Load(const std::string& path, const RunPaths& paths, const Console& console) {
    Input input;
    input.path = path;
    input.name = files::InputName(path);
    ReportOutOfMemoryAtTerminate(input.name, kIoError);
    std::ostringstream said;
    const Console kept{console.out, said, console.trace};
    input.status = Guarded(input.name, kept, [&] {
        const files::ReadResult read = files::ReadDescription(path);
        if (read.failure) return ReportReadFailure(said, input.name, *read.failure);
        LoadedDescription loaded = LoadDescription(read.bytes);
        if (!loaded.description) {
            Report(said, input.name, loaded.error, false);
            return kInputError;
        }
        input.stamp = read.stamp;
        input.description = std::move(loaded.description);
        input.target = paths.folder / files::PathFromUtf8(ClassFileName(*input.description));
        input.loadWarnings = std::move(loaded.warnings);
        input.places = std::move(loaded.places);
        return 0;
    });
    if (input.status != 0) input.description.reset();
    input.loadMessages = said.str();
    return input;
}

// An -I folder that is missing or no folder holds no ancestor: most likely
// a slip, so it is warned of, once, and the run goes on as before.
void WarnOfIncludeFolders(const Options& options, const RunPaths& paths, const Console& console) {
    std::set<std::string> warned;
    for (std::size_t i = 0; i < options.includes.size(); ++i) {
        const std::string& folder = options.includes[i];
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(paths.includes[i], error);
        if (std::filesystem::is_directory(status) || !warned.insert(folder).second) continue;
        const bool missing = status.type() == std::filesystem::file_type::not_found;
        Say(console.err, "warning: -I " + folder + (missing ? ": no such folder" : ": not a folder"));
    }
}

// Reads the ancestors of a class that has a parent, the run's classes before
// it first, and fills in what its overrides take from them; a refused
// override or a broken chain fails the input.
void Inherit(const RunPaths& paths, const inheritance::ClassFilesInRun& run, Input& input, const Console& console) {
    commands::ResolvedClass resolved = commands::ResolveAncestors(*input.description, paths.ancestorFolders, &run);
    input.ancestors = std::move(resolved.ancestors);
    input.skippedChecks = std::move(resolved.skippedChecks);
    input.classFilesRead = input.ancestors.filesRead;
    if (!resolved.refused) return;
    PlaceProblem(*resolved.refused, input.places);
    Report(console.err, input.name, *resolved.refused, false);
    input.status = kInputError;
    input.description.reset();
}

// Puts the inputs in the order in which they are resolved and written: each
// class after the class of the run that its parent names. A loop of parents
// among them is told, with what loading said, and the run writes nothing.
bool PutParentsFirst(std::vector<Input>& inputs, const Console& console) {
    std::vector<commands::ClassToOrder> classes;
    for (const Input& input : inputs)
        classes.push_back({input.name, input.description ? &*input.description : nullptr});
    commands::RunOrder run = commands::OrderParentsFirst(classes);
    if (!run.loops.empty()) {
        for (const Input& input : inputs) console.err << input.loadMessages;
        for (commands::RunParentLoop& loop : run.loops) {
            PlaceProblem(loop.problem, inputs[loop.at].places);
            Report(console.err, inputs[loop.at].name, loop.problem, false);
        }
        Say(console.err, "with a loop of parents, nothing was written for any description");
        return false;
    }
    std::vector<Input> ordered;
    ordered.reserve(inputs.size());
    for (const std::size_t index : run.order) ordered.push_back(std::move(inputs[index]));
    inputs = std::move(ordered);
    return true;
}

// Resolves each class in the run's order. A class of the run that another
// names as its parent is that one's ancestor: its class file as it would be
// written, which is read in memory, as a file on disk would be.
void InheritAll(const RunPaths& paths, std::vector<Input>& inputs, const Console& console) {
    std::unordered_set<std::string> parents;
    for (const Input& input : inputs)
        if (input.description && !input.description->parentName.empty()) parents.insert(input.description->parentName);
    inheritance::ClassFilesInRun run;
    for (Input& input : inputs) {
        console.err << input.loadMessages;
        if (!input.description) continue;
        ReportOutOfMemoryAtTerminate(input.name, kIoError);
        input.status = Guarded(input.name, console, [&] {
            Inherit(paths, run, input, console);
            if (input.status != 0 || !parents.contains(input.description->className)) return input.status;
            run.insert_or_assign(input.description->className,
                                 commands::ClassFileOfRun(*input.description, files::Utf8FromPath(input.target)));
            return input.status;
        });
        if (input.status != 0) input.description.reset();
    }
}

// Checks every class that loaded against the others of the run and the
// class files already in the output folder. A class that cannot be written
// is not worth checking: it fails here.
void CheckAll(const Options& options, std::span<const class_file::ClassFileInFolder> found, std::vector<Input>& inputs,
              const Console& console) {
    // The class file that --rename-class renames is on its way out, no neighbour.
    std::vector<class_file::ClassFileInFolder> folder(found.begin(), found.end());
    std::erase_if(folder, [&](const class_file::ClassFileInFolder& file) {
        return options.change.update && std::any_of(options.change.classRenames.begin(), options.change.classRenames.end(),
                                                    [&](const std::string& rename) {
                                                        return ToCp1252(rename.substr(0, rename.find('='))).bytes ==
                                                               file.className;
                                                    });
    });
    std::vector<Input*> loaded;
    std::vector<commands::ClassToCheck> classes;
    for (Input& input : inputs) {
        if (!input.description) continue;
        loaded.push_back(&input);
        classes.push_back({input.name, *input.description, input.ancestors, input.loadWarnings,
                           options.toStdout ? std::filesystem::path() : input.target});
    }
    const commands::RunChecks checks(classes, folder);
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        Input& input = *loaded[i];
        auto tooLong = options.toStdout ? std::nullopt : files::CheckFileNameLength(ClassFileName(*input.description));
        std::vector<Problem> found = tooLong ? input.loadWarnings : checks.WarningsOf(i);
        if (!tooLong && input.skippedChecks) Say(console.err, input.name + ": note: " + *input.skippedChecks);
        std::erase_if(found, [&](const Problem& warning) { return Silenced(options, warning); });
        for (Problem& warning : found) PlaceProblem(warning, input.places);
        for (const Problem& warning : found) Report(console.err, input.name, warning, true);
        input.warnings = std::move(found);
        if (tooLong) {
            PlaceProblem(*tooLong, input.places);
            Report(console.err, input.name, *tooLong, false);
            input.status = kInputError;
        }
    }
    // The checks of every class read the run's descriptions, a refused one's too.
    for (Input* input : loaded)
        if (input->status != 0) input->description.reset();
}

// --rename across the run: each rename must reach a class file of a run of
// many, and each descendant in the output folder that overrides a renamed
// method but is not in the run is warned of, at the class that renames it.
// Gives false when the run is to write nothing.
bool CheckRenames(const Options& options, std::span<const class_file::ClassFileInFolder> folder,
                  std::vector<Input>& inputs, const Console& console) {
    if (!options.change.update) return true;
    bool described = true;
    for (const std::string& rename : options.change.classRenames) {
        const std::string to = ToCp1252(rename.substr(rename.find('=') + 1)).bytes;
        if (std::any_of(inputs.begin(), inputs.end(),
                        [&](const Input& input) { return input.description && input.description->className == to; }))
            continue;
        Say(console.err, "--rename-class " + rename + ": no description of the run describes the class \"" +
                             rename.substr(rename.find('=') + 1) + "\"; nothing was written for any description");
        described = false;
    }
    if (!described) return false;
    if (options.change.renames.empty() && options.change.classRenames.empty()) return true;
    std::vector<Input*> loaded;
    std::vector<commands::ClassToRename> run;
    for (Input& input : inputs)
        if (input.description) {
            loaded.push_back(&input);
            run.push_back({&*input.description, input.target});
        }
    const commands::RenameAcrossRun found =
        commands::CheckRenamesAcrossRun(run, options.change.renames, options.change.classRenames, folder);
    for (commands::LeftBehind left : found.leftBehind) {
        if (Silenced(options, left.warning)) continue;
        Input& input = *loaded[left.runClass];
        Report(console.err, input.name, left.warning, true);
        input.warnings.push_back(std::move(left.warning));
    }
    if (inputs.size() < 2 || found.unmatched.empty()) return true;
    for (const std::string& rename : found.unmatched)
        Say(console.err, "--rename " + rename + ": no class file of the run has a method or variable \"" +
                             rename.substr(0, rename.find('=')) + "\"");
    Say(console.err, "nothing was written for any description");
    return false;
}

// Under --strict a warning or a failure in any input writes nothing at all.
bool RefusedByStrict(const std::vector<Input>& inputs, const Console& console) {
    bool refused = false;
    for (const Input& input : inputs) {
        refused |= input.status != 0;
        if (input.warnings.empty()) continue;
        refused = true;
        RefuseUnderStrict(console.err, input.name, input.warnings.size());
    }
    if (refused && inputs.size() > 1) Say(console.err, "with --strict, nothing was written for any description");
    return refused;
}

// The class files below the classes written that no longer match their
// ancestors, each named in a note that says how to bring it up to date.
void NoteStaleDescendants(const Options& options, const RunPaths& paths,
                          std::span<const class_file::ClassFileInFolder> folder, std::span<const std::string> written,
                          const Console& console) {
    if (written.empty()) return;
    std::string refresh = "quorvex refresh";
    for (const std::string& include : options.includes) refresh += " -I " + QuotedForShell(include);
    for (const commands::StaleDescendant& stale : commands::StaleDescendants(folder, written, paths.ancestorFolders)) {
        std::string reasons;
        for (const std::string& reason : stale.reasons) reasons += (reasons.empty() ? "" : "; ") + reason;
        const std::string remedy = stale.refreshable
                                       ? refresh + " " + QuotedForShell(stale.file) + " brings it up to date"
                                       : "its description must follow, then --update brings it up to date";
        Diagnose(console.err,
                 {stale.file, {}, Severity::Note, {}, "no longer matches its ancestors: " + reasons + "; " + remedy});
    }
}

TraceSink& TraceOf(const Options& options, const Console& console) {
    static NullTrace none;
    return options.trace ? console.trace : none;
}

// A plain write streams the class file as it is made, so it is decided by
// what would stop it. A failure found here is said when the write is made,
// after the build's trace lines, unless --strict stops the run first.
PlannedOutput Plan(const Options& options, const RunPaths& paths, const Input& input, const Console& console,
                   const ChangeRunner& change, std::ostream& failure) {
    const ClassDescription& description = *input.description;
    const std::filesystem::path& target = input.target;
    if (change && options.change.Any())
        return change(target, description, GenerateClassFile(description, TraceOf(options, console)));
    if (options.toStdout)
        return {0, [&] { return WriteToStdout(GenerateClassFile(description, TraceOf(options, console)), console); }};
    return {RefuseUnlessReplaceable(target, failure),
            [&] { return WriteToFolder(paths, target, description, TraceOf(options, console), console); }};
}

// The class file and what it is made from: the description, unless it came
// on standard input, and the class files that the checks read for it.
files::Dependency DependencyOf(const Input& input) {
    files::Dependency dependency{files::Utf8FromPath(input.target), {}};
    if (input.path != "-") dependency.sources.push_back(input.path);
    for (const std::string& read : input.classFilesRead) dependency.sources.push_back(read);
    return dependency;
}

int WriteDepfile(const std::filesystem::path& path, const std::vector<files::Dependency>& dependencies,
                 const Console& console) {
    if (const auto unnamable = files::UnnamablePath(dependencies)) {
        Say(console.err, files::Utf8FromPath(path) + ": cannot name " + *unnamable + "; nothing was written");
        return kInputError;
    }
    if (const auto unmade = files::MakeOutputFolder(path.parent_path())) {
        Say(console.err, *unmade);
        return kIoError;
    }
    const std::string rules = files::DependencyRules(dependencies);
    // Left as it is when it says the same already, as a class file is.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        const files::ReadResult read = files::ReadRegularFile(files::Utf8FromPath(path), "a dependency file");
        if (!read.failure && read.bytes == rules) return 0;
    }
    return ReplaceOutput(path, files::ContentOf(rules), console.err);
}

}  // namespace

int MoreSevere(int status, int other) {
    const auto rank = [](int code) {
        return code == kIoError ? 3 : code == kInputError ? 2 : code == kWouldChange ? 1 : 0;
    };
    return rank(other) > rank(status) ? other : status;
}

void Report(std::ostream& err, const std::string& input, const Problem& problem, bool warning) {
    Diagnose(err, DiagnosticOf(input, problem, warning ? Severity::Warning : Severity::Error));
}

bool Silenced(const Options& options, const Problem& warning) {
    return std::find(options.silenced.begin(), options.silenced.end(), warning.code) != options.silenced.end();
}

int RefuseUnderStrict(std::ostream& err, const std::string& name, std::size_t warnings) {
    Say(err, name + ": " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
                 " with --strict: nothing written");
    return kInputError;
}

int RunGenerator(const Options& options, const Console& console, const ChangeRunner& change) {
    const RunPaths paths = PathsOf(options);
    WarnOfIncludeFolders(options, paths, console);
    std::vector<Input> inputs;
    SeenInputs seen;
    for (const std::string& path : options.inputs) {
        if (seen.Named(path)) continue;
        Input input = Load(path, paths, console);
        if (seen.Read(input.stamp)) continue;
        inputs.push_back(std::move(input));
    }
    const std::string first = inputs.empty() ? std::string() : inputs.front().name;
    // Unchecked classes are not written, nor is a run whose parents form a loop.
    bool ordered = false;
    std::vector<class_file::ClassFileInFolder> folder;  // the class files already where the run writes
    int status = Guarded(first, console, [&] {
        ordered = PutParentsFirst(inputs, console);
        if (!ordered) return 0;
        InheritAll(paths, inputs, console);
        if (!options.toStdout) folder = class_file::ClassFilesIn(paths.folder.empty() ? "." : paths.folder);
        CheckAll(options, folder, inputs, console);
        return CheckRenames(options, folder, inputs, console) ? 0 : kInputError;
    });
    if (status != 0) return status;
    for (const Input& input : inputs) status = MoreSevere(status, input.status);
    if (!ordered) return MoreSevere(status, kInputError);
    if (options.strict && RefusedByStrict(inputs, console)) return MoreSevere(status, kInputError);
    std::vector<std::pair<const Input*, PlannedOutput>> plans;
    std::ostringstream failures;  // of plain writes, said at once only under --strict
    bool failed = false;
    for (const Input& input : inputs) {
        if (!input.description) continue;
        ReportOutOfMemoryAtTerminate(input.name, kIoError);
        PlannedOutput plan;
        plan.status = Guarded(input.name, console, [&] {
            plan = Plan(options, paths, input, console, change, failures);
            return plan.status;
        });
        failed |= plan.status != 0;
        plans.emplace_back(&input, std::move(plan));
    }
    if (options.strict && failed) {
        console.err << failures.str();
        if (inputs.size() > 1) Say(console.err, "with --strict, nothing was written for any description");
        for (const auto& [input, plan] : plans) status = MoreSevere(status, plan.status);
        return MoreSevere(status, kInputError);
    }
    // The dependency file is written first, so that one which cannot be
    // written stops the run before any class file is.
    if (!options.depfile.empty()) {
        std::vector<files::Dependency> dependencies;
        for (const auto& [input, plan] : plans)
            if (plan.status == 0) dependencies.push_back(DependencyOf(*input));
        const int written = WriteDepfile(paths.depfile, dependencies, console);
        if (written != 0) return MoreSevere(status, written);
    }
    std::vector<std::string> written;
    for (const auto& [input, plan] : plans) {
        ReportOutOfMemoryAtTerminate(input->name, kIoError);
        const int outcome = plan.write ? Guarded(input->name, console, plan.write) : plan.status;
        if (outcome == 0 && plan.write) written.push_back(input->description->className);
        status = MoreSevere(status, outcome);
    }
    if (options.toStdout || options.change.diff || options.change.check) return status;
    return MoreSevere(status, Guarded(first, console, [&] {
                          NoteStaleDescendants(options, paths, folder, written, console);
                          return 0;
                      }));
}

}  // namespace quorvex::cli
