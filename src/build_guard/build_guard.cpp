/*
 * Decides, before a class file is written, whether BUILD may go ahead, and asks the user where the
 * class has warnings or the file on disk holds something to lose. MayWrite runs the class checks
 * first and then compares the file on disk with the bytes the description generates. True leaves
 * the writing to the caller; false means that a status has already been shown and nothing is left
 * to write. When the user keeps changes made by hand, the merge and the write happen here, and the
 * answer is still false so that BUILD does not write over the merged file.
 */
#include "build_guard/build_guard.hpp"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "checks/class_checks.hpp"
#include "checks/window_terms.hpp"
#include "class_build/class_build.hpp"
#include "common/cp1252.hpp"
#include "files/class_folder.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/utf8_path.hpp"
#include "generator/class_writer.hpp"
#include "update/class_update.hpp"
#include "update/existing_class_file.hpp"

namespace quorvex::guard {
namespace {

namespace fs = std::filesystem;

// The window's paths are Windows-1252, like every text it holds.
fs::path PathOf(std::string_view fullPath) {
    return files::PathFromUtf8(Cp1252ToUtf8(fullPath));
}

std::string FileNameOf(std::string_view fullPath) {
    // Either separator counts, so "C:\out\Move.inc" gives "Move.inc". A path without one is a bare
    // file name and comes back whole.
    const std::size_t slash = fullPath.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? fullPath : fullPath.substr(slash + 1));
}

// At most one of the two is set. Neither is set when no regular file stands at the path, and
// MayReplace then lets BUILD go on.
struct OnDisk {
    std::optional<std::string> bytes;    // nothing when no file is there
    std::optional<std::string> failure;  // why a file that is there cannot be read
};

// No class file is anywhere near the description's limit; the limit only
// keeps a huge file of that name from being read whole. Where no regular
// file stands, such as a folder of that name, BUILD goes on and fails to
// create the file as it always has.
OnDisk ReadOnDisk(const std::string& fullPath) {
    std::error_code error;
    const fs::path path = PathOf(fullPath);
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // having no regular file.
    if (!fs::is_regular_file(path, error)) return {};
    files::ReadResult read = files::ReadDescription(files::Utf8FromPath(path));
    // Bytes stay empty here, so MayReplace skips the comparison and the merge and goes straight to
    // its last question, with this message as the reason.
    if (read.failure) return {std::nullopt, read.failure->message};
    return {std::move(read.bytes), std::nullopt};
}

std::string GenerateClassFile(const ClassDescription& description) {
    NullTrace none;
    return quorvex::GenerateClassFile(description, none);
}

// Plural(1, "conflict") gives "1 conflict" and Plural(2, "conflict") gives "2 conflicts"; it fits
// only words that take a plain "s".
std::string Plural(std::size_t count, std::string_view one) {
    return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

// Each conflict gets one line that pairs a line of the file on disk with a line of the newly
// generated file, so the user can compare both places.
std::string ConflictsText(const std::string& fileName, const std::vector<update::UpdateConflict>& conflicts) {
    std::string text = fileName + " was not written: its changes made by hand meet the window's changes.\n\n";
    for (const update::UpdateConflict& conflict : conflicts)
        text += "line " + std::to_string(conflict.theirsLine) + " of " + fileName + " (" + conflict.block +
                ") meets line " + std::to_string(conflict.oursLine) + " of the new file\n";
    return text;
}

}  // namespace

std::string NothingWrittenStatus(std::string_view why) {
    return "Nothing Written: " + std::string(why);
}

std::string UpToDateStatus(std::string_view fullPath) {
    return "Up To Date: " + std::string(fullPath);
}

// A path that BUILD cannot write to is not worth a question.
bool GuardedBuild::MayWrite(const std::string& fullPath) {
    if (!FitsMaxPath(fullPath)) return true;
    // The order matters: a No to the warnings ends the build before the file on disk is read or
    // asked about.
    return ChecksPass(fullPath) && MayReplace(fullPath);
}

bool GuardedBuild::ChecksPass(const std::string& fullPath) {
    const std::vector<checks::ClassFileInFolder> folder = files::ClassFilesIn(PathOf(fullPath).parent_path());
    // No load warnings are passed, so none of the checks is silenced on their account.
    const std::vector<Problem> warnings = checks::CheckClass(description_, folder, {});
    if (warnings.empty()) return true;
    const std::string question = checks::BuildWarningsQuestion(warnings, description_);
    // Only Yes continues past the warnings; another answer shows their count and stops.
    if (questions_.Ask(question, Choices::YesNo, Answer::No) == Answer::Yes) return true;
    status_.Show(NothingWrittenStatus("the class has " + Plural(warnings.size(), "warning")));
    return false;
}

bool GuardedBuild::MayReplace(const std::string& fullPath) {
    const OnDisk onDisk = ReadOnDisk(fullPath);
    const std::string fileName = FileNameOf(fullPath);
    // Holds the reason for the last question. It starts as the read failure, and a file that reads
    // well but is no class file fills it in below.
    std::optional<std::string> notClassFile = onDisk.failure;
    if (onDisk.bytes) {
        // The very bytes BUILD is about to write need no reading back.
        if (*onDisk.bytes == GenerateClassFile(description_)) return true;
        const update::ExistingFile existing = update::ClassifyExistingFile(onDisk.bytes);
        switch (existing.kind) {
            case update::ExistingFileKind::Missing:
            // Nothing made by hand would be lost, so the file is replaced without a question.
            case update::ExistingFileKind::Untouched: return true;
            case update::ExistingFileKind::NotClassFile:
                notClassFile = "line " + std::to_string(existing.unreadable.line) + ": " + existing.unreadable.message;
                break;
            case update::ExistingFileKind::HandEdited: {
                const std::string question = fileName +
                                             " holds changes made by hand. Yes: keep them (update the file). No: "
                                             "replace the file. Cancel: write nothing.";
                const Answer answer = questions_.Ask(question, Choices::YesNoCancel, Answer::Yes);
                if (answer == Answer::No) return true;
                // KeepHandEdits writes the file itself and shows its own status, which is why Yes
                // also ends in false.
                if (answer == Answer::Yes) KeepHandEdits(fullPath, *onDisk.bytes);
                else status_.Show(NothingWrittenStatus(fullPath + " was left as it was"));
                return false;
            }
        }
    }
    if (!notClassFile) return true;
    const std::string question =
        fileName + " is not a class file (" + *notClassFile + "). Replace it with the class file?";
    if (questions_.Ask(question, Choices::YesNo, Answer::No) == Answer::Yes) return true;
    status_.Show(NothingWrittenStatus(fullPath + " is not a class file"));
    return false;
}

// Ends in one of three ways: conflicts, where the file stays as it is; a merge equal to the file,
// where no write is needed; or a replaced file.
void GuardedBuild::KeepHandEdits(const std::string& fullPath, const std::string& onDisk) {
    const update::UpdateResult merged = update::UpdateClassFile(onDisk, description_);
    if (!merged.bytes) {
        questions_.Tell(ConflictsText(FileNameOf(fullPath), merged.conflicts));
        status_.Show(NothingWrittenStatus(Plural(merged.conflicts.size(), "conflict") + " in " + fullPath));
        return;
    }
    if (*merged.bytes == onDisk) {
        status_.Show(UpToDateStatus(fullPath));
        return;
    }
    status_.Show("Writing: " + fullPath + "...");
    const std::optional<std::string> failure = files::ReplaceFile(PathOf(fullPath), *merged.bytes);
    // A value returned by ReplaceFile means failure; nothing means that the file was written.
    status_.Show(failure ? kWriteFailedStatus : kFileWrittenStatus);
}

}  // namespace quorvex::guard
