#pragma once

// The POSIX build's ways of replacing a file, for ReplaceWholeFile and its tests.
// They take the target as it is: ReplaceWholeFile has followed its links.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_content.hpp"
#include "files/replace_file.hpp"

namespace quorvex::files {

// Writes the content into an unnamed file in the target's folder (O_TMPFILE)
// and names it only once it is complete, so a run that is killed while
// writing leaves nothing behind. Gives false, having changed nothing, where
// the system or the file system has no unnamed files; otherwise true, with
// `failure` set if the replacement failed.
bool TryReplaceThroughUnnamedFile(const std::filesystem::path& target, const FileContent& content,
                                  std::optional<std::string>& failure, const ReplaceCondition& condition = {});

// Writes the content into a hidden temporary file in the target's folder and
// renames it over the target. The temporary file is removed on failure and
// when SIGHUP, SIGINT, SIGTERM or SIGXFSZ ends the process meanwhile.
std::optional<std::string> ReplaceThroughNamedFile(const std::filesystem::path& target, const FileContent& content,
                                                   const ReplaceCondition& condition = {});

// While it lives, SIGHUP, SIGINT, SIGTERM and SIGXFSZ first remove the file
// and then end the process as they would have. Signals that the process
// ignores or handles itself are left alone. One at a time.
class RemoveOnSignal {
public:
    explicit RemoveOnSignal(const std::filesystem::path& path);
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;
    ~RemoveOnSignal();
    // The file has been renamed or removed: there is nothing left to remove.
    void Disarm() noexcept;
};

}  // namespace quorvex::files
