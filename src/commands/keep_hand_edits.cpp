/*
 * Decides whether the file at a path carries hand edits, and merges them into newly generated
 * text. ReadTargetFile sorts the file by comparing its bytes first with what the wanted class
 * generates and then with what its own declarations generate. The read result is kept, since the
 * replacement is made under a condition built from it. File and generator are reached through
 * ClassFileAccess, for which DirectAccess gives the plain functions.
 */
#include "commands/keep_hand_edits.hpp"

#include <system_error>
#include <utility>

#include "files/replace_file.hpp"
#include "files/unchanged_file.hpp"
#include "files/utf8_path.hpp"
#include "generate/generate_class.hpp"

namespace quorvex::commands {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kClassFile = "a class file";

std::string Generate(const ClassDescription& description) {
    // The generator takes a trace; this one is handed over only to fill that place.
    NullTrace none;
    return GenerateClassFile(description, none);
}

std::optional<std::string> ReplaceIfUnchanged(const fs::path& path, const std::string& bytes,
                                              const files::ReadResult& read) {
    return CommitHandEdits(path, bytes, read,
                           [](const fs::path& target, const std::string& content,
                              const files::ReplaceCondition& condition) {
                               return files::ReplaceWholeFile(target, content, condition);
                           });
}

}  // namespace

ClassFileAccess DirectAccess() {
    return {[](const fs::path& path) { return files::ReadRegularFile(files::Utf8FromPath(path), kClassFile); },
            [](std::string_view bytes) { return class_file::ReadClassFile(bytes); }, Generate, ReplaceIfUnchanged};
}

// Where no regular file stands, such as a folder of that name, BUILD goes on
// and fails to create the file as it always has. The very bytes the class
// generates need no reading back.
TargetFile ReadTargetFile(const fs::path& path, const ClassDescription& wanted, const ClassFileAccess& access) {
    TargetFile target;
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined counts as no
    // regular file and the kind stays None.
    if (!fs::is_regular_file(path, error)) return target;
    target.read = access.read(path);
    if (target.read.failure) {
        target.kind = TargetKind::NotClassFile;
        target.notClassFile = target.read.failure->message;
        return target;
    }
    target.generated = access.generate(wanted);
    const std::string& bytes = target.read.bytes;
    // Holds unless a test below changes it. A file made from an older description with two
    // methods, when three are wanted, differs from `generated` but equals what its own
    // declarations generate, so it stays Untouched.
    target.kind = TargetKind::Untouched;
    if (bytes == target.generated) return target;
    class_file::ReadClass read = access.readBack(bytes);
    if (!read.description) {
        target.kind = TargetKind::NotClassFile;
        target.notClassFile = class_file::LineErrorText(read.error);
    } else if (access.generate(*read.description) != bytes) {
        target.kind = TargetKind::HandEdited;
        // Kept so that MergeHandEdits need not read the bytes back again.
        target.readBack = std::move(read);
    }
    return target;
}

FileOnDisk ReadFileOnDisk(const fs::path& path, const ClassFileAccess& access) {
    FileOnDisk file;
    std::error_code error;
    // Unlike ReadTargetFile, this lets a folder through to the read, whose failure then explains
    // it.
    if (!fs::exists(fs::status(path, error))) return file;
    file.read = access.read(path);
    file.present = !file.read.failure;
    return file;
}

update::UpdateResult MergeHandEdits(const TargetFile& target, const ClassDescription& wanted) {
    // Dereferences readBack, which ReadTargetFile fills only for HandEdited, so other kinds must
    // not come here.
    return update::UpdateReadClassFile(target.read.bytes, *target.readBack, wanted, target.generated);
}

update::UpdateResult MergeHandEdits(std::string_view onDisk, const ClassDescription& wanted, std::string generated,
                                    std::span<const std::string> placedAnew) {
    // Takes bare text and has no earlier reading to pass on, which lets the caller change the text
    // before merging.
    return update::UpdateClassFile(onDisk, wanted, std::move(generated), placedAnew);
}

// The file is replaced only while it is still the one that was read.
files::ReplaceCondition WhileUnchanged(const fs::path& path, const files::ReadResult& read) {
    return files::UnchangedSince(files::Utf8FromPath(path), read);
}

}  // namespace quorvex::commands
