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
    std::size_t onDisk = 0;
    std::size_t generated = 0;
};

// Where a merged line stands in each side, or where it would stand there:
// the index of the side's next line.
struct LineOrigin {
    std::size_t onDisk = 0;
    std::size_t generated = 0;
};

template <typename Line>
struct BasicLineMerge {
    std::vector<Line> lines;          // meaningful only without a conflict
    std::vector<LineOrigin> origins;  // one for each line
    std::optional<LineConflict> conflict;
};
using LineMerge = BasicLineMerge<std::string>;

// Three-way merge of lines: the changes from base to the file on disk and
// from base to the generated file together. Changes to the same or adjacent
// lines conflict unless they are the same change; so do a deletion on one side and an edit of the same
// lines on the other.
LineMerge MergeLines(const Lines& base, const Lines& onDisk, const Lines& generated);

// The same merge of lines that are views into their texts; the merged
// lines are views into the file on disk and the generated file only.
using LineViews = std::vector<std::string_view>;
using LineViewMerge = BasicLineMerge<std::string_view>;
LineViewMerge MergeLineViews(const LineViews& base, const LineViews& onDisk, const LineViews& generated);

}  // namespace quorvex::update
