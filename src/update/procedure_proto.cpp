/*
 * Finds methods in a class file whose declared parameter list differs from the one their procedure
 * was written with, and words each finding as a message. ProtoDisagreements pairs each
 * non-abstract method with its procedure block by name, and Scan pulls the documented list and the
 * PROC line out of that block. The PROC line is then compared with the lines the writer would
 * produce for either list. Nothing is changed in the text, and whatever can't be matched with
 * certainty is passed over.
 */
#include "update/procedure_proto.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "class_file/class_blocks.hpp"
#include "class_file/line_text.hpp"
#include "common/text.hpp"
#include "writer/class_file_layout.hpp"
#include "writer/letter_parameters.hpp"

namespace quorvex::update {

using class_file::BlockSpan;
using class_file::CodeOf;
using class_file::Collapse;
using class_file::WordViews;

namespace {

std::string Squeezed(std::string_view line) {
    std::string code = CodeOf(line);
    // Spaces go so that column alignment can't make two equal PROC lines differ.
    std::erase(code, ' ');
    return code;
}

// The PROC line the writer gives a method's stub for the list.
std::string StubProcLine(const std::string& prefix, const std::string& name, std::string_view proto) {
    return Squeezed(prefix + name + std::string(layout::kStubProcLead) + LetterParameters(proto));
}

// The list of "; #METHOD:      NAME (LIST)" as the writer lays it out.
std::optional<std::string> DocumentedProto(std::string_view line, const std::string& name) {
    const std::string lead = std::string(layout::kMethodTitleLead) + name + " (";
    // The lead ends in "(", so a line that passes both tests has its ")" after it and the length
    // below can't wrap around.
    if (!line.starts_with(lead) || !line.ends_with(")")) return std::nullopt;
    const std::string_view list = line.substr(lead.size(), line.size() - lead.size() - 1);
    // Gives the list the form of a method's proto, with a leading comma: "(:DWORD, :SDWORD)"
    // becomes ", :DWORD, :SDWORD", and "()" becomes an empty string, which is still a found list,
    // unlike nullopt.
    return list.empty() ? std::string() : ", " + std::string(list);
}

struct ProcedureLines {
    std::optional<std::string> documented;
    std::size_t procLine = 0;  // index
};

ProcedureLines Scan(const std::vector<std::string_view>& lines, const BlockSpan& block, const std::string& name) {
    ProcedureLines found;
    for (std::size_t i = block.first; i < block.first + block.size; ++i) {
        // The first title line that fits wins, and only lines up to the PROC line are looked at,
        // so the body can't supply one.
        if (!found.documented) found.documented = DocumentedProto(lines[i], name);
        const std::vector<std::string_view> words = WordViews(lines[i]);
        if (words.size() >= 2 && EqualIgnoringAsciiCase(words[1], "PROC")) {
            found.procLine = i;
            break;
        }
    }
    return found;
}

std::string ListOf(std::string_view proto) {
    return "(" + std::string(layout::DocumentedList(proto)) + ")";
}

}  // namespace

std::vector<ProtoDisagreement> ProtoDisagreements(std::string_view text, const class_file::ReadClass& read) {
    std::vector<ProtoDisagreement> found;
    if (!read.description) return found;
    const std::vector<std::string_view> lines = SplitLineViews(text);
    const class_file::SplitSpans split = class_file::SplitBlockSpans(lines);
    // Only a procedure whose name no other one has tells which method it is.
    std::unordered_map<std::string, const BlockSpan*> procedures;
    for (const BlockSpan& block : split.blocks) {
        if (!class_file::IsProcedureBlock(block.name)) continue;
        const std::size_t hash = block.name.find('#');
        // A name with "#" marks its base name as ambiguous. This holds in either order: the
        // assignment overwrites an earlier entry, and emplace leaves an existing null alone.
        if (hash == std::string::npos) procedures.emplace(block.name, &block);
        else procedures[block.name.substr(0, hash)] = nullptr;
    }
    const ClassDescription& description = *read.description;
    const std::string prefix = ClassPrefix(description.className);
    for (std::size_t m = 0; m < description.methods.size(); ++m) {
        const MethodDescription& method = description.methods[m];
        if (method.abstract) continue;  // its procedure is no stub of the user's
        const auto block = procedures.find(Collapse(prefix + method.name + "_Funct"));
        if (block == procedures.end() || !block->second) continue;
        const ProcedureLines procedure = Scan(lines, *block->second, method.name);
        if (!procedure.documented || *procedure.documented == method.proto) continue;
        const std::string procLine = Squeezed(lines[procedure.procLine]);
        // If the PROC line already fits the TYPEDEF, only the documentation line differs. If it
        // doesn't fit the documented list either, the two no longer vouch for each other. Neither
        // case is reported.
        if (procLine == StubProcLine(prefix, method.name, method.proto) ||
            procLine != StubProcLine(prefix, method.name, *procedure.documented))
            continue;
        const std::size_t typedefLine = m < read.lines.methods.size() ? read.lines.methods[m].typedefLine : 0;
        // The index from 0 becomes a line number from 1; typedefLine is 0 when the reader has no
        // lines for this method.
        found.push_back({m, *procedure.documented, typedefLine, procedure.procLine + 1});
    }
    return found;
}

// The description must be the one the disagreement was found in, as the method is looked up by
// index; at() throws when it is out of range.
std::string DisagreementText(const ProtoDisagreement& disagreement, const ClassDescription& description) {
    const MethodDescription& method = description.methods.at(disagreement.method);
    return "method " + method.name + ": its TYPEDEF (line " + std::to_string(disagreement.typedefLine) + ") takes " +
           ListOf(method.proto) + ", its procedure (line " + std::to_string(disagreement.procLine) + ") " +
           ListOf(disagreement.procedureProto);
}

}  // namespace quorvex::update
