#include "files/matching_output.hpp"

#include <algorithm>
#include <optional>

namespace quorvex::files {

MatchingOutput::MatchingOutput(FileReader& file, std::size_t partSize)
    : file_(file), part_(std::max<std::size_t>(partSize, 1)) {}

std::string_view MatchingOutput::Unmatched() noexcept {
    if (matched_ == read_) {
        const std::optional<std::size_t> count = file_.Read(part_.data(), part_.size());
        read_ = count.value_or(0);
        matched_ = 0;
    }
    return {part_.data() + matched_, read_ - matched_};
}

std::size_t MatchingOutput::Write(std::string_view piece) noexcept {
    for (std::string_view rest = piece; !rest.empty();) {
        const std::string_view unmatched = Unmatched();
        const std::size_t length = std::min(unmatched.size(), rest.size());
        if (length == 0 || unmatched.substr(0, length) != rest.substr(0, length)) return 0;
        matched_ += length;
        rest.remove_prefix(length);
    }
    return piece.size();
}

bool MatchingOutput::Matched(bool everyPieceTaken) noexcept {
    return everyPieceTaken && Unmatched().empty();
}

}  // namespace quorvex::files
