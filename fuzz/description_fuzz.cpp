// Feeds arbitrary bytes through the command-line generator's path: load the
// description, check the class, fill the lists, write the class file into
// memory; then read the file back and update it. The bytes are also read as
// a class file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "checks/class_checks.hpp"
#include "checks/warning_codes.hpp"
#include "class_file/class_file_reader.hpp"
#include "commands/import_class.hpp"
#include "common/cp1252.hpp"
#include "common/trace.hpp"
#include "description/description.hpp"
#include "description/text_place.hpp"
#include "doc_pages/class_doc_reader.hpp"
#include "doc_pages/html_filter.hpp"
#include "doc_pages/imported_documentation.hpp"
#include "doc_pages/reference_pages.hpp"
#include "files/chunked_output.hpp"
#include "generate/generate_class.hpp"
#include "model/memory_record_list.hpp"
#include "update/class_update.hpp"

namespace {

using namespace quorvex;

void Check(bool condition) {
    if (!condition) std::abort();
}

// What ToCp1252 accepts, Cp1252ToUtf8 gives back unchanged.
void CheckRoundTrip(std::string_view bytes) {
    const Cp1252Text converted = ToCp1252(bytes);
    if (!converted.error) Check(Cp1252ToUtf8(converted.bytes) == bytes);
}

void CheckDescription(const ClassDescription& description) {
    Check(!description.className.empty() && description.className.size() <= kFileNameLimit);
    Check(description.className != "." && description.className != "..");
    Check(description.className.find_first_of(std::string_view("/\\:*?\"<>|\0", 10)) == std::string::npos);
    Check(description.parentName.size() <= kNameLimit);
    for (const MethodDescription& method : description.methods)
        Check(!method.name.empty() && method.name.size() <= kNameLimit && method.proto.size() <= kProtoLimit &&
              method.description.size() <= kDescriptionLimit);
    for (const VariableDescription& variable : description.variables)
        Check(!variable.name.empty() && variable.name.size() <= kNameLimit && !variable.value.empty() &&
              variable.value.size() <= kValueLimit);
}

// The filter lets through only the tags it keeps, whatever it is given.
void CheckFiltered(std::string_view html) {
    static constexpr std::string_view kKept[] = {"b>", "i>", "u>", "em>", "strong>", "code>", "pre>", "br>",
                                                 "p>", "ul>", "ol>", "li>", "a href=\"", "a>"};
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        std::string_view tag = html.substr(at + 1);
        if (tag.starts_with('/')) tag.remove_prefix(1);
        bool kept = false;
        for (const std::string_view name : kKept) kept = kept || tag.starts_with(name);
        Check(kept);
    }
}

// Whatever a class file holds, reading it and writing its pages is safe.
void CheckDocumentation(std::string_view text) {
    const doc_pages::ReadDoc read = doc_pages::ReadClassDoc(text);
    if (!read.doc) return;
    const doc_pages::DocumentedClass documented[] = {{"fuzz.asm", *read.doc}};
    for (const doc_pages::Page& page : doc_pages::ReferencePages(documented))
        Check(page.content.find("<script") == std::string::npos);
}

// A ";" ends a name in a class file, and a blank and ";" end an initial value.
// An override that leaves its PROTO list to the ancestor is written, without
// the ancestor's file, with a list the file cannot give back.
bool ReadsBack(const ClassDescription& description) {
    const auto plain = [](std::string_view name) { return name.find(';') == std::string_view::npos; };
    if (!plain(description.className.substr(0, kNameLimit)) || !plain(description.parentName)) return false;
    for (const MethodDescription& method : description.methods)
        if (!plain(method.name) || (method.overrides && !method.protoGiven)) return false;
    for (const VariableDescription& variable : description.variables)
        if (!plain(variable.name) || variable.value.find(" ;") != std::string::npos ||
            variable.value.find("\t;") != std::string::npos)
            return false;
    return true;
}

// Generating from what the file reads back gives the file again, and an
// update of the untouched file with its own description leaves it as it is.
// The block layout keeps no blanks or empty lines at either end of a text,
// and a "(" in a method's name hides where its #METHOD line's list starts.
bool DocumentationReadsBack(const ClassDescription& description) {
    const auto kept = [](const std::optional<std::string>& text) {
        if (!text || text->empty()) return true;
        const char first = text->front();
        const char last = text->back();
        return first != ' ' && first != '\t' && first != '\n' && last != ' ' && last != '\t' && last != '\n';
    };
    const HeaderDocumentation& header = description.documentation;
    if (!kept(header.version) || !kept(header.author) || !kept(header.date) || !kept(header.description))
        return false;
    for (const MethodDescription& method : description.methods) {
        if (method.name.find('(') != std::string::npos || !kept(method.doc.description) || !kept(method.doc.returns))
            return false;
        if (method.doc.params)
            for (const ParamDocumentation& param : *method.doc.params)
                if (!kept(param.text)) return false;
    }
    return true;
}

// With CRLF and LF breaks mixed, and the last break missing, the file
// updates to itself, and no CR reaches what import gives.
void CheckMixedLineBreaks(const ClassDescription& description, const std::string& file) {
    std::string mixed;
    bool crlf = false;
    for (const char c : file) {
        if (c == '\n' && (crlf = !crlf)) mixed += '\r';
        mixed += c;
    }
    mixed.pop_back();
    const update::UpdateResult updated = update::UpdateClassFile(mixed, description);
    Check(updated.bytes.has_value() && *updated.bytes == mixed);
    const commands::ImportedClass imported = commands::ImportClassFile(mixed);
    Check(!imported.json || imported.json->find("\\r") == std::string::npos);
}

void CheckReadBack(const ClassDescription& description, const std::string& file) {
    if (!ReadsBack(description)) return;
    NullTrace trace;
    class_file::ReadClass read = class_file::ReadClassFile(file);
    Check(read.description.has_value());
    if (DocumentationReadsBack(description)) {
        doc_pages::AddDocumentationOf(*read.description, file);
        Check(GenerateClassFile(*read.description, trace) == file);
    }
    const update::UpdateResult updated = update::UpdateClassFile(file, description);
    Check(updated.bytes.has_value() && *updated.bytes == file);
    CheckMixedLineBreaks(description, file);
}

// The lists sorted once hold what the sorted lists of the window would hold,
// filled one record at a time, so the bytes are the window's.
void CheckSameAsOneByOne(const ClassDescription& description, const std::string& file) {
    NullTrace trace;
    MemoryRecordList<MethodRecord> methods;
    MemoryRecordList<VariableRecord> variables;
    AddRecords(description, methods, variables, trace);
    Check(WriteClassFileBytes(description, methods, variables) == file);
}

// Made again in small chunks, as the file is written into a folder, the
// class file has the same bytes.
void CheckInChunks(const ClassDescription& description, const std::string& file, std::size_t chunkSize) {
    NullTrace trace;
    std::string joined;
    const files::PieceWriter write = [&](std::string_view chunk) {
        Check(chunk.size() > 0);
        joined.append(chunk);
        return true;
    };
    files::ChunkedOutput output(write, chunkSize);
    Check(GenerateClassFile(description, trace, output) && output.Finish());
    Check(joined == file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(bytes);
    CheckFiltered(doc_pages::FilterHtml(bytes));
    CheckDocumentation(bytes);
    const class_file::ReadClass asClassFile = class_file::ReadClassFile(bytes);
    // A refused file names where it stops being a class file; only an empty one, blanks and a
    // byte order mark at most, has no line to name.
    const std::string_view afterMark = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    Check(asClassFile.description.has_value() || (!asClassFile.error.message.empty() && (asClassFile.error.line > 0 || afterMark.find_first_not_of(" \t\r\n") == std::string_view::npos)));
    const LoadedDescription loaded = LoadDescription(bytes);
    // Every problem names its place in the text, one that is in it.
    // Lines end as an editor ends them, a lone CR included.
    const std::size_t lastLine = PlaceAt(bytes, bytes.size()).line;
    const auto placed = [&](const Problem& problem) {
        return problem.place.Known() && problem.place.line <= lastLine;
    };
    if (!loaded.description) {
        Check(!loaded.error.message.empty() && placed(loaded.error));
        return 0;
    }
    Check(std::all_of(loaded.warnings.begin(), loaded.warnings.end(), placed));
    CheckDescription(*loaded.description);
    for (const Problem& warning : checks::CheckClass(*loaded.description, {}, loaded.warnings))
        Check(!warning.message.empty() && std::any_of(checks::kWarningCodes.begin(), checks::kWarningCodes.end(),
                                                      [&](const auto& code) { return code.code == warning.code; }));
    NullTrace trace;
    const std::string file = GenerateClassFile(*loaded.description, trace);
    Check(file.starts_with("IFNDEF _") && file.ends_with("\nENDIF\n"));
    Check(file.find('\r') == std::string::npos);
    CheckInChunks(*loaded.description, file, 1 + size % 97);
    Check(doc_pages::ReadClassDoc(file).doc.has_value());
    CheckDocumentation(file);
    CheckSameAsOneByOne(*loaded.description, file);
    CheckReadBack(*loaded.description, file);
    return 0;
}
