#include "update/unified_diff.hpp"

#include <sstream>

#include <dtl/dtl.hpp>

#include "update/line_text.hpp"

namespace quorvex::update {
namespace {

// The lines as they stand, CR included, so that a change of line breaks shows.
std::vector<std::string> RawLines(std::string_view text) {
    TextLines split = SplitLines(text);
    if (split.crlf)
        for (std::string& line : split.lines) line += '\r';
    if (!split.finalBreak && !split.lines.empty()) split.lines.back() += " (no line break at the end)";
    return split.lines;
}

}  // namespace

std::string UnifiedDiff(std::string_view from, std::string_view to, std::string_view fromName,
                        std::string_view toName) {
    if (from == to) return {};
    dtl::Diff<std::string> diff(RawLines(from), RawLines(to));
    diff.compose();
    diff.composeUnifiedHunks();
    std::ostringstream out;
    out << "--- " << fromName << "\n+++ " << toName << "\n";
    diff.printUnifiedFormat(out);
    return out.str();
}

}  // namespace quorvex::update
