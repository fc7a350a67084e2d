/*
 * Turns a class file back into a description, and from that into JSON. The class reader gives the
 * declarations, the documentation reader adds its texts to them, and the result must then pass the
 * field rules without an error or a warning. When it does not, the field named in the problem is
 * traced back to a line of the file through the lines and blocks kept in ImportedDescription. That
 * lookup needs those parts stored before a refusal is made.
 */
#include "commands/import_class.hpp"

#include <charconv>

#include "class_file/class_file_reader.hpp"
#include "common/message_codes.hpp"
#include "common/text.hpp"
#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "doc_pages/class_doc_reader.hpp"
#include "doc_pages/imported_documentation.hpp"

namespace quorvex::commands {

using class_file::SourceLines;
using class_file::ReadClass;
using class_file::ReadClassFile;
using class_file::LineError;

namespace {

// The index in "methods[12].doc" when `where` starts with the list's name.
std::optional<std::size_t> ElementIndex(std::string_view where, std::string_view list, std::string_view& rest) {
    // The size is compared before the bracket is read, so a bare "methods" is turned away without
    // reading past its end.
    if (!where.starts_with(list) || where.size() <= list.size() || where[list.size()] != '[') return std::nullopt;
    std::size_t index = 0;
    const char* begin = where.data() + list.size() + 1;
    const auto [end, fault] = std::from_chars(begin, where.data() + where.size(), index);
    // Refuses a missing or overflowing number and an unclosed bracket; the end is tested before
    // *end is read. "methods[12].doc" gives index 12 and leaves ".doc" in `rest`.
    if (fault != std::errc() || end == where.data() + where.size() || *end != ']') return std::nullopt;
    rest = where.substr(static_cast<std::size_t>(end - where.data()) + 1);
    return index;
}

// The #METHOD line of the block the method's documentation came from.
std::size_t DocLine(const doc_pages::ClassDoc& doc, const MethodDescription& method, std::size_t fallback) {
    // Takes the first block whose title is the method's name; a method without a block falls back
    // to the line the caller passes.
    for (const doc_pages::MethodDoc& block : doc.procedures)
        if (block.title == method.name) return block.line;
    return fallback;
}

LineError Refusal(const Problem& problem, const ImportedDescription& imported) {
    const std::size_t line = LineOfField(problem.where, imported);
    return {line == 0 ? imported.lines.classLine : line,
            "a description cannot hold what this line gives: " + problem.where + ": " + problem.message};
}

}  // namespace

// The line of the file that a field of the description came from.
std::size_t LineOfField(std::string_view where, const ImportedDescription& imported) {
    const SourceLines& lines = imported.lines;
    std::string_view rest;
    if (const auto m = ElementIndex(where, "methods", rest); m && *m < lines.methods.size()) {
        // A documentation line is found by the method's name, which takes both the blocks and the
        // description; lacking either, the method's member line serves.
        if (rest.starts_with(".doc"))
            return imported.doc && imported.description && *m < imported.description->methods.size()
                       ? DocLine(*imported.doc, imported.description->methods[*m], lines.methods[*m].member)
                       : lines.methods[*m].member;
        return rest.starts_with(".proto") || rest.starts_with(".name") ? lines.methods[*m].typedefLine
                                                                       : lines.methods[*m].member;
    }
    if (const auto v = ElementIndex(where, "variables", rest); v && *v < lines.variables.size())
        return rest.starts_with(".value") ? lines.variables[*v].value : lines.variables[*v].member;
    if (where == "class") return lines.guard;
    if (where == "parent") return lines.parent;
    // The fields below are read from the documentation, so this test has to come before them.
    if (!imported.doc) return lines.classLine;
    if (where == "version") return imported.doc->versionLine;
    if (where == "author") return imported.doc->authorLine;
    if (where == "date") return imported.doc->dateLine;
    if (where == "description") return imported.doc->descriptionLine;
    return lines.classLine;
}

ImportedDescription ImportClassDescription(std::string_view classFile) {
    ImportedDescription imported;
    // One split of the lines serves both readers.
    LineList lines(classFile);
    ReadClass read = ReadClassFile(lines);
    if (!read.description) {
        imported.error = read.error;
        return imported;
    }
    imported.lines = std::move(read.lines);
    ClassDescription description = std::move(*read.description);
    doc_pages::ReadDoc doc = doc_pages::ReadDocBlocks(std::move(lines));
    if (doc.doc) {
        imported.warnings = std::move(doc.warnings);
        for (std::string& warning : doc_pages::AddDocumentation(description, *doc.doc))
            imported.warnings.push_back({0, std::move(warning), kUnknownParam});
    }
    imported.doc = std::move(doc.doc);
    // What the loader refuses, or takes only cut, would not give the file back.
    const CheckedDescription checked = CheckFieldRules(description);
    // Stored before the check is judged, because Refusal looks up method names in
    // imported.description; a refused description is cleared again afterwards.
    imported.description = std::move(description);
    if (checked.error || !checked.warnings.empty()) {
        // An error goes before warnings; without one, the first warning becomes the refusal.
        imported.error = Refusal(checked.error ? *checked.error : checked.warnings.front(), imported);
        imported.description.reset();
    }
    return imported;
}

ImportedClass ImportClassFile(std::string_view classFile) {
    ImportedDescription description = ImportClassDescription(classFile);
    ImportedClass imported;
    imported.error = std::move(description.error);
    imported.warnings = std::move(description.warnings);
    // A refused import has no description, so `json` stays empty and `error` tells why.
    if (description.description) imported.json = DescriptionToJson(*description.description);
    return imported;
}

}  // namespace quorvex::commands
