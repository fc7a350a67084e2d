#include "class_file/class_folder.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif
#ifdef __linux__
#include <sched.h>
#endif

#include "common/parallel_for.hpp"
#include "common/text.hpp"
#include "files/class_file_name.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::class_file {
namespace {

namespace fs = std::filesystem;

// The CLASS line stands near the top of a class file; this is far more than
// any header a user writes above it.
constexpr std::size_t kReadLimit = std::size_t{1} << 20;

// Reads up to the CLASS line and the line with code after it, which names
// the parent, looking at each line once it is whole; past the limit, what
// has been read is all there is. `read` hands the head's pieces to its
// argument, as files::ReadFileHead does.
template <typename Read>
std::optional<ClassHead> ClassHeadIn(const Read& read) {
    std::string pending;  // a line begun in the pieces read so far, or the CLASS line on
    std::optional<ClassHead> head;
    const auto take = [&](std::string_view piece) {
        const std::size_t whole = piece.rfind('\n') + 1;  // 0 without a line break
        if (whole == 0) {
            pending.append(piece);
            return true;
        }
        std::string_view lines = piece.substr(0, whole);
        if (!pending.empty()) {
            pending.append(lines);
            lines = pending;
        }
        head = class_file::ClassHeadOfClassFile(lines);
        if (head && head->complete) return false;
        // Until the parent's line comes, the lines from the CLASS line on are kept.
        std::string kept(head ? lines.substr(head->classLineAt) : std::string_view());
        kept.append(piece.substr(whole));
        pending = std::move(kept);
        return true;
    };
    if (!read(take)) return std::nullopt;
    if (!head || !head->complete) head = class_file::ClassHeadOfClassFile(pending + '\n');
    return head;
}

#ifdef _WIN32
bool IsClassFileName(const fs::path& path) {
    return EqualIgnoringAsciiCase(path.extension().string(), files::kClassFileExtension);
}

// The entries named *.asm that are regular files or lead to one, in the
// folder's order. An entry that cannot be looked at, such as a link that
// leads nowhere, is passed over and the walk goes on.
class ClassFileListing {
public:
    explicit ClassFileListing(const fs::path& folder) {
        std::error_code walk;
        for (fs::directory_iterator entry(folder, walk), end; !walk && entry != end; entry.increment(walk)) {
            std::error_code unseen;
            if (IsClassFileName(entry->path()) && entry->is_regular_file(unseen)) paths_.push_back(entry->path());
        }
    }

    std::size_t Size() const { return paths_.size(); }
    std::string Name(std::size_t i) const { return paths_[i].filename().string(); }
    fs::path Path(std::size_t i) const { return paths_[i]; }
    std::string UserPath(std::size_t i) const { return files::Utf8FromPath(paths_[i]); }
    std::optional<ClassHead> Head(std::size_t i) const {
        return ClassHeadIn([&](const auto& take) { return files::ReadFileHead(paths_[i], kReadLimit, take); });
    }

private:
    std::vector<fs::path> paths_;
};
#else
// What a path's extension() would say: a name that is only ".asm" has none.
bool HasClassFileExtension(std::string_view name) {
    constexpr std::string_view kExtension = files::kClassFileExtension;
    return name.size() > kExtension.size() &&
           EqualIgnoringAsciiCase(name.substr(name.size() - kExtension.size()), kExtension);
}

struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

// As on Windows, but straight from the listing, keeping only the names:
// only an entry that is a link, or whose kind the listing does not say, is
// looked at again. The files are opened relative to the open folder, so
// that its path is not walked again for each of them.
class ClassFileListing {
public:
    explicit ClassFileListing(const fs::path& folder) : folder_(opendir(folder.c_str())), prefix_(folder.string()) {
        if (!prefix_.empty() && prefix_.back() != '/') prefix_ += '/';  // as operator/ joins them
        if (!folder_) return;
        while (const dirent* entry = readdir(folder_.get())) {
            if (!HasClassFileExtension(entry->d_name)) continue;
            const bool maybe = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
            if (entry->d_type == DT_REG || (maybe && LeadsToRegularFile(entry->d_name)))
                names_.emplace_back(entry->d_name);
        }
    }

    std::size_t Size() const { return names_.size(); }
    const std::string& Name(std::size_t i) const { return names_[i]; }
    fs::path Path(std::size_t i) const { return UserPath(i); }
    std::string UserPath(std::size_t i) const { return prefix_ + names_[i]; }
    std::optional<ClassHead> Head(std::size_t i) const {
        return ClassHeadIn([&](const auto& take) {
            return files::ReadFileHeadAt(dirfd(folder_.get()), names_[i].c_str(), kReadLimit, take);
        });
    }

private:
    bool LeadsToRegularFile(const char* name) const {
        struct stat status;
        return fstatat(dirfd(folder_.get()), name, &status, 0) == 0 && S_ISREG(status.st_mode);
    }

    std::unique_ptr<DIR, CloseFolder> folder_;
    std::string prefix_;
    std::vector<std::string> names_;
};
#endif

// Every open and close takes a lock on the table of descriptors that the
// threads of a process share; a reader with a table of its own does not
// wait on the others. Where that cannot be had, the shared one serves.
void AtReaderStart() {
#ifdef __linux__
    unshare(CLONE_FILES);
#endif
}

bool IsKnown(const ClassFileListing& listing, std::size_t i, const KnownFile* known, std::string_view knownName) {
    if (!known || !EqualIgnoringAsciiCase(listing.Name(i), knownName)) return false;
    std::error_code error;
    return fs::equivalent(listing.Path(i), known->path, error);
}

// Opening a file costs the system far more than reading its head, and the
// opens of a few threads overlap; a thread pays for its start only over
// many files. More threads than this wait on each other in the system.
std::size_t ReaderThreads(std::size_t files) {
    constexpr std::size_t kFilesPerThread = 32;
    constexpr std::size_t kMostThreads = 6;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({cores, kMostThreads, files / kFilesPerThread + 1});
}

}  // namespace

std::vector<ClassFileInFolder> ClassFilesIn(const fs::path& folder, const KnownFile* known) {
    const ClassFileListing listing(folder);
    const std::string knownName = known ? known->path.filename().string() : std::string();
    std::vector<std::optional<ClassHead>> heads(listing.Size());
    ForEachIndex(
        heads.size(), ReaderThreads(heads.size()),
        [&](std::size_t i) {
            heads[i] = IsKnown(listing, i, known, knownName)
                           ? class_file::ClassHeadOfClassFile(known->bytes.substr(0, kReadLimit))
                           : listing.Head(i);
        },
        AtReaderStart);
    std::vector<ClassFileInFolder> found;
    for (std::size_t i = 0; i < heads.size(); ++i)
        if (heads[i])
            found.push_back({listing.UserPath(i), std::move(heads[i]->className), std::move(heads[i]->parentName)});
    return found;
}

GivenClassFiles ClassFilesGiven(const std::vector<std::string>& paths) {
    GivenClassFiles given;
    std::set<fs::path> seen;
    const auto add = [&](const fs::path& path, const std::string& shown) {
        std::error_code error;
        const fs::path canonical = fs::weakly_canonical(path, error);
        if (seen.insert(error ? path : canonical).second) given.files.push_back({path, shown});
    };
    for (const std::string& text : paths) {
        const fs::path path = files::PathFromUtf8(text);
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (fs::is_directory(status)) {
            for (const ClassFileInFolder& file : ClassFilesIn(path)) add(files::PathFromUtf8(file.path), file.path);
        } else if (status.type() == fs::file_type::not_found) {
            given.missing.push_back(text);
        } else {
            add(path, text);
        }
    }
    return given;
}

}  // namespace quorvex::class_file
