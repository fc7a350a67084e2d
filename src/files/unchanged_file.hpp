#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"

namespace quorvex::files {

// A guard for ReplaceWholeFile that holds while the file at `path` is still the
// one that was read: the same file, size, modification time and bytes. A
// read without a stamp stands for a file found missing; the guard then holds
// while there is still none. So an edit saved, or another run's file put in
// place, while the new file was being made is never written over. The read
// must outlive the guard.
ReplaceGuard UnchangedSince(const std::string& path, const ReadResult& read);

// Why what is found at `found` is not what the guard expects to replace;
// nothing when it is.
std::optional<std::string> NotAsRead(const ReplaceGuard& guard, const std::filesystem::path& found);

// The guard's reasons: the file read has changed, or a file was made where
// there was none.
std::string ChangedMeanwhile(const ReplaceGuard& guard);
std::string MadeMeanwhile(const ReplaceGuard& guard);

// Removes the file at `path` while it is still the one read, and only a
// regular file; gives why it was not removed, or nothing.
std::optional<std::string> RemoveIfUnchanged(const std::filesystem::path& path, const ReadResult& read);

}  // namespace quorvex::files
