#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace quorvex {

// Where the class file's pieces go, one write per piece.
class ClassFileOutput {
public:
    virtual ~ClassFileOutput() = default;
    // Gives the number of bytes written; fewer than the piece's size (or 0)
    // means the write failed or wrote short.
    virtual std::size_t Write(std::string_view piece) noexcept = 0;
};

// Collects the pieces in memory.
class MemoryOutput final : public ClassFileOutput {
public:
    std::size_t Write(std::string_view piece) noexcept override {
        bytes_.append(piece);
        return piece.size();
    }
    const std::string& Bytes() const noexcept { return bytes_; }
    std::string TakeBytes() noexcept { return std::move(bytes_); }
    void Reserve(std::size_t size) { bytes_.reserve(size); }

private:
    std::string bytes_;
};

}  // namespace quorvex
