#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::files {

// No real class description comes near this size; a larger one is refused
// before it is read.
inline constexpr std::size_t kDescriptionSizeLimit = std::size_t{64} << 20;

// Class files are read up to this size: the reading commands need a small
// multiple of a file's size, and the generator writes class files far larger
// than any description.
inline constexpr std::size_t kClassFileSizeLimit = std::size_t{1} << 30;

struct ReadFailure {
    enum class Kind {
        Refused,     // not something to read a description from: an input error
        Unreadable,  // reading failed: an I/O error
    };
    Kind kind;
    std::string message;
};

// Which file was read and when it was last changed, to tell later whether
// it is still the same. Windows gives no file number here; there the size,
// the time and the bytes tell.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t number = 0;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds where the system keeps them
    bool operator==(const FileStamp&) const = default;
};

struct ReadResult {
    std::string bytes;  // complete only when there is no failure
    std::optional<ReadFailure> failure;
    std::optional<FileStamp> stamp;  // of a file read whole
};

// Reads a description whole from a regular file, or from standard input when
// the path is "-". Anything else, such as a pipe with no writer, could block
// for ever and is refused, as is a description over the limit.
ReadResult ReadDescription(const std::string& path, std::size_t limit = kDescriptionSizeLimit);

// Reads a regular file whole, or the regular file a link leads to; anything
// else is refused unread, and so is a file over the limit. `what` names the
// kind of file in the messages, such as "a class file".
ReadResult ReadRegularFile(const std::string& path, std::string_view what, std::size_t limit = kClassFileSizeLimit);

// As ReadRegularFile, but reading stops after the first line that holds
// `end` in its code, before any ";" comment: only a file with no such line
// is read whole. No stamp is given.
ReadResult ReadRegularFileUpTo(const std::string& path, std::string_view what, std::string_view end,
                               std::size_t limit = kClassFileSizeLimit);

// Reads the start of a file a piece at a time, in order, and hands each
// piece to `take` until `take` gives false, the file ends or `limit` bytes
// are read. The file is opened without waiting, so that a pipe put in its
// place cannot hold the run. Gives false when it could not be opened or
// read.
bool ReadFileHead(const std::filesystem::path& path, std::size_t limit,
                  const std::function<bool(std::string_view piece)>& take);

#ifndef _WIN32
// As ReadFileHead, for the entry `name` of the folder open as `folder`.
bool ReadFileHeadAt(int folder, const char* name, std::size_t limit,
                    const std::function<bool(std::string_view piece)>& take);
#endif

// How messages name the input.
std::string InputName(const std::string& path);

}  // namespace quorvex::files
