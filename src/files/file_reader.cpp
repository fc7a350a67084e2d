#include "files/file_reader.hpp"

#include <cerrno>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quorvex::files {

#ifdef _WIN32
// A UTF-8 name opened as such: a narrow name would be read in the ANSI code
// page.
FileReader::FileReader(const std::filesystem::path& path) : file_(_wfopen(path.c_str(), L"rb")) {
    if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
}

FileReader::~FileReader() {
    if (file_) std::fclose(file_);
}

bool FileReader::Opened() const {
    return file_ != nullptr;
}

std::optional<std::size_t> FileReader::Read(char* into, std::size_t size) {
    const std::size_t count = std::fread(into, 1, size, file_);
    if (count == 0 && std::ferror(file_)) return std::nullopt;
    return count;
}
#else
FileReader::FileReader(const std::filesystem::path& path) : FileReader(AT_FDCWD, path.c_str()) {}

// A regular file reads as ever without waiting, and a pipe gives nothing.
FileReader::FileReader(int folder, const char* name)
    : fd_(openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}

FileReader::~FileReader() {
    if (fd_ >= 0) close(fd_);
}

bool FileReader::Opened() const {
    return fd_ >= 0;
}

std::optional<std::size_t> FileReader::Read(char* into, std::size_t size) {
    for (;;) {
        const ssize_t count = read(fd_, into, size);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno == EAGAIN) return 0;
        if (errno != EINTR) return std::nullopt;
    }
}
#endif

}  // namespace quorvex::files
