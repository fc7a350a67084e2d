/*
 * Builds the text of a tags file in the extended ctags format. Declarations are turned into
 * finished lines as they are added, in whatever order they come; sorting and dropping duplicates
 * wait until the whole text is asked for, when the header lines join them. The helpers at the end
 * write a class's own tags, the search patterns and the file names that go into those lines.
 */
#include "tags/tags_file.hpp"

#include <algorithm>
#include <system_error>

namespace quorvex::tags {
namespace {

namespace fs = std::filesystem;

// Tabs separate a tag line's fields and a line break ends it, so text holding either would split
// the entry.
bool BreaksLine(std::string_view text) { return text.find_first_of("\t\r\n") != std::string_view::npos; }

// An extension field's value, with "\" escaped as the format escapes it.
std::string FieldValue(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        if (c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string KindDescription(char letter, std::string_view name, std::string_view description) {
    return "!_TAG_KIND_DESCRIPTION!MASM\t" + std::string(1, letter) + "," + std::string(name) + "\t/" +
           std::string(description) + "/";
}

// These need no fixed place: "!" sorts before letters, digits, "_", "?" and "@", so the sort in
// Text brings them to the top.
std::vector<std::string> PseudoTags(const Program& program) {
    return {
        "!_TAG_FILE_FORMAT\t2\t/extended format/",
        "!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/",
        "!_TAG_OUTPUT_MODE\tu-ctags\t/u-ctags or e-ctags/",
        "!_TAG_PROGRAM_NAME\t" + std::string(program.name) + "\t//",
        "!_TAG_PROGRAM_VERSION\t" + std::string(program.version) + "\t//",
        KindDescription('c', "class", "classes"),
        KindDescription('p', "procedure", "procedures"),
        KindDescription('m', "method", "method slots of a class"),
        KindDescription('a', "accessor", "get and set accessors of a class"),
        KindDescription('v', "variable", "variables of a class"),
        KindDescription('t', "typedef", "method pointer types"),
    };
}

// Copies the UTF-8 bytes from char8_t into a plain string, with forward slashes on every platform.
std::string GenericUtf8(const fs::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

void TagsFile::Add(const Declaration& declaration, std::string_view file, std::string_view scope,
                   std::string_view inherits) {
    // Such a declaration is dropped without notice, as the line could not be read back.
    if (declaration.name.empty() || BreaksLine(declaration.name) || BreaksLine(file) || BreaksLine(scope) ||
        BreaksLine(inherits))
        return;
    // The ;" ends the search command, so that older vi-style readers take the fields behind it for
    // a comment.
    std::string line = declaration.name + "\t" + std::string(file) + "\t" + SearchPattern(declaration.text) +
                       ";\"\tkind:" + static_cast<char>(declaration.kind) + "\tline:" + std::to_string(declaration.line);
    if (!scope.empty()) line += "\tclass:" + FieldValue(scope);
    if (!inherits.empty()) line += "\tinherits:" + FieldValue(inherits);
    lines_.push_back(std::move(line));
}

std::string TagsFile::Text(const Program& program) const {
    // The views lead into lines_ and pseudo, so both must stay alive and unchanged until the text
    // is joined.
    std::vector<std::string_view> lines(lines_.begin(), lines_.end());
    const std::vector<std::string> pseudo = PseudoTags(program);
    lines.insert(lines.end(), pseudo.begin(), pseudo.end());
    // Plain byte order, as the header's sorted value of 1 promises; readers may rely on it for a
    // binary search. It also puts equal lines side by side, which std::unique needs.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::size_t size = 0;
    for (const std::string_view line : lines) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string_view line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// The class and its symbols get no scope; members are scoped to the class.
void AddClassTags(const ClassTags& tags, std::string_view file, TagsFile& out) {
    out.Add(tags.classLine, file, {}, tags.parentName);
    for (const Declaration& member : tags.members) out.Add(member, file, tags.classLine.name);
    for (const Declaration& symbol : tags.symbols) out.Add(symbol, file);
}

// A "$" is special only at the end of a pattern, so it is escaped just there: a/b$ becomes
// /^a\/b\$$/.
std::string SearchPattern(std::string_view line) {
    std::string pattern = "/^";
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' || c == '/' || (c == '$' && i + 1 == line.size())) pattern += '\\';
        pattern += c;
    }
    return pattern + "$/";
}

std::string FileNameInTags(const fs::path& file, const fs::path& tagsFile) {
    if (file.is_absolute()) return GenericUtf8(file.lexically_normal());
    std::error_code error;
    const fs::path base = fs::absolute(tagsFile, error).parent_path();
    const fs::path absolute = fs::absolute(file, error).lexically_normal();
    const fs::path relative = absolute.lexically_relative(base.lexically_normal());
    // No relative path exists between different roots, such as two Windows drives, so the absolute
    // one is used.
    return GenericUtf8(relative.empty() ? absolute : relative);
}

}  // namespace quorvex::tags
