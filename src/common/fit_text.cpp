#include "common/fit_text.hpp"

#include <algorithm>
#include <vector>

namespace quorvex {
namespace {

std::string Joined(std::string_view text, std::size_t kept) {
    const std::size_t head = (kept + 1) / 2, tail = kept / 2;
    return std::string(text.substr(0, head)) + std::string(kCp1252Ellipsis) +
           std::string(text.substr(text.size() - tail));
}

std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

// The lines [first, end) of the first list: after the first empty line, up
// to the next empty line or the end.
std::pair<std::size_t, std::size_t> FirstList(const std::vector<std::string>& lines) {
    std::size_t first = 0;
    while (first < lines.size() && !lines[first].empty()) ++first;
    if (first < lines.size()) ++first;
    std::size_t end = first;
    while (end < lines.size() && !lines[end].empty()) ++end;
    return {first, end};
}

// The longest start of the text that fits, at least one character.
std::size_t FittingStart(std::string_view text, long limit, const TextWidth& width) {
    std::size_t low = 1, high = text.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (width(text.substr(0, middle)) <= limit) low = middle;
        else high = middle - 1;
    }
    return low;
}

}  // namespace

// A box wraps its lines between words; only a word wider than the box,
// such as a long quoted text or path, needs shortening.
std::string WithWordsShortened(std::string_view line, long limit, const TextWidth& width) {
    std::string shortened;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (start) shortened += ' ';
        shortened += ShortenInMiddle(line.substr(start, end - start), limit, width);
        start = end + 1;
    }
    return shortened;
}

std::string ShortenInMiddle(std::string_view text, long limit, const TextWidth& width) {
    if (width(text) <= limit) return std::string(text);
    std::size_t low = 0, high = text.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (width(Joined(text, middle)) <= limit) low = middle;
        else high = middle - 1;
    }
    return Joined(text, low);
}

std::string FitMessage(std::string_view text, long lineLimit, std::size_t maxLines, const TextWidth& width) {
    // The list's lines are broken into rows no wider than the limit, so
    // that the box, which wraps only wider rows, keeps to it; the others
    // are left to the box to wrap, and counted as if broken the same way.
    std::vector<std::string> lines = LinesOf(text);
    const auto [first, end] = FirstList(lines);
    std::vector<std::size_t> rows(lines.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = WithWordsShortened(lines[i], lineLimit, width);
        const std::string wrapped = Wrapped(lines[i], lineLimit, width, "\n");
        rows[i] = 1 + static_cast<std::size_t>(std::count(wrapped.begin(), wrapped.end(), '\n'));
        total += rows[i];
        if (i >= first && i < end) lines[i] = wrapped;
    }
    if (total > maxLines) {
        std::size_t kept = end;
        while (kept > first && total + 1 > maxLines) total -= rows[--kept];
        if (kept < end) {
            const std::size_t dropped = end - kept;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(kept), lines.begin() + static_cast<std::ptrdiff_t>(end));
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(kept),
                         std::string(kCp1252Ellipsis) + " and " + std::to_string(dropped) + " more");
        }
    }
    std::string fitted;
    for (std::size_t i = 0; i < lines.size(); ++i) fitted += (i ? "\n" : "") + lines[i];
    return fitted;
}

std::string Wrapped(std::string_view text, long limit, const TextWidth& width, std::string_view lineBreak) {
    std::string wrapped;
    while (!text.empty() && width(text) > limit) {
        std::size_t cut = FittingStart(text, limit, width);
        const std::size_t breakAt = text.substr(0, cut).find_last_of("\\ ");
        if (cut < text.size() && text[cut] == ' ') ++cut;  // the blank ends the row
        else if (breakAt != std::string_view::npos && breakAt > 0) cut = breakAt + 1;
        wrapped.append(text.substr(0, cut)).append(lineBreak);
        text.remove_prefix(cut);
    }
    return wrapped.append(text);
}

}  // namespace quorvex
