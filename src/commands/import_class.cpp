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
    if (!where.starts_with(list) || where.size() <= list.size() || where[list.size()] != '[') return std::nullopt;
    std::size_t index = 0;
    const char* begin = where.data() + list.size() + 1;
    const auto [end, fault] = std::from_chars(begin, where.data() + where.size(), index);
    if (fault != std::errc() || end == where.data() + where.size() || *end != ']') return std::nullopt;
    rest = where.substr(static_cast<std::size_t>(end - where.data()) + 1);
    return index;
}

// The #METHOD line of the block the method's documentation came from.
std::size_t DocLine(const doc_pages::ClassDoc& doc, const MethodDescription& method, std::size_t fallback) {
    for (const doc_pages::MethodDoc& block : doc.procedures)
        if (block.title == method.name) return block.line;
    return fallback;
}

// The line of the file that a field of the description came from.
std::size_t LineOf(std::string_view where, const ReadClass& read, const doc_pages::ClassDoc& doc,
                   const ClassDescription& description) {
    const SourceLines& lines = read.lines;
    std::string_view rest;
    if (const auto m = ElementIndex(where, "methods", rest); m && *m < lines.methods.size()) {
        if (rest.starts_with(".doc")) return DocLine(doc, description.methods[*m], lines.methods[*m].member);
        return rest.starts_with(".proto") || rest.starts_with(".name") ? lines.methods[*m].typedefLine
                                                                       : lines.methods[*m].member;
    }
    if (const auto v = ElementIndex(where, "variables", rest); v && *v < lines.variables.size())
        return rest.starts_with(".value") ? lines.variables[*v].value : lines.variables[*v].member;
    if (where == "class") return lines.guard;
    if (where == "parent") return lines.parent;
    if (where == "version") return doc.versionLine;
    if (where == "author") return doc.authorLine;
    if (where == "date") return doc.dateLine;
    if (where == "description") return doc.descriptionLine;
    return lines.classLine;
}

LineError Refusal(const Problem& problem, const ReadClass& read, const doc_pages::ClassDoc& doc,
                  const ClassDescription& description) {
    const std::size_t line = LineOf(problem.where, read, doc, description);
    return {line == 0 ? read.lines.classLine : line,
            "a description cannot hold what this line gives: " + problem.where + ": " + problem.message};
}

}  // namespace

ImportedClass ImportClassFile(std::string_view classFile) {
    ImportedClass imported;
    // One split of the lines serves both readers.
    LineList lines(classFile);
    ReadClass read = ReadClassFile(lines);
    if (!read.description) {
        imported.error = read.error;
        return imported;
    }
    ClassDescription description = std::move(*read.description);
    doc_pages::ReadDoc doc = doc_pages::ReadDocBlocks(std::move(lines));
    if (doc.doc) {
        imported.warnings = std::move(doc.warnings);
        for (std::string& warning : doc_pages::AddDocumentation(description, *doc.doc))
            imported.warnings.push_back({0, std::move(warning), kUnknownParam});
    }
    // What the loader refuses, or takes only cut, would not give the file back.
    const CheckedDescription checked = CheckFieldRules(description);
    const doc_pages::ClassDoc none;
    const doc_pages::ClassDoc& blocks = doc.doc ? *doc.doc : none;
    if (checked.error) {
        imported.error = Refusal(*checked.error, read, blocks, description);
        return imported;
    }
    if (!checked.warnings.empty()) {
        imported.error = Refusal(checked.warnings.front(), read, blocks, description);
        return imported;
    }
    imported.json = DescriptionToJson(description);
    return imported;
}

}  // namespace quorvex::commands
