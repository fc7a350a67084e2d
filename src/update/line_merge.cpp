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
    Merger(const Sequence& base, const Sequence& onDisk, const Sequence& generated)
        : base_(base), onDisk_(onDisk), generated_(generated) {}

    BasicLineMerge<Line> Run() {
        const std::vector<Change> onDiskChanges = Changes(base_, onDisk_);
        const std::vector<Change> generatedChanges = Changes(base_, generated_);
        std::size_t t = 0, o = 0;
        while (t < onDiskChanges.size() || o < generatedChanges.size()) {
            const Change* onDisk = t < onDiskChanges.size() ? &onDiskChanges[t] : nullptr;
            const Change* generated = o < generatedChanges.size() ? &generatedChanges[o] : nullptr;
            if (onDisk && generated && Meet(*onDisk, *generated)) {
                if (!SameChange(*onDisk, onDisk_, *generated, generated_))
                    return {{}, {}, LineConflict{onDisk->sideBegin, generated->sideBegin}};
                Apply(*onDisk, true);
                inGenerated_ = generated->sideEnd;
                ++t, ++o;
            } else if (onDisk && (!generated || onDisk->baseBegin < generated->baseBegin)) {
                Apply(*onDisk, true), ++t;
            } else {
                Apply(*generated, false), ++o;
            }
        }
        CopyBaseTo(base_.size());
        return std::move(merge_);
    }

private:
    // Lines neither side changed, taken from the file on disk, so that the
    // merge holds nothing of the base.
    void CopyBaseTo(std::size_t end) {
        for (; at_ < end; ++at_, ++inOnDisk_, ++inGenerated_) Add(onDisk_[inOnDisk_], inOnDisk_, inGenerated_);
    }

    // The side's lines in place of the base's; the other side still has those.
    void Apply(const Change& change, bool onDisk) {
        CopyBaseTo(change.baseBegin);
        const Sequence& side = onDisk ? onDisk_ : generated_;
        for (std::size_t i = change.sideBegin; i < change.sideEnd; ++i)
            Add(side[i], onDisk ? i : inGenerated_, onDisk ? inOnDisk_ : i);
        const std::size_t skipped = change.baseEnd - change.baseBegin;
        (onDisk ? inOnDisk_ : inGenerated_) = change.sideEnd;
        (onDisk ? inGenerated_ : inOnDisk_) += skipped;
        at_ = change.baseEnd;
    }

    void Add(const Line& line, std::size_t inOnDisk, std::size_t inGenerated) {
        merge_.lines.push_back(line);
        merge_.origins.push_back({inOnDisk, inGenerated});
    }

    const Sequence& base_;
    const Sequence& onDisk_;
    const Sequence& generated_;
    std::size_t at_ = 0, inOnDisk_ = 0, inGenerated_ = 0;
    BasicLineMerge<Line> merge_;
};

}  // namespace

LineMerge MergeLines(const Lines& base, const Lines& onDisk, const Lines& generated) {
    return Merger<std::string>(base, onDisk, generated).Run();
}

LineViewMerge MergeLineViews(const LineViews& base, const LineViews& onDisk, const LineViews& generated) {
    return Merger<std::string_view>(base, onDisk, generated).Run();
}

}  // namespace quorvex::update
