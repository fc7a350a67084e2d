#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quorvex::files {

// No real class description comes near this size; a larger one is refused
// before it is read.
inline constexpr std::size_t kDescriptionSizeLimit = std::size_t{64} << 20;

struct ReadFailure {
    enum class Kind {
        Refused,     // not something to read a description from: an input error
        Unreadable,  // reading failed: an I/O error
    };
    Kind kind;
    std::string message;
};

struct ReadResult {
    std::string bytes;  // complete only when there is no failure
    std::optional<ReadFailure> failure;
};

// Reads a description whole from a regular file, or from standard input when
// the path is "-". Anything else, such as a pipe with no writer, could block
// for ever and is refused, as is a description over the limit.
ReadResult ReadDescription(const std::string& path, std::size_t limit = kDescriptionSizeLimit);

// How messages name the input.
std::string InputName(const std::string& path);

}  // namespace quorvex::files
