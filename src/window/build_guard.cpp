/*
 * Decides for BUILD whether a class file may be written, asking the user where that is not clear.
 * MayWrite describes the class, resolves its ancestors, reads the file in the way, runs the checks
 * and then chooses by the kind of that file. The steps hand results on through members: the
 * description and the path come first, the ancestors next, and the folder scan is kept for the
 * look at the classes below after the write. True leaves the writing to BUILD; false means that
 * the status line already tells the outcome, which may be a merge written here.
 */
#include "window/build_guard.hpp"

#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "class_file/class_folder.hpp"
#include "commands/check_before_write.hpp"
#include "common/cp1252.hpp"
#include "description/description.hpp"
#include "files/utf8_path.hpp"
#include "update/class_update.hpp"
#include "window/build_status.hpp"
#include "window/classes_below.hpp"
#include "window/window_terms.hpp"

namespace quorvex {
namespace {

namespace fs = std::filesystem;

// Only an "s" is added, so `one` must be a word with a regular plural: 1 gives "1 warning", 0 and
// 2 give "0 warnings" and "2 warnings".
std::string Plural(std::size_t count, std::string_view one) {
    return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

// The procedures an update kept although their methods are gone.
std::string KeptProceduresText(const std::string& fileName, const std::vector<Problem>& kept,
                               const ClassDescription& description) {
    std::string text = fileName + " was written. It keeps these procedures, edited by hand, whose methods are no "
                       "longer in the class:\n\n";
    for (const Problem& procedure : kept) text += WarningInWindowTerms(procedure, description) + "\n";
    return text;
}

}  // namespace

// An exception has to end in false: on true BUILD would go on to create the file, which replaces
// the one there, although the checks and questions were not finished.
bool AskingBuildGuard::MayWrite(const std::string& fullPath) {
    try {
        return Guard(fullPath);
    } catch (const std::exception& failure) {
        status_.Show(WriteFailedStatus(FailureReason(failure)));
        return false;
    }
}

// The ancestors' class files are looked for in the save folder.
bool AskingBuildGuard::Inherits() {
    // ResolveAncestors takes a list of folders; the window has just the one that the class file
    // itself goes to.
    const fs::path folders[] = {path_.parent_path()};
    commands::ResolvedClass resolved = commands::ResolveAncestors(description_, folders);
    ancestors_ = std::move(resolved.ancestors);
    // Set on both branches, so that a note from an earlier call does not stay behind. The leading
    // comma lets it follow the path directly, as in "File Written! <path>, note: ...".
    writtenNote_ = resolved.skippedChecks ? ", note: " + WindowText(*resolved.skippedChecks) : std::string();
    if (!resolved.refused) return true;
    status_.Show(NotWrittenStatus(WindowText(resolved.refused->message)));
    return false;
}

// A path that BUILD cannot write to is not worth a question.
bool AskingBuildGuard::Guard(const std::string& fullPath) {
    // True lets BUILD go on to its own length check, which shows the path as too long and returns
    // before it creates a file or asks for the inherited code.
    if (!FitsMaxPath(fullPath)) return true;
    description_ = describe_();
    // The window's paths are Windows-1252, like every text it holds.
    path_ = files::PathFromUtf8(Cp1252ToUtf8(fullPath));
    // Needs both assignments above: it resolves the ancestors of description_ in the parent folder
    // of path_.
    if (!Inherits()) return false;
    // The file is read once, and the scan, the question and the merge all work on this one
    // reading. The checks come first, so a class turned down for its warnings raises no question
    // about replacing the file.
    const commands::TargetFile target = commands::ReadTargetFile(path_, description_, access_);
    return ChecksPass(target) && MayReplace(fullPath, target);
}

// The file in the way was read already: the scan takes its bytes from there.
bool AskingBuildGuard::ChecksPass(const commands::TargetFile& target) {
    const class_file::KnownFile known{path_, target.read.bytes};
    // With no file there, or one that could not be read, there are no bytes to hand on, and the
    // scan gets null instead.
    const bool wasRead = target.kind != commands::TargetKind::None && !target.read.failure;
    // Kept in a member because AfterWrite hands this same scan, taken before the write, to
    // UpdateClassesBelow.
    classFiles_ = class_file::ClassFilesIn(path_.parent_path(), wasRead ? &known : nullptr);
    // What the command line warns of as it reads a description, such as a
    // class name longer than the file uses, for the window's class too.
    const std::vector<Problem> loadWarnings = CheckFieldRules(description_).warnings;
    // The window's class is a run of one, written to no other class's file.
    const commands::ClassToCheck window[] = {{"", description_, ancestors_, loadWarnings, {}}};
    // Index 0 is the window's class, the only element of the run.
    const std::vector<Problem> warnings = commands::RunChecks(window, classFiles_).WarningsOf(0);
    if (warnings.empty()) return true;
    const std::string question = BuildWarningsQuestion(warnings, description_);
    // No is the default, so writing despite warnings takes a deliberate Yes.
    if (questions_.Ask(question, Choices::YesNo, Answer::No) == Answer::Yes) return true;
    status_.Show(NotWrittenStatus("The class has " + Plural(warnings.size(), "warning")));
    return false;
}

// No file or an untouched one goes ahead without a question, and hand edits get their own
// three-way question. Only a file that is not a class file leaves the switch and reaches the
// question below it.
bool AskingBuildGuard::MayReplace(const std::string& fullPath, const commands::TargetFile& target) {
    switch (target.kind) {
        case commands::TargetKind::None:
        case commands::TargetKind::Untouched: return true;
        case commands::TargetKind::HandEdited: return AskToKeepHandEdits(fullPath, target);
        case commands::TargetKind::NotClassFile: break;
    }
    const std::string question =
        FileNameOf(fullPath) + " is not a class file (" + InWindowWords(target.notClassFile) + "). Replace it with the class file?";
    if (questions_.Ask(question, Choices::YesNo, Answer::No) == Answer::Yes) return true;
    status_.Show(NotWrittenStatus(fullPath + " is not a class file"));
    return false;
}

// Only No gives true, which makes BUILD create the file anew over the edits. Yes gives false even
// when the merge succeeds, because the file has then been dealt with here and BUILD must not write
// over it. The default is Yes, the answer that keeps the edits.
bool AskingBuildGuard::AskToKeepHandEdits(const std::string& fullPath, const commands::TargetFile& target) {
    const std::string question = FileNameOf(fullPath) +
                                 " holds changes made by hand. Yes: keep them (update the file). No: replace the "
                                 "file. Cancel: write nothing.";
    const Answer answer = questions_.Ask(question, Choices::YesNoCancel, Answer::Yes);
    if (answer == Answer::No) return true;
    if (answer == Answer::Yes) KeepHandEdits(fullPath, target);
    else status_.Show(NotWrittenStatus(fullPath + " was left as it was"));
    return false;
}

// Each outcome returns before the next is looked at: another class in the file, then conflicts,
// then a merge that changes nothing, then the write. Past the second test merged.bytes is known to
// hold a value, which the later steps dereference.
void AskingBuildGuard::KeepHandEdits(const std::string& fullPath, const commands::TargetFile& target) {
    const update::UpdateResult merged = commands::MergeHandEdits(target, description_);
    if (merged.unreadable) {
        questions_.Tell(NotWrittenAtLine(FileNameOf(fullPath), *merged.unreadable));
        status_.Show(NotWrittenStatus(fullPath + " holds another class"));
        return;
    }
    if (!merged.bytes) {
        questions_.Tell(ConflictsText(FileNameOf(fullPath), merged.conflicts, "the window's changes"));
        status_.Show(NotWrittenStatus(Plural(merged.conflicts.size(), "conflict") + " in " + fullPath));
        return;
    }
    // Nothing is written when the merge gives the bytes already on disk, but the classes below are
    // still looked at, through ShowWritten.
    if (*merged.bytes == target.read.bytes) {
        ShowWritten(UpToDateStatus(fullPath) + writtenNote_);
        return;
    }
    status_.Show("Writing: " + fullPath + "...");
    // The merge is written here and not through BUILD's ClassFileCreator. BUILD returns as soon as
    // MayWrite gives false, so the note and the look at the classes below, which it adds after its
    // own writes, have to be added here as well.
    const std::optional<std::string> failure = access_.replace(path_, *merged.bytes, target.read);
    if (failure) {
        status_.Show(WriteFailedStatus(WindowText(*failure)));
        return;
    }
    if (merged.warnings.empty()) {
        ShowWritten(KeptHandEditsStatus(fullPath) + writtenNote_);
        return;
    }
    const std::string written = FileWrittenStatus(fullPath) + ", keeping " + Plural(merged.warnings.size(), "procedure") +
                                " of no method" + writtenNote_;
    // Not ShowWritten, because the message about the kept procedures belongs between its two
    // steps: the status line tells of the write first, then the user reads the message, and only
    // then may questions about the classes below follow.
    status_.Show(written);
    questions_.Tell(KeptProceduresText(FileNameOf(fullPath), merged.warnings, description_));
    AddClassesBelow(written);
}

// A failure here leaves the class file written: the status line says so
// and what stopped the look below.
std::string AskingBuildGuard::AfterWrite() {
    // Runs after either kind of write: BUILD calls it after its own, AddClassesBelow after a
    // merge. Its own catch keeps a failure here from reaching the one in MayWrite, which would
    // call the finished merge a failed write.
    try {
        const ClassesBelowOutcome outcome =
            UpdateClassesBelow(classFiles_, description_.className, path_.parent_path(), questions_, access_);
        return ClassesBelowStatus(outcome);
    } catch (const std::exception& failure) {
        return ", the classes below were not looked at: " + FailureReason(failure);
    }
}

void AskingBuildGuard::ShowWritten(const std::string& status) {
    status_.Show(status);
    AddClassesBelow(status);
}

// `shown` is on the status line already.
void AskingBuildGuard::AddClassesBelow(const std::string& shown) {
    const std::string below = AfterWrite();
    // The whole text is shown again with the addition at its end, as BUILD does after its own
    // write.
    if (!below.empty()) status_.Show(shown + below);
}

}  // namespace quorvex
