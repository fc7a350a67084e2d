#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "class_file/class_file_reader.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "model/class_description.hpp"
#include "update/class_update.hpp"

namespace quorvex::commands {

// How keeping hand edits reaches the file and the generator: the file is
// read once, read back once, and the class generated once.
struct ClassFileAccess {
    std::function<files::ReadResult(const std::filesystem::path&)> read;
    std::function<class_file::ReadClass(std::string_view)> readBack;
    std::function<std::string(const ClassDescription&)> generate;
    // Replaces the file only while it is still the one read; the failure, or nothing.
    std::function<std::optional<std::string>(const std::filesystem::path&, const std::string&,
                                             const files::ReadResult&)>
        replace;
};

// The file system and the generator themselves.
ClassFileAccess DirectAccess();

// What stands where the class file is to be written.
enum class TargetKind {
    None,          // nothing, or something other than a regular file
    Untouched,     // the very file the class generates, or one its own declarations generate
    HandEdited,    // a class file that differs from what its declarations generate
    NotClassFile,  // a file that cannot be read, or that the class-file reader refuses
};

struct TargetFile {
    TargetKind kind = TargetKind::None;
    files::ReadResult read;                    // the bytes, with the stamp a replacement checks
    std::string generated;                     // the wanted class's file, made once anything is there
    std::optional<class_file::ReadClass> readBack;  // for HandEdited: what its declarations describe
    std::string notClassFile;                  // for NotClassFile: why, with the line
};

// Reads what stands at `path` once and tells what it is.
TargetFile ReadTargetFile(const std::filesystem::path& path, const ClassDescription& wanted,
                          const ClassFileAccess& access);

// Keeping hand edits has two steps: deciding (read the file once, merge,
// find the conflicts and warnings) and committing (replace the file only
// while it is still the one read). The window decides and commits at once;
// the command line decides for every description before it commits any.

// The file on disk as read once; a read without a stamp stands for a file
// found missing, which the commit then expects to be missing still.
struct FileOnDisk {
    files::ReadResult read;
    bool present = false;

    std::optional<std::string_view> Bytes() const {
        return present ? std::optional<std::string_view>(read.bytes) : std::nullopt;
    }
};

// Reads whatever stands at `path`; `read.failure` says why it cannot be read.
FileOnDisk ReadFileOnDisk(const std::filesystem::path& path, const ClassFileAccess& access = DirectAccess());

// The hand edits of a HandEdited target carried into the wanted class's file.
update::UpdateResult MergeHandEdits(const TargetFile& target, const ClassDescription& wanted);

// The hand edits of `onDisk` (the file as read, or a text made from it, such
// as with members renamed) carried into `generated`, the wanted class's
// file; the procedures `placedAnew` names go where the new file has them.
update::UpdateResult MergeHandEdits(std::string_view onDisk, const ClassDescription& wanted, std::string generated,
                                    std::span<const std::string> placedAnew = {});

// The one condition under which kept hand edits replace a file.
files::ReplaceCondition WhileUnchanged(const std::filesystem::path& path, const files::ReadResult& read);

// Commits: `write`, the front end's own writer, replaces the file at `path`
// with `bytes` under WhileUnchanged; gives what `write` gives.
template <typename Write>
auto CommitHandEdits(const std::filesystem::path& path, const std::string& bytes, const files::ReadResult& read,
                     Write&& write) {
    return write(path, bytes, WhileUnchanged(path, read));
}

}  // namespace quorvex::commands
