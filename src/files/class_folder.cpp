#include "files/class_folder.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

#include "common/parallel_for.hpp"
#include "common/text.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// The CLASS line stands near the top of a class file; this is far more than
// any header a user writes above it.
constexpr std::size_t kReadLimit = std::size_t{1} << 20;

#ifdef _WIN32
bool IsClassFileName(const fs::path& path) {
    return EqualIgnoringAsciiCase(path.extension().string(), ".asm");
}
#else
// What a path's extension() would say: a name that is only ".asm" has none.
bool HasClassFileExtension(std::string_view name) {
    constexpr std::string_view kExtension = ".asm";
    return name.size() > kExtension.size() &&
           EqualIgnoringAsciiCase(name.substr(name.size() - kExtension.size()), kExtension);
}
#endif

// Reads up to the CLASS line, looking at each line once it is whole; past
// the limit, what has been read is all there is.
std::optional<std::string> ClassNameInHead(const fs::path& path) {
    std::string pending;  // a line begun in the pieces read so far
    std::optional<std::string> name;
    const auto take = [&](std::string_view piece) {
        const std::size_t whole = piece.rfind('\n') + 1;  // 0 without a line break
        if (whole == 0) {
            pending.append(piece);
            return true;
        }
        if (pending.empty()) {
            name = class_file::ClassNameOfClassFile(piece.substr(0, whole));
        } else {
            pending.append(piece.substr(0, whole));
            name = class_file::ClassNameOfClassFile(pending);
        }
        pending.assign(piece.substr(whole));
        return !name;
    };
    if (!ReadFileHead(path, kReadLimit, take)) return std::nullopt;
    if (!name) name = class_file::ClassNameOfClassFile(pending);
    return name;
}

bool IsKnown(const fs::path& path, const KnownFile* known) {
    if (!known || !EqualIgnoringAsciiCase(path.filename().string(), known->path.filename().string())) return false;
    std::error_code error;
    return fs::equivalent(path, known->path, error);
}

#ifdef _WIN32
// The entries named *.asm that are regular files or lead to one, in the
// folder's order. An entry that cannot be looked at, such as a link that
// leads nowhere, is passed over and the walk goes on.
std::vector<fs::path> ClassFilePaths(const fs::path& folder) {
    std::vector<fs::path> paths;
    std::error_code walk;
    for (fs::directory_iterator entry(folder, walk), end; !walk && entry != end; entry.increment(walk)) {
        std::error_code unseen;
        if (IsClassFileName(entry->path()) && entry->is_regular_file(unseen)) paths.push_back(entry->path());
    }
    return paths;
}
#else
struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

bool LeadsToRegularFile(const fs::path& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// As on Windows, but straight from the listing, without a directory entry
// made for every name: only an entry that is a link, or whose kind the
// listing does not say, is looked at again.
std::vector<fs::path> ClassFilePaths(const fs::path& folder) {
    std::vector<fs::path> paths;
    const std::unique_ptr<DIR, CloseFolder> listing(opendir(folder.c_str()));
    if (!listing) return paths;
    while (const dirent* entry = readdir(listing.get())) {
        if (!HasClassFileExtension(entry->d_name)) continue;
        fs::path path = folder / entry->d_name;
        const bool maybe = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        if (entry->d_type == DT_REG || (maybe && LeadsToRegularFile(path))) paths.push_back(std::move(path));
    }
    return paths;
}
#endif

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

std::vector<class_file::ClassFileInFolder> ClassFilesIn(const fs::path& folder, const KnownFile* known) {
    const std::vector<fs::path> paths = ClassFilePaths(folder);
    std::vector<std::optional<std::string>> names(paths.size());
    ForEachIndex(paths.size(), ReaderThreads(paths.size()), [&](std::size_t i) {
        names[i] = IsKnown(paths[i], known) ? class_file::ClassNameOfClassFile(known->bytes.substr(0, kReadLimit))
                                             : ClassNameInHead(paths[i]);
    });
    std::vector<class_file::ClassFileInFolder> found;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (names[i]) found.push_back({Utf8FromPath(paths[i]), std::move(*names[i])});
    return found;
}

}  // namespace quorvex::files
