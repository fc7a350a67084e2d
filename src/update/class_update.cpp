#include "update/class_update.hpp"

#include <algorithm>
#include <map>

#include "cli/class_build.hpp"
#include "common/trace.hpp"
#include "update/class_file_reader.hpp"
#include "update/line_merge.hpp"
#include "update/line_text.hpp"

namespace quorvex::update {
namespace {

std::vector<Block> BlocksOf(const std::string& generated) {
    return SplitBlocks(SplitLines(generated).lines).blocks;
}

std::map<std::string, const Block*> ByName(const std::vector<Block>& blocks) {
    std::map<std::string, const Block*> named;
    for (const Block& block : blocks) named[block.name] = &block;
    return named;
}

const Block* Find(const std::map<std::string, const Block*>& named, const std::string& name) {
    const auto found = named.find(name);
    return found == named.end() ? nullptr : found->second;
}

// "<after NAME>" gives NAME.
std::string ProcedureBefore(const std::string& gapName) {
    return gapName.starts_with("<after ") ? gapName.substr(7, gapName.size() - 8) : std::string();
}

struct Placed {
    std::string name;
    Lines lines;
};

class BlockMerger {
public:
    BlockMerger(const std::vector<Block>& base, const std::vector<Block>& theirs, const std::vector<Block>& ours)
        : theirs_(theirs), ours_(ours), base_(ByName(base)), ourNamed_(ByName(ours)), theirNamed_(ByName(theirs)) {}

    UpdateResult Run() {
        for (const Block& their : theirs_) PlaceTheirs(their);
        PlaceNewBlocks();
        UpdateResult result;
        result.conflicts = std::move(conflicts_);
        result.warnings = std::move(warnings_);
        if (!result.conflicts.empty()) return result;
        Lines lines;
        for (const Placed& placed : placed_) lines.insert(lines.end(), placed.lines.begin(), placed.lines.end());
        lines_ = std::move(lines);
        return result;
    }

    const Lines& MergedLines() const { return lines_; }

private:
    void PlaceTheirs(const Block& their) {
        const Block* base = Find(base_, their.name);
        if (const Block* our = Find(ourNamed_, their.name)) {
            Merge(base, &their, *our);
        } else if (!base) {
            placed_.push_back({their.name, their.lines});  // the user's own procedure
        } else if (KeepsRemoved(their, *base)) {
            placed_.push_back({their.name, their.lines});
            if (IsProcedureBlock(their.name)) {
                kept_.push_back(their.name);
                warnings_.push_back(their.name + ": its method is no longer in the description, but the procedure "
                                    "was edited by hand; it is kept where it stands");
            }
        }
    }

    // A removed method's procedure and the lines after it go unless edited;
    // the lines after an edited procedure stay with it.
    bool KeepsRemoved(const Block& their, const Block& base) const {
        if (their.lines != base.lines) return true;
        const std::string before = ProcedureBefore(their.name);
        return !before.empty() && std::find(kept_.begin(), kept_.end(), before) != kept_.end();
    }

    void Merge(const Block* base, const Block* their, const Block& our) {
        static const Lines kNone;
        const LineMerge merged = MergeLines(base ? base->lines : kNone, their ? their->lines : kNone, our.lines);
        if (merged.conflict) {
            conflicts_.push_back({our.name, (their ? their->first : 0) + merged.conflict->theirs + 1,
                                  our.first + merged.conflict->ours + 1});
            return;
        }
        placed_.push_back({our.name, merged.lines});
    }

    // Blocks that only the new file has (new methods, and blocks the user
    // deleted) go behind the block that comes before them in the new file.
    void PlaceNewBlocks() {
        std::string previous;
        for (const Block& our : ours_) {
            if (!Find(theirNamed_, our.name)) {
                const auto after = std::find_if(placed_.begin(), placed_.end(),
                                                [&](const Placed& p) { return p.name == previous; });
                const std::size_t at = after == placed_.end() ? 0 : static_cast<std::size_t>(after - placed_.begin()) + 1;
                const std::size_t count = placed_.size();
                Merge(Find(base_, our.name), nullptr, our);
                if (placed_.size() > count) std::rotate(placed_.begin() + static_cast<std::ptrdiff_t>(at),
                                                        placed_.end() - 1, placed_.end());
            }
            previous = our.name;
        }
    }

    const std::vector<Block>& theirs_;
    const std::vector<Block>& ours_;
    std::map<std::string, const Block*> base_, ourNamed_, theirNamed_;
    std::vector<Placed> placed_;
    std::vector<std::string> kept_;
    std::vector<UpdateConflict> conflicts_;
    std::vector<std::string> warnings_;
    Lines lines_;
};

}  // namespace

UpdateResult UpdateClassFile(std::string_view onDisk, const ClassDescription& wanted) {
    UpdateResult result;
    const ReadClass read = ReadClassFile(onDisk);
    if (!read.description) {
        result.unreadable = read.error;
        return result;
    }
    NullTrace none;
    const TextLines theirLines = SplitLines(onDisk);
    const std::vector<Block> theirs = SplitBlocks(theirLines.lines).blocks;
    const std::vector<Block> base = BlocksOf(cli::GenerateClassFile(*read.description, none));
    const std::vector<Block> ours = BlocksOf(cli::GenerateClassFile(wanted, none));
    BlockMerger merger(base, theirs, ours);
    result = merger.Run();
    if (result.conflicts.empty()) result.bytes = JoinLines(merger.MergedLines(), theirLines.crlf, theirLines.finalBreak);
    return result;
}

}  // namespace quorvex::update
