#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::update {

using Lines = std::vector<std::string>;

// Where the two sides change the same lines: the first line of each side's
// change, counted from 0 in that side's lines.
struct LineConflict {
    std::size_t theirs = 0;
    std::size_t ours = 0;
};

// Where a merged line stands in each side, or where it would stand there:
// the index of the side's next line.
struct LineOrigin {
    std::size_t theirs = 0;
    std::size_t ours = 0;
};

template <typename Line>
struct BasicLineMerge {
    std::vector<Line> lines;          // meaningful only without a conflict
    std::vector<LineOrigin> origins;  // one for each line
    std::optional<LineConflict> conflict;
};
using LineMerge = BasicLineMerge<std::string>;

// Three-way merge of lines: the changes from base to theirs and from base to
// ours together. Changes to the same or adjacent lines conflict unless they
// are the same change; so do a deletion on one side and an edit of the same
// lines on the other.
LineMerge MergeLines(const Lines& base, const Lines& theirs, const Lines& ours);

// The same merge of lines that are views into their texts.
using LineViews = std::vector<std::string_view>;
using LineViewMerge = BasicLineMerge<std::string_view>;
LineViewMerge MergeLineViews(const LineViews& base, const LineViews& theirs, const LineViews& ours);

}  // namespace quorvex::update
