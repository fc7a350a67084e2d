#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "files/file_reader.hpp"
#include "writer/class_output.hpp"

namespace quorvex::files {

// Compares the class file's pieces with the bytes of a file, writing
// nothing. The file is read as the pieces come, a part of it at a time, so
// that it is never held whole; the first piece that differs is refused, so a
// file that is no longer what would be written costs little to tell.
class MatchingOutput final : public ClassFileOutput {
public:
    static constexpr std::size_t kPartSize = std::size_t{1} << 16;

    explicit MatchingOutput(FileReader& file, std::size_t partSize = kPartSize);

    std::size_t Write(std::string_view piece) noexcept override;

    // Whether every piece matched and the file has no more.
    bool Matched(bool everyPieceTaken) noexcept;

private:
    // The bytes of the file not yet compared, read on when there are none;
    // empty at its end or when it cannot be read.
    std::string_view Unmatched() noexcept;

    FileReader& file_;
    std::vector<char> part_;
    std::size_t read_ = 0;     // bytes of the part read from the file
    std::size_t matched_ = 0;  // of them, those the pieces matched
};

}  // namespace quorvex::files
