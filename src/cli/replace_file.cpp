/*
 * Replaces a file by writing the new bytes beside it and renaming the result over it. ReplaceFile
 * runs Create, Write and RenameTo in that order on one TemporaryFile and returns the text of the
 * first failure, or nothing on success. The object owns the open stream and the path: Write gives
 * up the first, RenameTo the second, and the destructor cleans up what is left.
 */
#include "cli/replace_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <unistd.h>

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

std::string Reason(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

std::string TemporaryName(std::random_device& random) {
    char name[32];
    // Nine characters, eight hex digits and ".tmp" make 21, or 22 with the ending null, so the
    // name fits the buffer.
    std::snprintf(name, sizeof name, ".quorvex-%08x.tmp", static_cast<unsigned>(random()));
    return name;
}

// A temporary file that is removed unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (file_) std::fclose(file_);
        if (!path_.empty()) std::remove(path_.c_str());
    }

    // Creates a new file; "x" refuses one that exists, so two runs never
    // share a temporary file.
    std::optional<std::string> Create(const fs::path& folder) {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path path = folder / TemporaryName(random);
            file_ = std::fopen(path.c_str(), "wbx");
            if (file_) {
                // Set only once the file is open, so the destructor cannot remove a file that this
                // object did not create.
                path_ = path;
                return std::nullopt;
            }
            // Only a name already taken is worth another try; an error such as a missing folder
            // would come back each time.
            if (errno != EEXIST) return Reason("cannot create a file in", folder, errno);
        }
        return Reason("cannot create a file in", folder, EEXIST);
    }

    std::optional<std::string> Write(std::string_view bytes) {
        // fflush hands the buffer to the system and fsync asks for it to reach the disk, so the
        // rename does not come before the data.
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
                             std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
        // Kept because fclose can overwrite it.
        const int error = errno;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!written) return Reason("cannot write", path_, error);
        if (!closed) return Reason("cannot write", path_, errno);
        return std::nullopt;
    }

    std::optional<std::string> RenameTo(const fs::path& target) {
        if (std::rename(path_.c_str(), target.c_str()) != 0) return Reason("cannot replace", target, errno);
        // The temporary name is gone now; an empty path tells the destructor to remove nothing.
        path_.clear();
        return std::nullopt;
    }

private:
    fs::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace

std::optional<std::string> ReplaceFile(const fs::path& target, std::string_view bytes) {
    // A bare "w.asm" has no parent path, so "." is used. Sharing the target's folder matters
    // because rename cannot cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    TemporaryFile temporary;
    if (auto failure = temporary.Create(folder)) return failure;
    if (auto failure = temporary.Write(bytes)) return failure;
    return temporary.RenameTo(target);
}

}  // namespace quorvex::cli
