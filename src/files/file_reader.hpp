#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace quorvex::files {

// A file read from its start, a piece at a time, through no buffer of its
// own. Where the system allows it, it is opened without waiting, so that a
// pipe put in the file's place gives nothing rather than holding the run.
class FileReader {
public:
    explicit FileReader(const std::filesystem::path& path);
#ifndef _WIN32
    // The entry `name` of the folder open as `folder`.
    FileReader(int folder, const char* name);
#endif
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool Opened() const;
    // Nothing when reading failed; 0 at the end.
    std::optional<std::size_t> Read(char* into, std::size_t size);

private:
#ifdef _WIN32
    std::FILE* file_;
#else
    int fd_;
#endif
};

}  // namespace quorvex::files
