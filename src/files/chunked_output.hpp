#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_content.hpp"
#include "writer/class_output.hpp"

namespace quorvex::files {

// Gathers the class file's small pieces into chunks of a fixed size and
// gives each full chunk to a writer, so that a large class file is written
// in a few large writes from a buffer that is never larger than a chunk.
class ChunkedOutput final : public ClassFileOutput {
public:
    static constexpr std::size_t kChunkSize = std::size_t{1} << 20;

    explicit ChunkedOutput(const PieceWriter& write, std::size_t chunkSize = kChunkSize);
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    // Takes the piece whole, or nothing (0) once a chunk has failed.
    std::size_t Write(std::string_view piece) noexcept override;
    // Gives what is left to the writer; whether every chunk was written.
    bool Finish() noexcept;

private:
    bool Hand(std::string_view chunk) noexcept;

    const PieceWriter& write_;
    std::size_t chunkSize_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace quorvex::files
