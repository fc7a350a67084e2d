/*
 * Decides whether BUILD may write the class file, asking the user where the answer isn't plain.
 * MayWrite takes the class from the window once, then resolves its ancestors, gathers warnings and
 * looks at the file on disk, stopping at the first step that says no. The steps share
 * `description_` and `ancestors_`, so their order matters. A false answer means that BUILD must
 * not write, and the status already says why. It doesn't always mean that nothing was written:
 * when the user keeps hand edits, the merged file is written here.
 */
#include "commands/build_guard.hpp"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "checks/class_checks.hpp"
#include "checks/window_terms.hpp"
#include "class_build/class_build.hpp"
#include "common/cp1252.hpp"
#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "files/class_folder.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/unchanged_file.hpp"
#include "files/utf8_path.hpp"
#include "generator/build_status.hpp"
#include "inheritance/overrides.hpp"
#include "inheritance/parent_members.hpp"
#include "update/class_update.hpp"
#include "update/existing_class_file.hpp"

namespace quorvex::commands {
namespace {

namespace fs = std::filesystem;

// The window's paths are Windows-1252, like every text it holds.
fs::path PathOf(std::string_view fullPath) {
    return files::PathFromUtf8(Cp1252ToUtf8(fullPath));
}

// Takes either kind of slash: "C:\out/a.txt" gives "a.txt". A path without a slash is returned
// whole, and one that ends in a slash gives an empty name.
std::string FileNameOf(std::string_view fullPath) {
    const std::size_t slash = fullPath.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? fullPath : fullPath.substr(slash + 1));
}

constexpr std::string_view kClassFile = "a class file";

// `present` can be true while `read` holds a failure: the file is there but couldn't be read.
// MayReplace treats the two cases differently, so test `present` first.
struct OnDisk {
    bool present = false;
    files::ReadResult read;  // without a stamp when no file is there
};

// Where no regular file stands, such as a folder of that name, BUILD goes on
// and fails to create the file as it always has.
OnDisk ReadOnDisk(const std::string& fullPath) {
    // With an error code the test doesn't throw; a path that can't be examined counts as no file.
    std::error_code error;
    const fs::path path = PathOf(fullPath);
    if (!fs::is_regular_file(path, error)) return {};
    return {true, files::ReadRegularFile(files::Utf8FromPath(path), kClassFile)};
}

std::string GenerateClassFile(const ClassDescription& description) {
    NullTrace none;
    // The qualified name reaches the generator; without it the call would also find the function
    // it stands in.
    return quorvex::GenerateClassFile(description, none);
}

// One takes no "s" and zero does: "1 warning", "0 warnings", "2 warnings".
std::string Plural(std::size_t count, std::string_view one) {
    return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

std::string ConflictsText(const std::string& fileName, const std::vector<update::UpdateConflict>& conflicts) {
    std::string text = fileName + " was not written: its changes made by hand meet the window's changes.\n\n";
    for (const update::UpdateConflict& conflict : conflicts)
        text += "line " + std::to_string(conflict.onDiskLine) + " of " + fileName + " (" + conflict.block +
                ") meets line " + std::to_string(conflict.generatedLine) + " of the new file\n";
    return text;
}

// The procedures an update kept although their methods are gone.
std::string KeptProceduresText(const std::string& fileName, const std::vector<Problem>& kept,
                               const ClassDescription& description) {
    std::string text = fileName + " was written. It keeps these procedures, edited by hand, whose methods are no "
                       "longer in the class:\n\n";
    for (const Problem& procedure : kept) text += checks::WarningInWindowTerms(procedure, description) + "\n";
    return text;
}

// What the command line warns of as it reads a description, such as a
// class name longer than the file uses, for the window's class too.
std::vector<Problem> DescriptionWarnings(const ClassDescription& description) {
    // The class is written out as JSON and loaded again, since it is the loader that gives these
    // warnings. When the loader gives no description back, the list is empty.
    LoadedDescription loaded = LoadDescription(DescriptionToJson(description));
    return loaded.description ? std::move(loaded.warnings) : std::vector<Problem>{};
}

}  // namespace

// A path that BUILD cannot write to is not worth a question.
bool AskingBuildGuard::MayWrite(const std::string& fullPath) {
    if (!FitsMaxPath(fullPath)) return true;
    // Taken once, so that the checks, the comparison with the disk and the merge all work on the
    // same class.
    description_ = describe_();
    // Inherits must run first, because ChecksPass reads the ancestors it stores. Each && also
    // keeps a later question from being asked once a step has refused.
    return Inherits(fullPath) && ChecksPass(fullPath) && MayReplace(fullPath);
}

// The ancestors' class files are looked for in the save folder.
bool AskingBuildGuard::Inherits(const std::string& fullPath) {
    const fs::path folders[] = {PathOf(fullPath).parent_path()};
    inheritance::Inherited inherited = inheritance::InheritFrom(description_, folders);
    ancestors_ = std::move(inherited.ancestors);
    if (!inherited.refused) return true;
    status_.Show(NotWrittenStatus(WindowText(inherited.refused->message)));
    return false;
}

// Warnings from three sources, the loader, the class checks against the folder's other files and
// the check of the parent's members, go into one list, so the user answers a single question for
// them all. Anything but Yes refuses.
bool AskingBuildGuard::ChecksPass(const std::string& fullPath) {
    const std::vector<class_file::ClassFileInFolder> folder = files::ClassFilesIn(PathOf(fullPath).parent_path());
    std::vector<Problem> warnings = DescriptionWarnings(description_);
    for (Problem& warning : checks::CheckClass(description_, folder, {})) warnings.push_back(std::move(warning));
    for (Problem& warning : inheritance::CheckParentMembers(description_, ancestors_)) warnings.push_back(std::move(warning));
    if (warnings.empty()) return true;
    const std::string question = checks::BuildWarningsQuestion(warnings, description_);
    if (questions_.Ask(question, Choices::YesNo, Answer::No) == Answer::Yes) return true;
    status_.Show(NotWrittenStatus("The class has " + Plural(warnings.size(), "warning")));
    return false;
}

// No question is asked when no file is there, when its bytes are those about to be written or when
// it is untouched. Hand edits go to AskToKeepHandEdits. What can't be read, or isn't a class file,
// falls through to the question at the end, with the reason in `notClassFile`.
bool AskingBuildGuard::MayReplace(const std::string& fullPath) {
    const OnDisk onDisk = ReadOnDisk(fullPath);
    if (!onDisk.present) return true;
    const std::string fileName = FileNameOf(fullPath);
    std::string notClassFile;
    if (onDisk.read.failure) {
        notClassFile = onDisk.read.failure->message;
    } else {
        const std::string& bytes = onDisk.read.bytes;
        // The very bytes BUILD is about to write need no reading back.
        if (bytes == GenerateClassFile(description_)) return true;
        const update::ExistingFile existing = update::ClassifyExistingFile(bytes);
        switch (existing.kind) {
            case update::ExistingFileKind::Missing:
            case update::ExistingFileKind::Untouched: return true;
            case update::ExistingFileKind::HandEdited: return AskToKeepHandEdits(fullPath, onDisk.read);
            case update::ExistingFileKind::NotClassFile:
                notClassFile = class_file::LineErrorText(existing.unreadable);
                break;
        }
    }
    const std::string question = fileName + " is not a class file (" + notClassFile + "). Replace it with the class file?";
    if (questions_.Ask(question, Choices::YesNo, Answer::No) == Answer::Yes) return true;
    status_.Show(NotWrittenStatus(fullPath + " is not a class file"));
    return false;
}

// Only No returns true, which lets BUILD replace the file and drop the hand edits. After Yes the
// answer is still false even though the merge succeeded: KeepHandEdits has done the writing, and
// BUILD would otherwise overwrite the merged file with the plain generated one.
bool AskingBuildGuard::AskToKeepHandEdits(const std::string& fullPath, const files::ReadResult& onDisk) {
    const std::string question = FileNameOf(fullPath) +
                                 " holds changes made by hand. Yes: keep them (update the file). No: replace the "
                                 "file. Cancel: write nothing.";
    const Answer answer = questions_.Ask(question, Choices::YesNoCancel, Answer::Yes);
    if (answer == Answer::No) return true;
    if (answer == Answer::Yes) KeepHandEdits(fullPath, onDisk);
    else status_.Show(NotWrittenStatus(fullPath + " was left as it was"));
    return false;
}

// The file is replaced only while it is still the one that was read, as
// --update replaces it.
void AskingBuildGuard::KeepHandEdits(const std::string& fullPath, const files::ReadResult& onDisk) {
    // The result is tested in a fixed order: unreadable first, then no bytes, which means
    // conflicts, and only then are the bytes used. Each way out sets the status, since the caller
    // returns false and adds no message of its own.
    const update::UpdateResult merged = update::UpdateClassFile(onDisk.bytes, description_);
    if (merged.unreadable) {
        questions_.Tell(FileNameOf(fullPath) + " was not written: line " + std::to_string(merged.unreadable->line) +
                        ": " + WindowText(merged.unreadable->message));
        status_.Show(NotWrittenStatus(fullPath + " holds another class"));
        return;
    }
    if (!merged.bytes) {
        questions_.Tell(ConflictsText(FileNameOf(fullPath), merged.conflicts));
        status_.Show(NotWrittenStatus(Plural(merged.conflicts.size(), "conflict") + " in " + fullPath));
        return;
    }
    // A merge that changes nothing writes nothing, so the file on disk isn't touched.
    if (*merged.bytes == onDisk.bytes) {
        status_.Show(UpToDateStatus(fullPath));
        return;
    }
    status_.Show("Writing: " + fullPath + "...");
    const fs::path path = PathOf(fullPath);
    const std::optional<std::string> failure =
        files::ReplaceFile(path, *merged.bytes, files::UnchangedSince(files::Utf8FromPath(path), onDisk));
    if (failure) {
        status_.Show(WriteFailedStatus(WindowText(*failure)));
        return;
    }
    // Warnings of a merge that gave bytes are the procedures kept without a method. The file is
    // already written by now, so they are told and not asked about: the status gives their number
    // and the message lists them.
    if (merged.warnings.empty()) {
        status_.Show(FileWrittenStatus(fullPath));
        return;
    }
    status_.Show(FileWrittenStatus(fullPath) + ", keeping " + Plural(merged.warnings.size(), "procedure") +
                 " of no method");
    questions_.Tell(KeptProceduresText(FileNameOf(fullPath), merged.warnings, description_));
}

}  // namespace quorvex::commands
