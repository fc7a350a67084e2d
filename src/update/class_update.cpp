#include "update/class_update.hpp"

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include <dtl/dtl.hpp>

#include "class_file/class_blocks.hpp"
#include "class_file/class_file_reader.hpp"
#include "class_file/line_text.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "common/trace.hpp"
#include "doc_pages/imported_documentation.hpp"
#include "generate/generate_class.hpp"
#include "model/accessors.hpp"
#include "update/line_merge.hpp"
#include "update/procedure_proto.hpp"
#include "update/structure_check.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex::update {

using class_file::BlockSpan;
using class_file::CodeOf;
using class_file::Collapse;
using class_file::IsProcedureBlock;
using class_file::kByteOrderMark;
using class_file::LineIndex;
using class_file::ReadClass;
using class_file::ReadClassFile;
using class_file::SplitBlockSpans;

namespace {

// The merged file's lines: the blocks taken whole as runs of their text's
// lines, the lines of a line merge as views, one each.
class MergedLines {
public:
    void Append(const LineIndex& text, std::size_t first, std::size_t size) {
        if (size == 0) return;
        size_ += size;
        if (!runs_.empty() && runs_.back().text == &text && runs_.back().first + runs_.back().size == first)
            runs_.back().size += size;
        else
            runs_.push_back({&text, first, size});
    }

    void Append(const LineViews& lines) {
        runs_.push_back({nullptr, loose_.size(), lines.size()});
        loose_.insert(loose_.end(), lines.begin(), lines.end());
        size_ += lines.size();
    }

    std::size_t size() const { return size_; }

    // Whether `holds` is true of each line, asked in order until it is not.
    template <typename Predicate>
    bool All(Predicate&& holds) const {
        for (const Run& run : runs_)
            for (std::size_t i = run.first; i < run.first + run.size; ++i)
                if (!holds(run.text ? (*run.text)[i] : loose_[i])) return false;
        return true;
    }

    template <typename Visit>
    void ForEach(Visit&& visit) const {
        All([&](std::string_view line) {
            visit(line);
            return true;
        });
    }

private:
    struct Run {
        const LineIndex* text;  // null: the lines are in loose_
        std::size_t first, size;
    };
    std::vector<Run> runs_;
    LineViews loose_;
    std::size_t size_ = 0;
};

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

    void AppendLines(const BlockSpan& block, MergedLines& lines) const { lines.Append(lines_, block.first, block.size); }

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

// An override of the new description whose store line the file on disk
// lacks: it reads back without the override, as when the line was deleted.
struct UnstoredOverride {
    std::string member;
    std::string procedure;
};

std::vector<UnstoredOverride> UnstoredOverrides(const ClassDescription& read, const ClassDescription& wanted) {
    std::unordered_set<std::string_view> stored;
    for (const MethodDescription& method : read.methods)
        if (method.overrides) stored.insert(method.name);
    std::vector<UnstoredOverride> unstored;
    const std::string prefix = ClassPrefix(wanted.className);
    for (const MethodDescription& method : wanted.methods)
        if (method.overrides && !stored.contains(method.name))
            unstored.push_back({method.name, ProcedureName(prefix, method.name)});
    return unstored;
}

// "<after NAME>" gives NAME.
std::string ProcedureBefore(const std::string& gapName) {
    return gapName.starts_with("<after ") ? gapName.substr(7, gapName.size() - 8) : std::string();
}

std::string Unnumbered(const std::string& blockName) { return blockName.substr(0, blockName.find('#')); }

// What the file on disk tells the merge beyond its text: the procedures of
// accessors whose variable the new description no longer has, which would
// reach a field that is gone, and the texts of the file that the
// description's replace.
struct MergeFacts {
    std::unordered_map<std::string, std::string> fieldGone;  // the variable, by the accessor's procedure
    std::vector<Problem> notes;
};

// The lines around a kept accessor whose field is gone.
std::string NotAssembledStart(const std::string& variable) {
    return "IF 0    ; the variable " + variable + " is no longer in the description: this accessor is kept, not assembled";
}
constexpr std::string_view kNotAssembledEnd = "ENDIF";

// The lines of a procedure block before its PROC line: its documentation.
std::size_t DocumentationSize(const LineIndex& lines, const BlockSpan& block) {
    std::size_t size = 0;
    while (size < block.size && CodeOf(lines[block.first + size]).empty()) ++size;
    return size;
}

// The blocks of the three texts, each merged with its namesake.
class BlockMerger {
public:
    BlockMerger(const BlockText& base, const BlockText& onDisk, const BlockText& generated,
                std::span<const std::string> placedAnew, std::span<const UnstoredOverride> unstored,
                const std::unordered_map<std::string, std::string>& fieldGone)
        : base_(base), onDisk_(onDisk), generated_(generated), placedAnew_(placedAnew.begin(), placedAnew.end()),
          unstored_(unstored), fieldGone_(fieldGone) {}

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

    const MergedLines& Merged() const { return lines_; }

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
            if (base && IsProcedureBlock(onDisk->name)) KeepProcedure(*onDisk, *base);
            else onDisk_.AppendLines(*onDisk, lines_);
        }
    }

    // An edited procedure of a method no longer described, told at its PROC
    // line in the new file. An accessor whose field is gone would not
    // assemble: it is kept between IF 0 and ENDIF, which the assembler
    // passes over.
    void KeepProcedure(const BlockSpan& onDisk, const BlockSpan& base) {
        const std::string name = Unnumbered(onDisk.name);
        const auto variable = fieldGone_.find(name);
        const bool fieldGone = variable != fieldGone_.end();
        const std::size_t documentation = DocumentationSize(onDisk_.Lines(), onDisk);
        if (fieldGone) AddOwnLine(NotAssembledStart(variable->second));
        const std::size_t procLine = lines_.size() + documentation + 1;
        onDisk_.AppendLines(onDisk, lines_);
        if (fieldGone) AddOwnLine(std::string(kNotAssembledEnd));
        kept_.push_back(onDisk.name);
        warnings_.push_back({name, KeptProcedureMessage(fieldGone, DocumentationOnly(onDisk, base, documentation)),
                             std::string(kKeptProcedure), TextPlace{procLine, 0}});
    }

    // Whether the user changed only the lines above the PROC line.
    bool DocumentationOnly(const BlockSpan& onDisk, const BlockSpan& base, std::size_t documentation) const {
        const std::size_t baseDocumentation = DocumentationSize(base_.Lines(), base);
        if (onDisk.size - documentation != base.size - baseDocumentation) return false;
        for (std::size_t i = 0; i < onDisk.size - documentation; ++i)
            if (onDisk_.Lines()[onDisk.first + documentation + i] != base_.Lines()[base.first + baseDocumentation + i])
                return false;
        return true;
    }

    static std::string KeptProcedureMessage(bool fieldGone, bool documentationOnly) {
        return std::string(fieldGone ? kVariableNoLongerDescribed : kNoLongerDescribed) + ", but " +
               (documentationOnly ? "its documentation block was filled in" : "the procedure was edited by hand") +
               "; it is kept where it stands" + (fieldGone ? ", inside IF 0 and ENDIF, which the assembler passes over" : "");
    }

    void AddOwnLine(std::string line) {
        owned_.push_back(std::move(line));
        lines_.Append(LineViews{owned_.back()});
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
        if (MergesTrivially(base, onDisk, generated)) return;
        const LineViewMerge merged =
            MergeLineViews(base_.LinesOf(base), onDisk_.LinesOf(onDisk), generated_.LinesOf(&generated));
        const std::size_t onDiskFirst = onDisk ? onDisk->first : 0;
        if (merged.conflict) {
            if (const UnstoredOverride* unstored = base ? nullptr : UnstoredOf(generated.name); unstored && onDisk)
                conflicts_.push_back(UnstoredConflict(*unstored, *onDisk, generated));
            else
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
        lines_.Append(merged.lines);
    }

    // Where only one side changed the block, or both alike, that side is the
    // merge, as the three-way merge gives it; most blocks are such. Where
    // only the user changed the declarations, they are merged in full, as
    // they must still declare the new file's members.
    bool MergesTrivially(const BlockSpan* base, const BlockSpan* onDisk, const BlockSpan& generated) {
        if (onDisk_.SameLines(onDisk, generated_, &generated) ||
            (!IsDeclarations(generated) && base_.SameLines(base, generated_, &generated))) {
            if (onDisk) onDisk_.AppendLines(*onDisk, lines_);
            return true;
        }
        if (!base_.SameLines(base, onDisk_, onDisk)) return false;
        generated_.AppendLines(generated, lines_);
        return true;
    }

    static bool IsDeclarations(const BlockSpan& generated) { return generated.name == "<declarations>"; }

    const UnstoredOverride* UnstoredOf(std::string_view procedure) const {
        for (const UnstoredOverride& unstored : unstored_)
            if (unstored.procedure == procedure) return &unstored;
        return nullptr;
    }

    // The procedure of an override whose store is missing on disk reads as
    // the user's own, so the whole of it meets the new one. The edit is the
    // missing store, and the change is where the new procedure first differs.
    UpdateConflict UnstoredConflict(const UnstoredOverride& unstored, const BlockSpan& onDisk,
                                    const BlockSpan& generated) const {
        std::size_t same = 0;
        while (same < onDisk.size && same < generated.size &&
               onDisk_.Lines()[onDisk.first + same] == generated_.Lines()[generated.first + same])
            ++same;
        return {generated.name, MissingStoreLine(unstored) + 1, generated.first + same + 1};
    }

    // Where the new file's store line would stand on disk: after the line
    // before it, within its block.
    std::size_t MissingStoreLine(const UnstoredOverride& unstored) const {
        std::string store = OverrideStoreLine(unstored.member, unstored.procedure, "");
        store.pop_back();  // its line break
        const LineIndex& lines = generated_.Lines();
        for (const BlockSpan& block : generated_.Blocks())
            for (std::size_t i = block.first; i < block.first + block.size; ++i)
                if (lines[i].starts_with(store)) return OnDiskLineAfter(block, i);
        return 0;
    }

    std::size_t OnDiskLineAfter(const BlockSpan& generated, std::size_t line) const {
        const BlockSpan* onDisk = onDisk_.Find(generated.name);
        if (!onDisk) return 0;
        if (line == generated.first) return onDisk->first;
        for (std::size_t i = onDisk->first; i < onDisk->first + onDisk->size; ++i)
            if (onDisk_.Lines()[i] == generated_.Lines()[line - 1]) return i + 1;
        return onDisk->first;
    }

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
    std::span<const UnstoredOverride> unstored_;
    const std::unordered_map<std::string, std::string>& fieldGone_;
    std::vector<std::string> kept_;
    std::vector<UpdateConflict> conflicts_;
    std::vector<Problem> warnings_;
    std::deque<std::string> owned_;  // lines of the merge's own, which MergedLines views
    MergedLines lines_;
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

// The accessors' procedures of the variables read back that `wanted` no
// longer has.
std::unordered_map<std::string, std::string> FieldGone(const ClassDescription& read, const ClassDescription& wanted) {
    std::unordered_set<std::string_view> kept;
    for (const VariableDescription& variable : wanted.variables) kept.insert(variable.name);
    const std::string prefix = ClassPrefix(read.className);
    std::unordered_map<std::string, std::string> gone;
    for (const VariableDescription& variable : read.variables) {
        if (kept.contains(variable.name)) continue;
        if (variable.get) gone.emplace(Collapse(ProcedureName(prefix, AccessorName(kGetterPrefix, variable.name))), variable.name);
        if (variable.set) gone.emplace(Collapse(ProcedureName(prefix, AccessorName(kSetterPrefix, variable.name))), variable.name);
    }
    return gone;
}

// The CMETHOD comments `wanted` writes, by member: its methods', then its
// accessors'.
std::unordered_map<std::string, std::vector<std::string>> WantedComments(const ClassDescription& wanted) {
    std::unordered_map<std::string, std::vector<std::string>> comments;
    for (const MethodDescription& method : wanted.methods) comments[method.name].push_back(method.description);
    for (const VariableDescription& variable : wanted.variables)
        for (const auto& [wants, prefix] : {std::pair{variable.get, kGetterPrefix}, std::pair{variable.set, kSetterPrefix}})
            if (wants) comments[AccessorName(prefix, variable.name)].push_back(AccessorComment(prefix, variable.name));
    return comments;
}

// A method's CMETHOD comment is what the description it was read back from
// says; where `wanted` says otherwise for a member of that name (the n-th
// of the name for the n-th), the file cannot tell a hand edit from an
// earlier description's text, and the new text is written: said in a note.
std::vector<Problem> ReplacedComments(const ReadClass& read, const ClassDescription& wanted) {
    const std::unordered_map<std::string, std::vector<std::string>> wantedByName = WantedComments(wanted);
    std::unordered_map<std::string_view, std::size_t> seen;
    std::vector<Problem> notes;
    const std::vector<MethodDescription>& methods = read.description->methods;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const auto found = wantedByName.find(methods[i].name);
        const std::size_t nth = seen[methods[i].name]++;
        if (found == wantedByName.end() || nth >= found->second.size()) continue;
        const std::string& text = found->second[nth];
        if (text == methods[i].description) continue;
        const std::size_t line = i < read.lines.methods.size() ? read.lines.methods[i].member : 0;
        notes.push_back({Cp1252ToUtf8(methods[i].name),
                         "the CMETHOD comment \"" + Cp1252ToUtf8(methods[i].description) +
                             "\" gives way to the description's \"" + Cp1252ToUtf8(text) +
                             "\"; to keep it, write it into the description",
                         "", TextPlace{line, 0}});
    }
    return notes;
}

template <typename Text>
void KeepIf(bool wanted, std::optional<Text>& field) {
    if (!wanted) field.reset();
}

// What the old description most likely wrote: the file's own declarations,
// and the texts of its documentation blocks where `wanted` fills the same
// field. A field that `wanted` leaves out keeps its placeholder in the base,
// so that a text filled in by hand counts as the user's edit and stays. So
// does every field of a method that `wanted` no longer has: its procedure
// goes only while its documentation is the placeholders.
ClassDescription MergeBase(ReadClass read, std::string_view onDisk, const ClassDescription& wanted) {
    // A TYPEDEF changed by hand is the user's edit: the old description
    // wrote the list its procedure still shows.
    const std::vector<ProtoDisagreement> disagreements = ProtoDisagreements(onDisk, read);
    ClassDescription base = std::move(*read.description);
    for (const ProtoDisagreement& disagreement : disagreements)
        base.methods[disagreement.method].proto = disagreement.procedureProto;
    doc_pages::AddDocumentationOf(base, onDisk);
    const HeaderDocumentation& wants = wanted.documentation;
    HeaderDocumentation& header = base.documentation;
    KeepIf(wants.version.has_value(), header.version);
    KeepIf(wants.author.has_value(), header.author);
    KeepIf(wants.date.has_value(), header.date);
    KeepIf(wants.description.has_value(), header.description);
    const std::unordered_map<std::string, WantedFields> fields = WantedMethodFields(wanted);
    for (MethodDescription& method : base.methods) {
        const auto found = fields.find(method.name);
        if (found == fields.end()) {
            method.doc = {};
            continue;
        }
        KeepIf(found->second.description, method.doc.description);
        KeepIf(found->second.params, method.doc.params);
        KeepIf(found->second.returns, method.doc.returns);
    }
    return base;
}

bool SameLines(const MergedLines& merged, const LineIndex& lines) {
    std::size_t i = 0;
    return merged.size() == lines.size() && merged.All([&](std::string_view line) { return line == lines[i++]; });
}

// The merged lines with every line break the file's most common one.
std::string JoinedWithBreaksOf(const LineIndex& onDisk, const MergedLines& merged) {
    const std::string_view lineBreak = onDisk.crlf ? "\r\n" : "\n";
    std::size_t size = onDisk.byteOrderMark ? kByteOrderMark.size() : 0;
    merged.ForEach([&](std::string_view line) { size += line.size() + lineBreak.size(); });
    std::string text;
    text.reserve(size);
    if (onDisk.byteOrderMark) text += kByteOrderMark;
    std::size_t left = merged.size();
    merged.ForEach([&](std::string_view line) {
        text += line;
        if (--left > 0 || onDisk.finalBreak) text += lineBreak;
    });
    return text;
}

// The file holds the class name cut as the file's symbols cut it.
std::optional<class_file::LineError> OtherClass(const ReadClass& read, const ClassDescription& wanted) {
    const std::string& held = read.description->className;
    if (held == wanted.className.substr(0, kNameField)) return std::nullopt;
    return class_file::LineError{read.lines.classLine, "the file holds the class \"" + Cp1252ToUtf8(held) +
                                                           "\", not \"" + Cp1252ToUtf8(wanted.className) + "\""};
}

// Gathers a text that is most likely `same`: while its pieces are `same`'s
// bytes it holds nothing, and only a text that differs is copied.
class LikelyText final : public ClassFileOutput {
public:
    explicit LikelyText(std::string_view same) : same_(same) {}

    std::size_t Write(std::string_view piece) noexcept override {
        if (!differs_ && same_.substr(matched_, piece.size()) == piece) {
            matched_ += piece.size();
            return piece.size();
        }
        if (!differs_) Diverge();
        bytes_.append(piece);
        return piece.size();
    }

    bool Same() const { return !differs_ && matched_ == same_.size(); }

    std::string TakeBytes() {
        if (!differs_) Diverge();
        return std::move(bytes_);
    }

private:
    void Diverge() {
        differs_ = true;
        bytes_.reserve(same_.size());
        bytes_.assign(same_.substr(0, matched_));
    }

    std::string_view same_;
    std::size_t matched_ = 0;
    bool differs_ = false;
    std::string bytes_;
};

// The file the old description most likely wrote, or nothing where that is
// `generated` itself, as when the description did not change.
std::optional<std::string> BaseText(const ClassDescription& base, const std::string& generated) {
    NullTrace none;
    LikelyText text(generated);
    GenerateClassFile(base, none, text);
    if (text.Same()) return std::nullopt;
    return text.TakeBytes();
}

// The merge of the three texts, `baseText` nothing where it is `generated`;
// `asOnDisk` tells that it gives the file's own lines back, which the caller
// copies once the texts of the merge are freed. The merged lines hold none
// of the base's, which is freed before they are joined.
UpdateResult MergeTexts(std::string_view onDisk, std::optional<std::string> baseText, const std::string& generated,
                        std::span<const std::string> placedAnew, std::span<const UnstoredOverride> unstored,
                        MergeFacts facts, bool& asOnDisk) {
    const BlockText onDiskText(onDisk);
    const BlockText generatedText(generated);
    auto ownBase = baseText ? std::make_unique<const BlockText>(*baseText) : nullptr;
    BlockMerger merger(ownBase ? *ownBase : generatedText, onDiskText, generatedText, placedAnew, unstored,
                       facts.fieldGone);
    UpdateResult result = merger.Run();
    if (!result.conflicts.empty()) return result;
    result.notes = std::move(facts.notes);
    ownBase.reset();
    baseText.reset();
    asOnDisk = SameLines(merger.Merged(), onDiskText.Lines());
    if (!asOnDisk) result.bytes = JoinedWithBreaksOf(onDiskText.Lines(), merger.Merged());
    return result;
}

// The base of the merge from the file read back, or why the file cannot be
// merged into `wanted`.
std::variant<std::optional<std::string>, class_file::LineError> BaseOf(ReadClass read, std::string_view onDisk,
                                                                        const ClassDescription& wanted,
                                                                        const std::string& generated, MergeFacts& facts) {
    if (!read.description) return read.error;
    if (std::optional<class_file::LineError> other = OtherClass(read, wanted)) return std::move(*other);
    facts = {FieldGone(*read.description, wanted), ReplacedComments(read, wanted)};
    return BaseText(MergeBase(std::move(read), onDisk, wanted), generated);
}

// The merge of a file read back; the reading and the old description are
// freed before the texts are split.
UpdateResult MergeReadClassFile(std::string_view onDisk, ReadClass read, const ClassDescription& wanted,
                                const std::string& generated, std::span<const std::string> placedAnew,
                                bool& asOnDisk) {
    const std::vector<UnstoredOverride> unstored =
        read.description ? UnstoredOverrides(*read.description, wanted) : std::vector<UnstoredOverride>{};
    MergeFacts facts;
    auto base = BaseOf(std::move(read), onDisk, wanted, generated, facts);
    if (auto* error = std::get_if<class_file::LineError>(&base)) {
        UpdateResult result;
        result.unreadable = std::move(*error);
        return result;
    }
    return MergeTexts(onDisk, std::move(std::get<std::optional<std::string>>(base)), generated, placedAnew, unstored,
                      std::move(facts), asOnDisk);
}

// A file that is already what `wanted` generates merges into itself: each of
// its blocks meets its namesake in the new file, line for line, whatever the
// old description was. Only reading it back can still refuse it; the text
// generated, the file's bytes, is the result.
UpdateResult UpdateAsGenerated(std::string_view onDisk, const ClassDescription& wanted, std::string generated) {
    UpdateResult result;
    {
        const ReadClass read = ReadClassFile(onDisk);
        result.unreadable = read.description ? OtherClass(read, wanted) : read.error;
    }
    if (!result.unreadable) result.bytes = std::move(generated);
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
    if (placedAnew.empty() && onDisk == generated) return UpdateAsGenerated(onDisk, wanted, std::move(generated));
    bool asOnDisk = false;
    UpdateResult result = MergeReadClassFile(onDisk, ReadClassFile(onDisk), wanted, generated, placedAnew, asOnDisk);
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
