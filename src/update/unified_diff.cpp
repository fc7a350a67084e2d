#include "update/unified_diff.hpp"

#include <sstream>
#include <string>

#include <dtl/dtl.hpp>

#include "class_file/line_text.hpp"

namespace quorvex::update {
namespace {

// The lines as they stand, CR included, so that a change of line breaks
// shows; a last line without a break carries the usual marker line.
std::vector<std::string> RawLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(std::string(text.substr(start)) + "\n\\ No newline at end of file");
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// An empty range is named by the line before it, so an empty file is "0,0".
std::string Range(long long start, long long count) {
    return std::to_string(count == 0 ? start - 1 : start) + "," + std::to_string(count);
}

char Mark(dtl::edit_t type) {
    if (type == dtl::SES_ADD) return '+';
    if (type == dtl::SES_DELETE) return '-';
    return ' ';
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
    for (const auto& hunk : diff.getUniHunks()) {
        out << "@@ -" << Range(hunk.a, hunk.b) << " +" << Range(hunk.c, hunk.d) << " @@\n";
        for (const auto* part : {&hunk.common[0], &hunk.change, &hunk.common[1]})
            for (const auto& [line, info] : *part) out << Mark(info.type) << line << '\n';
    }
    return out.str();
}

}  // namespace quorvex::update
