#include "files/read_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>

#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "common/text.hpp"
#include "files/file_reader.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

ReadResult Refused(std::string message) {
    return {{}, ReadFailure{ReadFailure::Kind::Refused, std::move(message)}, std::nullopt};
}

ReadResult Unreadable(const std::string& reason) {
    return {{}, ReadFailure{ReadFailure::Kind::Unreadable, "cannot read: " + reason}, std::nullopt};
}

std::string ErrnoText(int error) {
    return error == 0 ? "read error" : std::strerror(error);
}

ReadResult TooLarge(std::size_t limit, std::string_view what) {
    constexpr std::size_t kMiB = std::size_t{1} << 20, kGiB = kMiB << 10;
    const std::string size = limit % kGiB == 0   ? std::to_string(limit / kGiB) + " GiB"
                             : limit % kMiB == 0 ? std::to_string(limit / kMiB) + " MiB"
                                                 : std::to_string(limit) + " bytes";
    return Refused("larger than " + size + ", the most " + std::string(what) + " may have");
}

// Reads to the end in chunks, so that neither a file that grows nor an
// endless pipe takes more than the limit.
ReadResult ReadAll(std::FILE* file, std::size_t limit, std::size_t expected, std::string_view what) {
    ReadResult result;
    result.bytes.reserve(std::min(expected, limit));
    char chunk[1 << 16];
    errno = 0;
    while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file)) {
        if (count > limit - result.bytes.size()) return TooLarge(limit, what);
        result.bytes.append(chunk, count);
    }
    if (std::ferror(file)) return Unreadable(ErrnoText(errno));
    return result;
}

// Up to and including the first line that holds `end` in its code, or all of it.
ReadResult ReadUpTo(std::FILE* file, std::size_t limit, std::string_view end, std::string_view what) {
    ReadResult result;
    char chunk[1 << 16];
    errno = 0;
    std::size_t searchFrom = 0;
    while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file)) {
        if (count > limit - result.bytes.size()) return TooLarge(limit, what);
        result.bytes.append(chunk, count);
        const std::size_t at = FindInCode(result.bytes, end, searchFrom);
        const std::size_t lineEnd = at == std::string::npos ? at : result.bytes.find('\n', at);
        if (lineEnd != std::string::npos) {
            result.bytes.resize(lineEnd + 1);
            return result;
        }
        // An `end` cut by the chunk's end is found whole in the next round.
        searchFrom = at != std::string::npos ? at : result.bytes.size() - std::min(result.bytes.size(), end.size());
    }
    if (std::ferror(file)) return Unreadable(ErrnoText(errno));
    return result;
}

#ifdef _WIN32
using FileStatus = struct _stat64;

// A UTF-8 name opened as such: a narrow name would be read in the ANSI code
// page.
std::FILE* OpenForReading(const fs::path& path) {
    return _wfopen(path.c_str(), L"rb");
}

bool StatusOf(std::FILE* file, FileStatus& status) {
    return _fstat64(_fileno(file), &status) == 0;
}

bool IsRegular(const FileStatus& status) {
    return (status.st_mode & _S_IFMT) == _S_IFREG;
}
#else
using FileStatus = struct stat;

// Opened without waiting, so that a pipe put in the file's place since it
// was looked at cannot hold the run; what was opened is then asked what it is.
std::FILE* OpenForReading(const fs::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const int flags = fcntl(fd, F_GETFL);
    std::FILE* file = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

bool StatusOf(std::FILE* file, FileStatus& status) {
    return fstat(fileno(file), &status) == 0;
}

bool IsRegular(const FileStatus& status) {
    return S_ISREG(status.st_mode);
}
#endif

bool ReadHead(FileReader& file, std::size_t limit, const std::function<bool(std::string_view piece)>& take) {
    if (!file.Opened()) return false;
    // Most heads fit the first piece; a longer one is read in larger pieces.
    char chunk[1 << 16];
    std::size_t piece = 1 << 12;
    for (std::size_t read = 0; read < limit; piece = std::min(2 * piece, sizeof chunk)) {
        const std::size_t wanted = std::min(piece, limit - read);
        const std::optional<std::size_t> count = file.Read(chunk, wanted);
        if (!count) return false;
        read += *count;
        if (*count == 0 || !take(std::string_view(chunk, *count))) return true;
    }
    return true;
}

// Taken from the open file, so that it is the stamp of the file read.
std::optional<FileStamp> StampOf(const FileStatus& status, const fs::path& path) {
#ifdef _WIN32
    std::error_code error;
    const auto modified = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return FileStamp{0, 0, static_cast<std::uintmax_t>(status.st_size),
                     static_cast<std::int64_t>(modified.time_since_epoch().count())};
#else
    (void)path;
    return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                     static_cast<std::uintmax_t>(status.st_size),
                     static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
#endif
}

// The path is looked at before it is opened, so that a device is never
// opened at all, and what was opened is looked at again.
ReadResult ReadFile(const std::string& name, std::string_view what, std::size_t limit, std::string_view advice,
                    std::string_view upTo = {}) {
    const fs::path path = PathFromUtf8(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return Refused("does not exist");
    if (error) return Unreadable(error.message());
    if (!fs::is_regular_file(status)) return Refused("not a regular file" + std::string(advice));
    const std::unique_ptr<std::FILE, CloseFile> file(OpenForReading(path));
    if (!file) return Unreadable(ErrnoText(errno));
    FileStatus opened {};
    if (!StatusOf(file.get(), opened)) return Unreadable(ErrnoText(errno));
    if (!IsRegular(opened)) return Refused("not a regular file" + std::string(advice));
    const auto size = static_cast<std::uintmax_t>(opened.st_size);
    if (size > limit) return TooLarge(limit, what);
    if (!upTo.empty()) return ReadUpTo(file.get(), limit, upTo, what);
    ReadResult read = ReadAll(file.get(), limit, static_cast<std::size_t>(size), what);
    if (!read.failure) read.stamp = StampOf(opened, path);
    return read;
}

}  // namespace

ReadResult ReadDescription(const std::string& path, std::size_t limit) {
    constexpr std::string_view kWhat = "a description";
    try {
        return path == "-" ? ReadAll(stdin, limit, 0, kWhat)
                           : ReadFile(path, kWhat, limit, "; give a file, or - for standard input");
    } catch (const std::bad_alloc&) {
        return Unreadable("not enough memory");
    }
}

ReadResult ReadRegularFile(const std::string& path, std::string_view what, std::size_t limit) {
    try {
        return ReadFile(path, what, limit, "");
    } catch (const std::bad_alloc&) {
        return Unreadable("not enough memory");
    }
}

ReadResult ReadRegularFileUpTo(const std::string& path, std::string_view what, std::string_view end,
                               std::size_t limit) {
    try {
        return ReadFile(path, what, limit, "", end);
    } catch (const std::bad_alloc&) {
        return Unreadable("not enough memory");
    }
}

bool ReadFileHead(const fs::path& path, std::size_t limit, const std::function<bool(std::string_view piece)>& take) {
    FileReader file(path);
    return ReadHead(file, limit, take);
}

#ifndef _WIN32
bool ReadFileHeadAt(int folder, const char* name, std::size_t limit,
                    const std::function<bool(std::string_view piece)>& take) {
    FileReader file(folder, name);
    return ReadHead(file, limit, take);
}
#endif

std::string InputName(const std::string& path) {
    return path == "-" ? "standard input" : path;
}

}  // namespace quorvex::files
