/*
 * Pieces gather in a buffer, which is handed on before a piece would overfill it. Finish must be
 * called at the end, or the last bytes are never written.
 */
#include "files/chunked_output.hpp"

namespace quorvex::files {

// Only a reference to the writer is kept, so it must outlive this object.
ChunkedOutput::ChunkedOutput(const PieceWriter& write, std::size_t chunkSize)
    : write_(write), chunkSize_(chunkSize > 0 ? chunkSize : 1) {
    buffer_.reserve(chunkSize_);
}

std::size_t ChunkedOutput::Write(std::string_view piece) noexcept {
    if (failed_) return 0;
    if (buffer_.size() + piece.size() > chunkSize_) {
        // The gathered bytes go first, so that the output keeps its order.
        if (!Hand(buffer_)) return 0;
        buffer_.clear();
        // A piece of a chunk or more goes straight to the writer.
        if (piece.size() >= chunkSize_) return Hand(piece) ? piece.size() : 0;
    }
    buffer_.append(piece);
    return piece.size();
}

bool ChunkedOutput::Finish() noexcept {
    if (!failed_ && !buffer_.empty()) Hand(buffer_);
    buffer_.clear();
    return !failed_;
}

bool ChunkedOutput::Hand(std::string_view chunk) noexcept {
    if (chunk.empty()) return true;
    failed_ = !write_(chunk);
    return !failed_;
}

}  // namespace quorvex::files
