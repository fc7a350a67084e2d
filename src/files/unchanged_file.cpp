/*
 * Compares a file on disk with an earlier read of it, so that a replacement or a removal goes
 * ahead while the two still agree. A guard pairs a name for the messages with a pointer to that
 * read; NotAsRead does the comparing, and RemoveIfUnchanged makes a guard of its own to reuse it.
 */
#include "files/unchanged_file.hpp"

#include <system_error>

#include "files/utf8_path.hpp"

namespace quorvex::files {

ReplaceGuard UnchangedSince(const std::string& path, const ReadResult& read) {
    return ReplaceGuard{path, &read};
}

std::string ChangedMeanwhile(const ReplaceGuard& guard) {
    return guard.name + ": changed since it was read; nothing was written";
}

std::string MadeMeanwhile(const ReplaceGuard& guard) {
    return guard.name + ": made by someone else since it was found missing; nothing was written";
}

std::optional<std::string> NotAsRead(const ReplaceGuard& guard, const std::filesystem::path& found) {
    if (!guard.read->stamp) {
        std::error_code error;
        // The link itself is looked at, not what it leads to, so a link that leads nowhere also
        // counts as made meanwhile.
        if (!std::filesystem::exists(std::filesystem::symlink_status(found, error))) return std::nullopt;
        return MadeMeanwhile(guard);
    }
    // A file larger than the one read is another, and is not read.
    const ReadResult now = ReadRegularFile(Utf8FromPath(found), "a file", guard.read->bytes.size());
    // A failed second read counts as a change: what cannot be compared is not written over.
    if (now.failure || now.stamp != guard.read->stamp || now.bytes != guard.read->bytes) return ChangedMeanwhile(guard);
    return std::nullopt;
}

std::optional<std::string> RemoveIfUnchanged(const std::filesystem::path& path, const ReadResult& read) {
    const std::string name = Utf8FromPath(path);
    if (!read.stamp) return name + " was not read";
    if (NotAsRead(UnchangedSince(name, read), path)) return name + ": changed since it was read, so it was kept";
    std::error_code error;
    if (!std::filesystem::remove(path, error) || error) return name + ": cannot remove it: " + error.message();
    return std::nullopt;
}

}  // namespace quorvex::files
