#include "update/class_update.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "checks/warning_codes.hpp"
#include "class_build/class_build.hpp"
#include "common/trace.hpp"
#include "docs/imported_documentation.hpp"
#include "update/class_file_reader.hpp"
#include "update/line_merge.hpp"
#include "update/line_text.hpp"
#include "update/procedure_proto.hpp"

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

// The new file's blocks in its own order, each merged with its namesake;
// the blocks that only the file on disk has follow the block that they
// follow there.
class BlockMerger {
public:
    BlockMerger(const std::vector<Block>& base, const std::vector<Block>& theirs, const std::vector<Block>& ours)
        : theirs_(theirs), ours_(ours), base_(ByName(base)), ourNamed_(ByName(ours)), theirNamed_(ByName(theirs)) {}

    UpdateResult Run() {
        std::map<std::string, std::vector<const Block*>> followers;  // by the block they follow
        std::string anchor;
        for (const Block& their : theirs_) {
            if (Find(ourNamed_, their.name)) anchor = their.name;
            else followers[anchor].push_back(&their);
        }
        PlaceOwnBlocks(followers[""]);
        for (const Block& our : ours_) {
            Merge(Find(base_, our.name), Find(theirNamed_, our.name), our);
            PlaceOwnBlocks(followers[our.name]);
        }
        UpdateResult result;
        result.conflicts = std::move(conflicts_);
        result.warnings = std::move(warnings_);
        return result;
    }

    const Lines& MergedLines() const { return lines_; }

private:
    // The user's own blocks stay; those of methods no longer described stay
    // only when edited.
    void PlaceOwnBlocks(const std::vector<const Block*>& blocks) {
        for (const Block* their : blocks) {
            const Block* base = Find(base_, their->name);
            if (base && !KeepsRemoved(*their, *base)) continue;
            lines_.insert(lines_.end(), their->lines.begin(), their->lines.end());
            if (base && IsProcedureBlock(their->name)) {
                kept_.push_back(their->name);
                warnings_.push_back({their->name.substr(0, their->name.find('#')),
                                     "its method is no longer in the description, but the procedure was edited by "
                                     "hand; it is kept where it stands",
                                     std::string(checks::kKeptProcedure)});
            }
        }
    }

    // The lines after a kept procedure stay with it.
    bool KeepsRemoved(const Block& their, const Block& base) const {
        if (their.lines != base.lines) return true;
        const std::string before = ProcedureBefore(their.name);
        return !before.empty() && std::find(kept_.begin(), kept_.end(), before) != kept_.end();
    }

    // A block missing on one side counts as empty there: a new method's
    // stub is added, and a block that the user deleted stays deleted unless
    // the description changes it.
    void Merge(const Block* base, const Block* their, const Block& our) {
        static const Lines kNone;
        const LineMerge merged = MergeLines(base ? base->lines : kNone, their ? their->lines : kNone, our.lines);
        if (merged.conflict) {
            conflicts_.push_back({our.name, (their ? their->first : 0) + merged.conflict->theirs + 1,
                                  our.first + merged.conflict->ours + 1});
            return;
        }
        lines_.insert(lines_.end(), merged.lines.begin(), merged.lines.end());
    }

    const std::vector<Block>& theirs_;
    const std::vector<Block>& ours_;
    std::map<std::string, const Block*> base_, ourNamed_, theirNamed_;
    std::vector<std::string> kept_;
    std::vector<UpdateConflict> conflicts_;
    std::vector<Problem> warnings_;
    Lines lines_;
};

// The documentation fields that some method of this name has in `wanted`.
struct WantedFields {
    bool description = false, params = false, returns = false;
};

std::unordered_map<std::string, WantedFields> WantedMethodFields(const ClassDescription& wanted) {
    std::unordered_map<std::string, WantedFields> fields;
    for (const MethodDescription& method : wanted.methods) {
        WantedFields& wants = fields[method.name];
        wants.description |= method.doc.description.has_value();
        wants.params |= method.doc.params.has_value();
        wants.returns |= method.doc.returns.has_value();
    }
    return fields;
}

template <typename Text>
void KeepIf(bool wanted, std::optional<Text>& field) {
    if (!wanted) field.reset();
}

// What the old description most likely wrote: the file's own declarations,
// and the texts of its documentation blocks where `wanted` fills the same
// field. A field that `wanted` leaves out keeps its placeholder in the base,
// so that a text filled in by hand counts as the user's edit and stays. A
// method that `wanted` no longer has keeps all its texts, so that its
// untouched procedure goes.
ClassDescription MergeBase(const ReadClass& read, std::string_view onDisk, const ClassDescription& wanted) {
    ClassDescription base = *read.description;
    // A TYPEDEF changed by hand is the user's edit: the old description
    // wrote the list its procedure still shows.
    for (const ProtoDisagreement& disagreement : ProtoDisagreements(onDisk, read))
        base.methods[disagreement.method].proto = disagreement.procedureProto;
    docs::AddDocumentationOf(base, onDisk);
    const HeaderDocumentation& wants = wanted.documentation;
    HeaderDocumentation& header = base.documentation;
    KeepIf(wants.version.has_value(), header.version);
    KeepIf(wants.author.has_value(), header.author);
    KeepIf(wants.date.has_value(), header.date);
    KeepIf(wants.description.has_value(), header.description);
    const std::unordered_map<std::string, WantedFields> fields = WantedMethodFields(wanted);
    for (MethodDescription& method : base.methods) {
        const auto found = fields.find(method.name);
        if (found == fields.end()) continue;
        KeepIf(found->second.description, method.doc.description);
        KeepIf(found->second.params, method.doc.params);
        KeepIf(found->second.returns, method.doc.returns);
    }
    return base;
}

// The merged lines with the file's own line breaks: its bytes when the
// lines are its own, else every line with the file's most common break.
std::string WithBreaksOf(const TextLines& onDisk, std::string_view bytes, const Lines& merged) {
    if (merged == onDisk.lines) return std::string(bytes);
    return std::string(onDisk.byteOrderMark ? kByteOrderMark : "") +
           JoinLines(merged, onDisk.crlf, onDisk.finalBreak);
}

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
    const std::vector<Block> base = BlocksOf(GenerateClassFile(MergeBase(read, onDisk, wanted), none));
    const std::vector<Block> ours = BlocksOf(GenerateClassFile(wanted, none));
    BlockMerger merger(base, theirs, ours);
    result = merger.Run();
    if (result.conflicts.empty()) result.bytes = WithBreaksOf(theirLines, onDisk, merger.MergedLines());
    return result;
}

}  // namespace quorvex::update
