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

template <typename Line>
std::vector<Change> Changes(const std::vector<Line>& base, const std::vector<Line>& side) {
    dtl::Diff<Line> diff(base, side);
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

// Changes meet when their base lines overlap or touch: two insertions at one
// place, or an edit beside or over the other side's.
bool Meet(const Change& a, const Change& b) { return a.baseBegin <= b.baseEnd && b.baseBegin <= a.baseEnd; }

template <typename Line>
bool SameChange(const Change& a, const std::vector<Line>& aLines, const Change& b, const std::vector<Line>& bLines) {
    return a.baseBegin == b.baseBegin && a.baseEnd == b.baseEnd &&
           std::equal(aLines.begin() + static_cast<std::ptrdiff_t>(a.sideBegin),
                      aLines.begin() + static_cast<std::ptrdiff_t>(a.sideEnd),
                      bLines.begin() + static_cast<std::ptrdiff_t>(b.sideBegin),
                      bLines.begin() + static_cast<std::ptrdiff_t>(b.sideEnd));
}

// Walks the base once, taking each change of either side in base order.
template <typename Line>
class Merger {
public:
    using Sequence = std::vector<Line>;
    Merger(const Sequence& base, const Sequence& theirs, const Sequence& ours)
        : base_(base), theirs_(theirs), ours_(ours) {}

    BasicLineMerge<Line> Run() {
        const std::vector<Change> theirChanges = Changes(base_, theirs_), ourChanges = Changes(base_, ours_);
        std::size_t t = 0, o = 0;
        while (t < theirChanges.size() || o < ourChanges.size()) {
            const Change* their = t < theirChanges.size() ? &theirChanges[t] : nullptr;
            const Change* our = o < ourChanges.size() ? &ourChanges[o] : nullptr;
            if (their && our && Meet(*their, *our)) {
                if (!SameChange(*their, theirs_, *our, ours_))
                    return {{}, {}, LineConflict{their->sideBegin, our->sideBegin}};
                Apply(*their, true);
                inOurs_ = our->sideEnd;
                ++t, ++o;
            } else if (their && (!our || their->baseBegin < our->baseBegin)) {
                Apply(*their, true), ++t;
            } else {
                Apply(*our, false), ++o;
            }
        }
        CopyBaseTo(base_.size());
        return std::move(merge_);
    }

private:
    void CopyBaseTo(std::size_t end) {
        for (; at_ < end; ++at_) Add(base_[at_], inTheirs_++, inOurs_++);
    }

    // The side's lines in place of the base's; the other side still has those.
    void Apply(const Change& change, bool theirs) {
        CopyBaseTo(change.baseBegin);
        const Sequence& side = theirs ? theirs_ : ours_;
        for (std::size_t i = change.sideBegin; i < change.sideEnd; ++i)
            Add(side[i], theirs ? i : inOurs_, theirs ? inTheirs_ : i);
        const std::size_t skipped = change.baseEnd - change.baseBegin;
        (theirs ? inTheirs_ : inOurs_) = change.sideEnd;
        (theirs ? inOurs_ : inTheirs_) += skipped;
        at_ = change.baseEnd;
    }

    void Add(const Line& line, std::size_t inTheirs, std::size_t inOurs) {
        merge_.lines.push_back(line);
        merge_.origins.push_back({inTheirs, inOurs});
    }

    const Sequence& base_;
    const Sequence& theirs_;
    const Sequence& ours_;
    std::size_t at_ = 0, inTheirs_ = 0, inOurs_ = 0;
    BasicLineMerge<Line> merge_;
};

}  // namespace

LineMerge MergeLines(const Lines& base, const Lines& theirs, const Lines& ours) {
    return Merger<std::string>(base, theirs, ours).Run();
}

LineViewMerge MergeLineViews(const LineViews& base, const LineViews& theirs, const LineViews& ours) {
    return Merger<std::string_view>(base, theirs, ours).Run();
}

}  // namespace quorvex::update
