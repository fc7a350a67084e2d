#include "update/class_update.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "checks/warning_codes.hpp"
#include "class_build/class_build.hpp"
#include "common/cp1252.hpp"
#include "common/trace.hpp"
#include "docs/imported_documentation.hpp"
#include "class_file/class_file_reader.hpp"
#include "update/line_merge.hpp"
#include "class_file/line_text.hpp"
#include "update/structure_check.hpp"

namespace quorvex::update {

using class_file::ReadClass;
using class_file::ReadClassFile;
using class_file::Block;
using class_file::SplitBlocks;
using class_file::IsProcedureBlock;
using class_file::TextLines;
using class_file::SplitLines;
using class_file::JoinLines;
using class_file::kByteOrderMark;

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
    BlockMerger(const std::vector<Block>& base, const std::vector<Block>& onDisk, const std::vector<Block>& generated)
        : onDisk_(onDisk),
          generated_(generated),
          base_(ByName(base)),
          generatedNamed_(ByName(generated)),
          onDiskNamed_(ByName(onDisk)) {}

    UpdateResult Run() {
        std::map<std::string, std::vector<const Block*>> followers;  // by the block they follow
        std::string anchor;
        for (const Block& onDisk : onDisk_) {
            if (Find(generatedNamed_, onDisk.name)) anchor = onDisk.name;
            else followers[anchor].push_back(&onDisk);
        }
        PlaceOwnBlocks(followers[""]);
        for (const Block& generated : generated_) {
            Merge(Find(base_, generated.name), Find(onDiskNamed_, generated.name), generated);
            PlaceOwnBlocks(followers[generated.name]);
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
        for (const Block* onDisk : blocks) {
            const Block* base = Find(base_, onDisk->name);
            if (base && !KeepsRemoved(*onDisk, *base)) continue;
            lines_.insert(lines_.end(), onDisk->lines.begin(), onDisk->lines.end());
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
    bool KeepsRemoved(const Block& onDisk, const Block& base) const {
        if (onDisk.lines != base.lines) return true;
        const std::string before = ProcedureBefore(onDisk.name);
        return !before.empty() && std::find(kept_.begin(), kept_.end(), before) != kept_.end();
    }

    // A block missing on one side counts as empty there: a new method's
    // stub is added, and a block that the user deleted stays deleted unless
    // the description changes it.
    void Merge(const Block* base, const Block* onDisk, const Block& generated) {
        static const Lines kNone;
        const LineMerge merged =
            MergeLines(base ? base->lines : kNone, onDisk ? onDisk->lines : kNone, generated.lines);
        const std::size_t onDiskFirst = onDisk ? onDisk->first : 0;
        if (merged.conflict) {
            conflicts_.push_back({generated.name, onDiskFirst + merged.conflict->onDisk + 1,
                                  generated.first + merged.conflict->generated + 1});
            return;
        }
        if (const std::optional<StructureFault> fault = StructureFaultOf(generated, merged)) {
            const LineOrigin origin = fault->line < merged.origins.size() ? merged.origins[fault->line]
                                                                           : LineOrigin{onDisk ? onDisk->lines.size() : 0,
                                                                                        fault->generatedLine};
            conflicts_.push_back(
                {generated.name, onDiskFirst + origin.onDisk + 1, generated.first + fault->generatedLine + 1});
            return;
        }
        lines_.insert(lines_.end(), merged.lines.begin(), merged.lines.end());
    }

    // The merged declarations must still declare every member of the new
    // file with all its lines, and nothing besides.
    static std::optional<StructureFault> StructureFaultOf(const Block& generated, const LineMerge& merged) {
        if (generated.name != "<declarations>") return std::nullopt;
        return FindStructureFault(merged.lines, generated.lines);
    }

    const std::vector<Block>& onDisk_;
    const std::vector<Block>& generated_;
    std::map<std::string, const Block*> base_, generatedNamed_, onDiskNamed_;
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
ClassDescription MergeBase(const ClassDescription& read, std::string_view onDisk, const ClassDescription& wanted) {
    ClassDescription base = read;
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

// The file holds the class name cut as the file's symbols cut it.
std::optional<class_file::LineError> OtherClass(const ReadClass& read, const ClassDescription& wanted) {
    const std::string& held = read.description->className;
    if (held == wanted.className.substr(0, kNameField)) return std::nullopt;
    return class_file::LineError{read.lines.classLine, "the file holds the class \"" + Cp1252ToUtf8(held) +
                                                           "\", not \"" + Cp1252ToUtf8(wanted.className) + "\""};
}

}  // namespace

UpdateResult UpdateClassFile(std::string_view onDisk, const ClassDescription& wanted) {
    NullTrace none;
    return UpdateClassFile(onDisk, wanted, GenerateClassFile(wanted, none));
}

UpdateResult UpdateClassFile(std::string_view onDisk, const ClassDescription& wanted, const std::string& generated) {
    const ReadClass read = ReadClassFile(onDisk);
    if (!read.description) {
        UpdateResult result;
        result.unreadable = read.error;
        return result;
    }
    return UpdateReadClassFile(onDisk, read, wanted, generated);
}

UpdateResult UpdateReadClassFile(std::string_view onDisk, const ReadClass& read, const ClassDescription& wanted,
                                 const std::string& generated) {
    if (std::optional<class_file::LineError> other = OtherClass(read, wanted)) {
        UpdateResult result;
        result.unreadable = std::move(other);
        return result;
    }
    NullTrace none;
    const TextLines onDiskLines = SplitLines(onDisk);
    const std::vector<Block> onDiskBlocks = SplitBlocks(onDiskLines.lines).blocks;
    const std::vector<Block> baseBlocks = BlocksOf(GenerateClassFile(MergeBase(*read.description, onDisk, wanted), none));
    const std::vector<Block> generatedBlocks = BlocksOf(generated);
    BlockMerger merger(baseBlocks, onDiskBlocks, generatedBlocks);
    UpdateResult result = merger.Run();
    if (result.conflicts.empty()) result.bytes = WithBreaksOf(onDiskLines, onDisk, merger.MergedLines());
    return result;
}

}  // namespace quorvex::update
