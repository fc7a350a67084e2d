#include "update/line_merge.hpp"

#include <algorithm>

#include <dtl/dtl.hpp>

namespace quorvex::update {
namespace {

// One change of a side: base lines [baseBegin, baseEnd) became the side's
// lines [sideBegin, sideEnd).
struct Change {
    std::size_t baseBegin, baseEnd, sideBegin, sideEnd;
};

std::vector<Change> Changes(const Lines& base, const Lines& side) {
    dtl::Diff<std::string> diff(base, side);
    diff.compose();
    std::vector<Change> changes;
    std::size_t inBase = 0, inSide = 0;
    bool open = false;
    for (const auto& [line, info] : diff.getSes().getSequence()) {
        if (info.type == dtl::SES_COMMON) {
            open = false;
            ++inBase;
            ++inSide;
            continue;
        }
        if (!open) changes.push_back({inBase, inBase, inSide, inSide});
        open = true;
        if (info.type == dtl::SES_DELETE) changes.back().baseEnd = ++inBase;
        else changes.back().sideEnd = ++inSide;
    }
    return changes;
}

bool Collide(const Change& a, const Change& b) {
    const bool aInserts = a.baseBegin == a.baseEnd, bInserts = b.baseBegin == b.baseEnd;
    if (aInserts && bInserts) return a.baseBegin == b.baseBegin;
    if (aInserts) return b.baseBegin <= a.baseBegin && a.baseBegin < b.baseEnd;
    if (bInserts) return a.baseBegin <= b.baseBegin && b.baseBegin < a.baseEnd;
    return a.baseBegin < b.baseEnd && b.baseBegin < a.baseEnd;
}

// Changes that touch: one ends where the other begins.
bool Neighbour(const Change& a, const Change& b) {
    return a.baseBegin <= b.baseEnd && b.baseBegin <= a.baseEnd;
}

bool SameChange(const Change& a, const Lines& aLines, const Change& b, const Lines& bLines) {
    return a.baseBegin == b.baseBegin && a.baseEnd == b.baseEnd &&
           std::equal(aLines.begin() + static_cast<std::ptrdiff_t>(a.sideBegin),
                      aLines.begin() + static_cast<std::ptrdiff_t>(a.sideEnd),
                      bLines.begin() + static_cast<std::ptrdiff_t>(b.sideBegin),
                      bLines.begin() + static_cast<std::ptrdiff_t>(b.sideEnd));
}

// The merge itself says only that it conflicts; this finds the first pair
// of changes that meet, for the report.
LineConflict LocateConflict(const Lines& base, const Lines& theirs, const Lines& ours) {
    const std::vector<Change> theirChanges = Changes(base, theirs);
    const std::vector<Change> ourChanges = Changes(base, ours);
    for (const auto meet : {Collide, Neighbour})
        for (const Change& their : theirChanges)
            for (const Change& our : ourChanges)
                if (meet(their, our) && !SameChange(their, theirs, our, ours)) return {their.sideBegin, our.sideBegin};
    return {theirChanges.empty() ? 0 : theirChanges.front().sideBegin,
            ourChanges.empty() ? 0 : ourChanges.front().sideBegin};
}

}  // namespace

LineMerge MergeLines(const Lines& base, const Lines& theirs, const Lines& ours) {
    dtl::Diff3<std::string> merge(theirs, base, ours);
    merge.compose();
    if (merge.merge()) return {merge.getMergedSequence(), std::nullopt};
    return {{}, LocateConflict(base, theirs, ours)};
}

}  // namespace quorvex::update
