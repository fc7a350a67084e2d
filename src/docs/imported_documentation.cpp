#include "docs/imported_documentation.hpp"

#include <unordered_map>

#include "common/message_codes.hpp"
#include "generator/class_writer.hpp"

namespace quorvex::docs {
namespace {

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// Whether the block is the one before this method's stub: its #METHOD line
// shows the name and the list without its first two characters.
bool IsBlockOf(const MethodDoc& block, const MethodDescription& method) {
    const std::string_view proto = method.proto;
    return block.title == Trimmed(method.name) && block.list == Trimmed(proto.size() > 2 ? proto.substr(2) : "");
}

std::optional<std::vector<ParamDocumentation>> Params(const MethodDescription& method, const MethodDoc& block,
                                                       std::vector<std::string>& warnings) {
    if (block.paramPlaceholder && block.params.empty()) return std::nullopt;
    std::vector<ParamDocumentation> params;
    std::vector<bool> used(block.params.size(), false);
    for (const StubParameter& parameter : StubParameters(method.proto)) {
        for (std::size_t i = 0; i < block.params.size(); ++i) {
            const std::string& name = block.params[i].name;
            if (used[i] || (name != parameter.name && (parameter.written.empty() || name != parameter.written)))
                continue;
            used[i] = true;
            params.push_back({parameter.name, block.params[i].text});
            break;
        }
    }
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

}  // namespace

std::vector<std::string> AddDocumentation(ClassDescription& description, const ClassDoc& doc) {
    std::vector<std::string> warnings;
    HeaderDocumentation& header = description.documentation;
    header.version = doc.version == "1.0" ? std::nullopt : doc.version;
    header.author = doc.author;
    header.date = doc.date;
    header.description = doc.description;
    // The blocks of each title, each taken by one method.
    std::unordered_map<std::string_view, TitleBlocks> blocks;
    blocks.reserve(doc.procedures.size());
    for (const MethodDoc& block : doc.procedures) blocks[block.title].blocks.push_back(&block);
    for (MethodDescription& method : description.methods) {
        const auto found = blocks.find(Trimmed(method.name));
        if (found == blocks.end()) continue;
        const MethodDoc* block = found->second.Take(method);
        if (!block) continue;
        method.doc = {block->description, Params(method, *block, warnings), block->returns};
    }
    return warnings;
}

LineWarnings AddDocumentationOf(ClassDescription& description, std::string_view classFile) {
    ReadDoc read = ReadClassDoc(classFile);
    if (!read.doc) return {};
    LineWarnings warnings = std::move(read.warnings);
    for (std::string& warning : AddDocumentation(description, *read.doc)) warnings.push_back({0, std::move(warning), kUnknownParam});
    return warnings;
}

}  // namespace quorvex::docs
