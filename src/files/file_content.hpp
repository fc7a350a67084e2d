#pragma once

#include <functional>
#include <string_view>

namespace quorvex::files {

// Writes one piece of a file; false once a piece could not be written
// whole, after which the rest need not be given.
using PieceWriter = std::function<bool(std::string_view)>;

// Gives a file's bytes, piece by piece, to the writer it is handed. A file
// made as it is written need never be held whole in memory.
using FileContent = std::function<void(const PieceWriter&)>;

// Content that is these bytes; they must outlive it.
inline FileContent ContentOf(std::string_view bytes) {
    return [bytes](const PieceWriter& write) { write(bytes); };
}

}  // namespace quorvex::files
