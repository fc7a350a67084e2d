#pragma once

#include <cstddef>
#include <string_view>

#include "writer/class_output.hpp"

namespace quorvex::files {

// Compares the class file's pieces with the bytes of a file, writing
// nothing; refuses the first piece that differs, so a file that is no
// longer what would be written costs little to tell.
class MatchingOutput final : public ClassFileOutput {
public:
    explicit MatchingOutput(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Write(std::string_view piece) noexcept override {
        if (bytes_.substr(matched_, piece.size()) != piece) return 0;
        matched_ += piece.size();
        return piece.size();
    }

    // Whether every piece matched and the bytes have no more.
    bool Matched(bool everyPieceTaken) const { return everyPieceTaken && matched_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t matched_ = 0;
};

}  // namespace quorvex::files
