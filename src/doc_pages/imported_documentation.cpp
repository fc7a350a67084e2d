#include "doc_pages/imported_documentation.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "common/message_codes.hpp"
#include "common/text.hpp"
#include "writer/class_file_layout.hpp"
#include "writer/letter_parameters.hpp"

namespace quorvex::doc_pages {
namespace {

// Whether the block is the one before this method's stub: its #METHOD line
// shows the name and the list as the documentation shows it.
bool IsBlockOf(const MethodDoc& block, const MethodDescription& method) {
    return block.title == TrimBlanks(method.name) && block.list == TrimBlanks(layout::DocumentedList(method.proto));
}

std::optional<std::vector<ParamDocumentation>> Params(const MethodDescription& method, const MethodDoc& block,
                                                       std::vector<std::string>& warnings) {
    if (block.paramPlaceholder && block.params.empty()) return std::nullopt;
    const std::vector<StubParameter> parameters = StubParameters(method.proto);
    std::vector<const std::string*> texts(parameters.size(), nullptr);
    std::vector<bool> used(block.params.size(), false);
    // Each parameter takes the first #PARAM left that gives its stub name;
    // then one still without a text, the first left that gives its written
    // name. A stub name may be another parameter's written name, and the
    // #PARAM lines the generator writes give stub names.
    const auto take = [&](std::string StubParameter::*name) {
        for (std::size_t p = 0; p < parameters.size(); ++p) {
            const std::string& wanted = parameters[p].*name;
            if (texts[p] || wanted.empty()) continue;
            for (std::size_t i = 0; i < block.params.size(); ++i) {
                if (used[i] || block.params[i].name != wanted) continue;
                used[i] = true;
                texts[p] = &block.params[i].text;
                break;
            }
        }
    };
    take(&StubParameter::name);
    take(&StubParameter::written);
    std::vector<ParamDocumentation> params;
    for (std::size_t p = 0; p < parameters.size(); ++p)
        if (texts[p]) params.push_back({parameters[p].name, *texts[p]});
    for (std::size_t i = 0; i < block.params.size(); ++i)
        if (!used[i])
            warnings.push_back("#PARAM " + block.params[i].name + " names no parameter of " + method.name +
                               "; left out");
    return params;
}

// The blocks of one title, in file order; a block taken is cleared, and
// `first` passes the taken ones at the front, so that taking them in
// order stays linear.
struct TitleBlocks {
    std::vector<const MethodDoc*> blocks;
    std::size_t first = 0;

    const MethodDoc* Take(const MethodDescription& method) {
        for (std::size_t i = first; i < blocks.size(); ++i) {
            if (!blocks[i] || !IsBlockOf(*blocks[i], method)) continue;
            const MethodDoc* taken = blocks[i];
            blocks[i] = nullptr;
            while (first < blocks.size() && !blocks[first]) ++first;
            return taken;
        }
        return nullptr;
    }
};

// Each method takes the first block not yet taken that is its own, in file
// order. The blocks mostly come in the methods' order, so they are passed
// in order, and only those passed over are kept by title for the methods
// that come later. A bit for the hash of each title passed over spares
// most methods a look into that map, whose nodes lie all over memory.
class BlockFinder {
public:
    explicit BlockFinder(const std::vector<MethodDoc>& blocks)
        : blocks_(blocks), passedHashes_(std::bit_ceil(std::max<std::size_t>(blocks.size() / 8, 1))) {}

    const MethodDoc* Take(const MethodDescription& method) {
        const std::string_view title = TrimBlanks(method.name);
        // A block passed over stands before every block not reached yet.
        if (MayHavePassed(title))
            if (const auto found = passed_.find(title); found != passed_.end())
                if (const MethodDoc* block = found->second.Take(method)) return block;
        while (next_ < blocks_.size()) {
            const MethodDoc& block = blocks_[next_++];
            if (IsBlockOf(block, method)) return &block;
            passed_[block.title].blocks.push_back(&block);
            const std::size_t bit = Bit(block.title);
            passedHashes_[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
        return nullptr;
    }

private:
    // Eight bits a block, of which a title marks one.
    std::size_t Bit(std::string_view title) const {
        return std::hash<std::string_view>{}(title) & (passedHashes_.size() * 64 - 1);
    }
    bool MayHavePassed(std::string_view title) const {
        if (passed_.empty()) return false;
        const std::size_t bit = Bit(title);
        return (passedHashes_[bit / 64] >> (bit % 64)) & 1;
    }

    const std::vector<MethodDoc>& blocks_;
    std::size_t next_ = 0;
    std::unordered_map<std::string_view, TitleBlocks> passed_;
    std::vector<std::uint64_t> passedHashes_;
};

}  // namespace

std::vector<std::string> AddDocumentation(ClassDescription& description, const ClassDoc& doc) {
    std::vector<std::string> warnings;
    HeaderDocumentation& header = description.documentation;
    header.version = doc.version == "1.0" ? std::nullopt : doc.version;
    header.author = doc.author;
    header.date = doc.date;
    header.description = doc.description;
    BlockFinder blocks(doc.procedures);
    for (MethodDescription& method : description.methods) {
        const MethodDoc* block = blocks.Take(method);
        if (!block) continue;
        method.doc = {block->description, Params(method, *block, warnings), block->returns};
    }
    return warnings;
}

LineWarnings AddDocumentationOf(ClassDescription& description, std::string_view classFile) {
    ReadDoc read = ReadDocBlocks(classFile);
    if (!read.doc) return {};
    LineWarnings warnings = std::move(read.warnings);
    for (std::string& warning : AddDocumentation(description, *read.doc)) warnings.push_back({0, std::move(warning), kUnknownParam});
    return warnings;
}

}  // namespace quorvex::doc_pages
