/*
 * Gives a class a new name inside assembler source by replacing whole symbols line by line.
 * RenameClassFile reads the file back into a description, derives from it a table of old and new
 * symbols, rewrites code and certain comments, and reads the result back before giving it out. The
 * table goes out with the text, so that RenameClassReferences can apply it to the files of other
 * classes.
 */
#include "update/class_rename.hpp"

#include <vector>

#include "class_file/class_file_reader.hpp"
#include "class_file/line_text.hpp"
#include "common/cp1252.hpp"
#include "common/text.hpp"
#include "model/accessors.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex::update {
namespace {

using class_file::IsNameCharacter;

using class_file::JoinLines;
using class_file::SplitLines;
using class_file::TextLines;

// Where the line's comment starts: its first ";" outside a quoted text.
std::size_t CommentStart(std::string_view line) {
    // Holds the open quote's own character, so the other kind inside it closes nothing. In DB
    // "a;b" ; x the first semicolon is passed over and 9 is returned; a line without a comment
    // gives its full length, which callers use as the end of the code.
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (quote) {
            if (line[i] == quote) quote = 0;
        } else if (line[i] == '\'' || line[i] == '"') {
            quote = line[i];
        } else if (line[i] == ';') {
            return i;
        }
    }
    return line.size();
}

// The names of the code before `end` that the map holds, renamed; quoted texts are left as they are.
std::string RenameNames(std::string_view line, std::size_t end, const std::map<std::string, std::string>& names) {
    std::string out;
    char quote = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (i >= end || quote || c == '\'' || c == '"' || !IsNameCharacter(c)) {
            if (i < end && quote && c == quote) quote = 0;
            else if (i < end && !quote && (c == '\'' || c == '"')) quote = c;
            out += c;
            ++i;
            continue;
        }
        // The whole run of name characters is looked up, so with Point in the map PointList stays
        // as it is. A replacement is not scanned again, so a new name that is also an old one is
        // not renamed twice.
        std::size_t stop = i;
        while (stop < end && IsNameCharacter(line[stop])) ++stop;
        const std::string name(line.substr(i, stop - i));
        const auto found = names.find(name);
        out += found == names.end() ? name : found->second;
        i = stop;
    }
    return out;
}

// Point gives Poin; a name of up to four characters is its own short name.
std::string ShortName(const std::string& className) {
    return className.size() < 4 ? className : className.substr(0, 4);
}

ClassRename RenameOf(const ClassDescription& onDisk, const std::string& to) {
    ClassRename rename{onDisk.className, to, {}, ShortName(onDisk.className), ShortName(to)};
    rename.symbols[onDisk.className] = to;
    rename.symbols[onDisk.className + "_Init"] = to + "_Init";
    rename.symbols["_" + onDisk.className + "_"] = "_" + to + "_";
    std::vector<std::string> members = {"destructor"};
    for (const MethodDescription& method : onDisk.methods) members.push_back(method.name);
    for (const VariableDescription& variable : onDisk.variables) {
        // Reading turns accessors into flags of their variable, so their procedures are missing
        // from the methods and their names are rebuilt here.
        if (variable.get) members.push_back(AccessorName(kGetterPrefix, variable.name));
        if (variable.set) members.push_back(AccessorName(kSetterPrefix, variable.name));
    }
    const std::string from = ClassPrefix(onDisk.className), into = ClassPrefix(to);
    // A symbol the file never uses does no harm in the table: it simply matches nothing.
    for (const std::string& member : members)
        for (const std::string_view tail : {std::string_view("_Funct"), std::string_view("Pto"), kAbstractTail})
            rename.symbols[from + member + std::string(tail)] = into + member + std::string(tail);
    return rename;
}

// The comments that name the class: "; #CLASS:    Point " and "; Point.Move is abstract: ...".
void RenameComment(std::string& line, std::size_t comment, const ClassRename& rename) {
    // This view points into the line, so it must not be used once a replace has changed the line.
    const std::string_view text = std::string_view(line).substr(comment);
    const std::string classTag = "; #CLASS:";
    if (text.starts_with(classTag)) {
        // The search starts behind the tag, so a class whose name also occurs in the tag is not
        // replaced there.
        const std::size_t at = line.find(rename.from, comment + classTag.size());
        if (at != std::string::npos) line.replace(at, rename.from.size(), rename.to);
        return;
    }
    // The closing dot keeps a longer name, such as Pointer for Point, from matching.
    const std::string abstract = "; " + rename.from + ".";
    if (text.starts_with(abstract) && text.find(" is abstract:") != std::string_view::npos)
        line.replace(comment + 2, rename.from.size(), rename.to);
}

// "CLASS Point, Poin": the class's name, then its short name.
bool RenameClassLine(std::string& line, std::size_t end, const ClassRename& rename) {
    const std::vector<std::string> words = class_file::Words(line.substr(0, end));
    if (words.size() != 3 || !EqualIgnoringAsciiCase(words[0], "CLASS")) return false;
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos || comma > end) return false;
    // The short name needs a map of its own. When Pt becomes Circle, the first Pt on the line must
    // become Circle and the second Circ, which one map could not hold.
    const std::map<std::string, std::string> shortName = {{rename.fromShort, rename.toShort}};
    // The second part starts at the comma, so the end of the code is counted from there; the
    // comment behind it is copied unchanged.
    line = RenameNames(line.substr(0, comma), comma, rename.symbols) +
           RenameNames(line.substr(comma), end - comma, shortName);
    return true;
}

}  // namespace

RenamedClassFile RenameClassFile(std::string_view onDisk, const std::string& from, const std::string& to) {
    const class_file::ReadClass read = class_file::ReadClassFile(onDisk);
    if (!read.description) return {std::nullopt, class_file::LineErrorText(read.error), {}};
    if (read.description->className != from)
        return {std::nullopt, "the file holds the class \"" + Cp1252ToUtf8(read.description->className) + "\", not \"" +
                                  Cp1252ToUtf8(from) + "\"", {}};
    ClassRename rename = RenameOf(*read.description, to);
    TextLines lines = SplitLines(onDisk);
    for (std::string& line : lines.lines) {
        const std::size_t comment = CommentStart(line);
        // The CLASS line is tried first, as the general renaming would treat its second name like
        // any other symbol.
        if (!RenameClassLine(line, comment, rename)) line = RenameNames(line, comment, rename.symbols);
        // The comment's start is sought again because renaming shifts it: one Point turned into
        // Circle moves it one place right.
        if (const std::size_t moved = CommentStart(line); moved < line.size()) RenameComment(line, moved, rename);
    }
    std::string text = JoinLines(lines.lines, lines.crlf, lines.finalBreak);
    // A new name that breaks the file's structure, or reads back as something else, ends here in
    // an error instead of a text.
    const class_file::ReadClass back = class_file::ReadClassFile(text);
    if (!back.description || back.description->className != to)
        return {std::nullopt, "the renamed file no longer reads back", {}};
    return {std::move(text), {}, std::move(rename)};
}

std::string RenameClassReferences(std::string_view text, const ClassRename& rename) {
    TextLines lines = SplitLines(text);
    // The short names play no part here, since the CLASS line of this file belongs to another
    // class.
    for (std::string& line : lines.lines) line = RenameNames(line, CommentStart(line), rename.symbols);
    return JoinLines(lines.lines, lines.crlf, lines.finalBreak);
}

}  // namespace quorvex::update
