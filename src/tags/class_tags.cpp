/*
 * Turns the text of a class file into the declarations that a tags file is built from. The text is
 * split into lines, the class file reader works out the description and where its parts stand, and
 * a TagsReader joins the two into names with their lines. Line numbers count from 1, while the
 * line list is indexed from 0.
 */
#include "tags/class_tags.hpp"

#include <utility>

#include "class_file/class_file_reader.hpp"
#include "class_file/line_text.hpp"
#include "common/text.hpp"

namespace quorvex::tags {
namespace {

using class_file::SourceLines;

constexpr std::string_view kDestructor = "destructor";

// Good for one Run, which moves the collected tags out. It keeps a reference to the lines, so they
// must outlive it.
class TagsReader {
public:
    explicit TagsReader(const LineList& lines) : lines_(lines) {}

    ClassTags Run(const ClassDescription& description, const class_file::ReadClass& read) {
        const SourceLines& at = read.lines;
        tags_.classLine = Declared(description.className, Kind::Class, at.classLine);
        tags_.parentName = description.parentName;
        AddMethod(kDestructor, Kind::Method, at.destructor);
        // Names and line places are paired by position, so the loop stops at the shorter list.
        for (std::size_t m = 0; m < description.methods.size() && m < at.methods.size(); ++m)
            AddMethod(description.methods[m].name, Kind::Method, at.methods[m]);
        for (const SourceLines::Accessor& accessor : at.accessors) AddMethod(accessor.name, Kind::Accessor, accessor.lines);
        for (std::size_t v = 0; v < description.variables.size() && v < at.variables.size(); ++v)
            tags_.members.push_back(Declared(description.variables[v].name, Kind::Variable, at.variables[v].member));
        for (const class_file::BlockSpan& block : read.blocks)
            if (class_file::IsProcedureBlock(block.name)) AddProcedure(block);
        return std::move(tags_);
    }

private:
    // The line must be at least 1: for 0, the index would wrap around to a huge value.
    Declaration Declared(std::string_view name, Kind kind, std::size_t line) const {
        return {std::string(name), kind, line, std::string(lines_[line - 1])};
    }

    // A method's slot in the structure, if the class declares it, and its TYPEDEF.
    void AddMethod(std::string_view name, Kind kind, const SourceLines::Method& lines) {
        if (lines.member) tags_.members.push_back(Declared(name, kind, lines.member));
        if (lines.typedefLine)
            tags_.symbols.push_back(
                Declared(class_file::FirstWord(lines_[lines.typedefLine - 1]), Kind::Typedef, lines.typedefLine));
    }

    // A procedure's block begins with the comment lines above its PROC line.
    void AddProcedure(const class_file::BlockSpan& block) {
        for (std::size_t i = block.first; i < block.first + block.size; ++i)
            if (const std::string_view name = class_file::FirstWord(lines_[i]); !name.empty()) {
                tags_.symbols.push_back(Declared(name, Kind::Procedure, i + 1));
                return;
            }
    }

    const LineList& lines_;
    ClassTags tags_;
};

}  // namespace

ReadTags ReadClassTags(std::string_view text) {
    const LineList lines(text);
    class_file::ReadClass read = class_file::ReadClassFile(lines);
    if (!read.description) return {std::nullopt, std::move(read.error)};
    return {TagsReader(lines).Run(*read.description, read), {}};
}

}  // namespace quorvex::tags
