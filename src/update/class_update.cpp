#include "update/class_update.hpp"

#include <algorithm>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include <dtl/dtl.hpp>

#include "checks/warning_codes.hpp"
#include "class_build/class_build.hpp"
#include "common/cp1252.hpp"
#include "common/trace.hpp"
#include "docs/imported_documentation.hpp"
#include "class_file/class_blocks.hpp"
#include "class_file/class_file_reader.hpp"
#include "class_file/line_text.hpp"
#include "update/line_merge.hpp"
#include "update/procedure_proto.hpp"
#include "update/structure_check.hpp"

namespace quorvex::update {

using class_file::BlockSpan;
using class_file::IsProcedureBlock;
using class_file::kByteOrderMark;
using class_file::LineIndex;
using class_file::ReadClass;
using class_file::ReadClassFile;
using class_file::SplitBlockSpans;

namespace {

// One text of the merge: its lines, and its blocks as runs of those lines.
class BlockText {
public:
    explicit BlockText(std::string_view text) : lines_(text), blocks_(SplitBlockSpans(lines_).blocks) {}

    const LineIndex& Lines() const { return lines_; }
    const std::vector<BlockSpan>& Blocks() const { return blocks_; }

    // The block of that name, or null. The texts of an update mostly hold
    // their blocks in the same order, so a search goes on from where the
    // last one ended, and only a name found elsewhere needs the index.
    const BlockSpan* Find(std::string_view name, std::size_t& cursor) const {
        if (cursor < blocks_.size() && blocks_[cursor].name == name) return &blocks_[cursor++];
        if (named_.empty())
            for (std::size_t i = 0; i < blocks_.size(); ++i) named_.emplace(blocks_[i].name, i);
        const auto found = named_.find(name);
        if (found == named_.end()) return nullptr;
        cursor = found->second + 1;
        return &blocks_[found->second];
    }

    // Whether the text has a block of that name; searches in the text's own
    // order go on from the last one found.
    bool Has(std::string_view name) const { return Find(name, hint_) != nullptr; }
    const BlockSpan* Find(std::string_view name) const { return Find(name, hint_); }

    // A block missing counts as empty.
    LineViews LinesOf(const BlockSpan* block) const {
        LineViews lines;
        if (!block) return lines;
        lines.reserve(block->size);
        AppendLines(*block, lines);
        return lines;
    }

    void AppendLines(const BlockSpan& block, LineViews& lines) const {
        for (std::size_t i = block.first; i < block.first + block.size; ++i) lines.push_back(lines_[i]);
    }

    // Whether two blocks, either of them perhaps missing, hold the same lines.
    bool SameLines(const BlockSpan* block, const BlockText& other, const BlockSpan* otherBlock) const {
        const std::size_t size = block ? block->size : 0;
        if (size != (otherBlock ? otherBlock->size : 0)) return false;
        for (std::size_t i = 0; i < size; ++i)
            if (lines_[block->first + i] != other.lines_[otherBlock->first + i]) return false;
        return true;
    }

private:
    LineIndex lines_;
    std::vector<BlockSpan> blocks_;
    mutable std::unordered_map<std::string_view, std::size_t> named_;
    mutable std::size_t hint_ = 0;
};

// "<after NAME>" gives NAME.
std::string ProcedureBefore(const std::string& gapName) {
    return gapName.starts_with("<after ") ? gapName.substr(7, gapName.size() - 8) : std::string();
}

// The blocks of the three texts, each merged with its namesake.
class BlockMerger {
public:
    BlockMerger(const BlockText& base, const BlockText& onDisk, const BlockText& generated,
                std::span<const std::string> placedAnew)
        : base_(base), onDisk_(onDisk), generated_(generated), placedAnew_(placedAnew.begin(), placedAnew.end()) {}

    // The new file's blocks in its own order, but for those the user moved
    // by hand, which keep their place on disk, after the block before them
    // there; the user's own blocks stay there too. A block only the new file
    // has follows the block before it in the new file, behind the user's
    // blocks after that one.
    UpdateResult Run() {
        moved_ = MovedByHand();
        std::string_view previous;
        for (const BlockSpan& onDisk : onDisk_.Blocks()) {
            if (!InSkeleton(onDisk.name)) children_[previous].push_back({&onDisk, true});
            previous = onDisk.name;
        }
        previous = {};
        for (const BlockSpan& generated : generated_.Blocks()) {
            if (!Has(onDisk_, generated.name)) children_[previous].push_back({&generated, false});
            previous = generated.name;
        }
        lines_.reserve(generated_.Lines().size());
        PlaceChildrenOf("");
        for (const BlockSpan& generated : generated_.Blocks()) {
            if (!InSkeleton(generated.name)) continue;
            Merge(base_.Find(generated.name, inBase_), onDisk_.Find(generated.name, inOnDisk_), generated);
            PlaceChildrenOf(generated.name);
        }
        UpdateResult result;
        result.conflicts = std::move(conflicts_);
        result.warnings = std::move(warnings_);
        return result;
    }

    const LineViews& MergedLines() const { return lines_; }

private:
    struct Child {
        const BlockSpan* block;
        bool onDisk;
    };

    static bool Has(const BlockText& text, std::string_view name) { return text.Has(name); }

    bool PlacedAnew(const std::string& name) const {
        const std::string procedure = ProcedureBefore(name);
        return placedAnew_.contains(procedure.empty() ? name : procedure);
    }

    // The blocks that both files have, placed as the new file places them.
    bool InSkeleton(std::string_view name) const {
        return Has(onDisk_, name) && Has(generated_, name) && !moved_.contains(name);
    }

    // The blocks whose order on disk differs from the order the old
    // description gave them: those off the longest run both orders share.
    std::unordered_set<std::string_view> MovedByHand() const {
        const auto comparable = [&](const std::string& name) {
            return Has(generated_, name) && Has(base_, name) && Has(onDisk_, name) && !PlacedAnew(name);
        };
        std::vector<std::string_view> onDisk, base;
        for (const BlockSpan& block : onDisk_.Blocks())
            if (comparable(block.name)) onDisk.push_back(block.name);
        for (const BlockSpan& block : base_.Blocks())
            if (comparable(block.name)) base.push_back(block.name);
        std::unordered_set<std::string_view> moved;
        if (onDisk == base) return moved;
        dtl::Diff<std::string_view> diff(base, onDisk);
        diff.compose();
        for (const auto& [name, info] : diff.getSes().getSequence())
            if (info.type == dtl::SES_ADD) moved.insert(name);
        return moved;
    }

    // Each block placed behind its parent, depth first, without recursion:
    // a run of new methods can be long.
    void PlaceChildrenOf(std::string_view parent) {
        std::vector<Child> pending;
        const auto push = [&](std::string_view name) {
            const auto found = children_.find(name);
            if (found != children_.end()) pending.insert(pending.end(), found->second.rbegin(), found->second.rend());
        };
        push(parent);
        while (!pending.empty()) {
            const Child child = pending.back();
            pending.pop_back();
            Place(child);
            push(child.block->name);
        }
    }

    void Place(const Child& child) {
        const BlockSpan* generated = child.onDisk ? generated_.Find(child.block->name) : child.block;
        if (!generated) PlaceOwnBlocks({child.block});
        else Merge(base_.Find(generated->name, inBase_), onDisk_.Find(generated->name, inOnDisk_), *generated);
    }

    // The user's own blocks stay; those of methods no longer described stay
    // only when edited.
    void PlaceOwnBlocks(const std::vector<const BlockSpan*>& blocks) {
        for (const BlockSpan* onDisk : blocks) {
            const BlockSpan* base = base_.Find(onDisk->name, inBase_);
            if (base && !KeepsRemoved(*onDisk, *base)) continue;
            onDisk_.AppendLines(*onDisk, lines_);
            if (base && IsProcedureBlock(onDisk->name)) {
                kept_.push_back(onDisk->name);
                warnings_.push_back({onDisk->name.substr(0, onDisk->name.find('#')),
                                     "its method is no longer in the description, but the procedure was edited by "
                                     "hand; it is kept where it stands",
                                     std::string(checks::kKeptProcedure)});
            }
        }
    }

    // The lines after a kept procedure stay with it.
    bool KeepsRemoved(const BlockSpan& onDisk, const BlockSpan& base) const {
        if (!onDisk_.SameLines(&onDisk, base_, &base)) return true;
        const std::string before = ProcedureBefore(onDisk.name);
        return !before.empty() && std::find(kept_.begin(), kept_.end(), before) != kept_.end();
    }

    // A block missing on one side counts as empty there: a new method's
    // stub is added, and a block that the user deleted stays deleted; a
    // change of the description to it meets the deletion.
    void Merge(const BlockSpan* base, const BlockSpan* onDisk, const BlockSpan& generated) {
        // Where only one side changed the block, or both alike, that side is
        // the merge, as the three-way merge gives it; most blocks are such.
        // The declarations are merged in full, for the check of onDisk structure.
        if (!IsDeclarations(generated) && MergesTrivially(base, onDisk, generated)) return;
        const LineViewMerge merged =
            MergeLineViews(base_.LinesOf(base), onDisk_.LinesOf(onDisk), generated_.LinesOf(&generated));
        const std::size_t onDiskFirst = onDisk ? onDisk->first : 0;
        if (merged.conflict) {
            conflicts_.push_back({generated.name, onDiskFirst + merged.conflict->onDisk + 1, generated.first + merged.conflict->generated + 1});
            return;
        }
        if (const std::optional<StructureFault> fault = StructureFaultOf(generated, merged)) {
            const LineOrigin origin = fault->line < merged.origins.size() ? merged.origins[fault->line]
                                                                           : LineOrigin{onDisk ? onDisk->size : 0,
                                                                                        fault->generatedLine};
            conflicts_.push_back({generated.name, onDiskFirst + origin.onDisk + 1, generated.first + fault->generatedLine + 1});
            return;
        }
        lines_.insert(lines_.end(), merged.lines.begin(), merged.lines.end());
    }

    bool MergesTrivially(const BlockSpan* base, const BlockSpan* onDisk, const BlockSpan& generated) {
        if (onDisk_.SameLines(onDisk, generated_, &generated) || base_.SameLines(base, generated_, &generated)) {
            if (onDisk) onDisk_.AppendLines(*onDisk, lines_);
            return true;
        }
        if (!base_.SameLines(base, onDisk_, onDisk)) return false;
        generated_.AppendLines(generated, lines_);
        return true;
    }

    static bool IsDeclarations(const BlockSpan& generated) { return generated.name == "<declarations>"; }

    // The merged declarations must still declare every member of the new
    // file with all its lines, and nothing besides.
    std::optional<StructureFault> StructureFaultOf(const BlockSpan& generated, const LineViewMerge& merged) const {
        if (!IsDeclarations(generated)) return std::nullopt;
        return FindStructureFault(merged.lines, generated_.LinesOf(&generated));
    }

    const BlockText& base_;
    const BlockText& onDisk_;
    const BlockText& generated_;
    std::size_t inBase_ = 0, inOnDisk_ = 0;  // where the searches in base and on disk go on
    std::set<std::string> placedAnew_;
    std::unordered_set<std::string_view> moved_;
    std::unordered_map<std::string_view, std::vector<Child>> children_;  // by the block they follow
    std::vector<std::string> kept_;
    std::vector<UpdateConflict> conflicts_;
    std::vector<Problem> warnings_;
    LineViews lines_;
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

bool SameLines(const LineViews& merged, const LineIndex& lines) {
    if (merged.size() != lines.size()) return false;
    for (std::size_t i = 0; i < merged.size(); ++i)
        if (merged[i] != lines[i]) return false;
    return true;
}

// The merged lines with every line break the file's most common one.
std::string JoinedWithBreaksOf(const LineIndex& onDisk, const LineViews& merged) {
    const std::string_view lineBreak = onDisk.crlf ? "\r\n" : "\n";
    std::size_t size = onDisk.byteOrderMark ? kByteOrderMark.size() : 0;
    for (const std::string_view line : merged) size += line.size() + lineBreak.size();
    std::string text;
    text.reserve(size);
    if (onDisk.byteOrderMark) text += kByteOrderMark;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        text += merged[i];
        if (i + 1 < merged.size() || onDisk.finalBreak) text += lineBreak;
    }
    return text;
}

// The file holds the class name cut as the file's symbols cut it.
std::optional<class_file::LineError> OtherClass(const ReadClass& read, const ClassDescription& wanted) {
    const std::string& held = read.description->className;
    if (held == wanted.className.substr(0, kNameField)) return std::nullopt;
    return class_file::LineError{read.lines.classLine, "the file holds the class \"" + Cp1252ToUtf8(held) +
                                                           "\", not \"" + Cp1252ToUtf8(wanted.className) + "\""};
}

// The merge of a file already read back; `asOnDisk` tells that it gives the
// file's own lines back, which the caller copies once the texts of the
// merge are freed.
UpdateResult MergeReadClassFile(std::string_view onDisk, const ReadClass& read, const ClassDescription& wanted,
                                const std::string& generated, std::span<const std::string> placedAnew,
                                bool& asOnDisk) {
    UpdateResult result;
    if (std::optional<class_file::LineError> other = OtherClass(read, wanted)) {
        result.unreadable = std::move(other);
        return result;
    }
    NullTrace none;
    const BlockText onDiskText(onDisk);
    const std::string baseText = GenerateClassFile(MergeBase(read, onDisk, wanted), none);
    const BlockText base(baseText);
    const BlockText generatedText(generated);
    BlockMerger merger(base, onDiskText, generatedText, placedAnew);
    result = merger.Run();
    if (!result.conflicts.empty()) return result;
    asOnDisk = SameLines(merger.MergedLines(), onDiskText.Lines());
    if (!asOnDisk) result.bytes = JoinedWithBreaksOf(onDiskText.Lines(), merger.MergedLines());
    return result;
}

}  // namespace

UpdateResult UpdateClassFile(std::string_view onDisk, const ClassDescription& wanted) {
    NullTrace none;
    return UpdateClassFile(onDisk, wanted, GenerateClassFile(wanted, none));
}

// The file's own bytes when the merge gives its lines back, so that its
// line breaks stay as they are; they are copied only once the texts of the
// merge are freed.
UpdateResult UpdateClassFile(std::string_view onDisk, const ClassDescription& wanted, std::string generated,
                             std::span<const std::string> placedAnew) {
    UpdateResult result;
    bool asOnDisk = false;
    {
        const ReadClass read = ReadClassFile(onDisk);
        if (!read.description) {
            result.unreadable = read.error;
            return result;
        }
        result = MergeReadClassFile(onDisk, read, wanted, generated, placedAnew, asOnDisk);
    }
    std::string().swap(generated);
    if (asOnDisk) result.bytes = std::string(onDisk);
    return result;
}

UpdateResult UpdateReadClassFile(std::string_view onDisk, const ReadClass& read, const ClassDescription& wanted,
                                 const std::string& generated) {
    bool asOnDisk = false;
    UpdateResult result = MergeReadClassFile(onDisk, read, wanted, generated, {}, asOnDisk);
    if (asOnDisk) result.bytes = std::string(onDisk);
    return result;
}

}  // namespace quorvex::update
