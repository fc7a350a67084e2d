#include "commands/refresh_class.hpp"

#include <utility>

#include "commands/check_before_write.hpp"
#include "commands/import_class.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "common/text.hpp"
#include "files/class_file_name.hpp"
#include "files/utf8_path.hpp"
#include "inheritance/overrides.hpp"
#include "model/records.hpp"

namespace quorvex::commands {
namespace {

std::string Quoted(std::string_view name) { return "\"" + Cp1252ToUtf8(name) + "\""; }

// The class a file's name gives, in Windows-1252; nothing when it has no
// ".asm" or no place in Windows-1252.
std::optional<std::string> ClassOfFileName(std::string_view fileName) {
    constexpr std::string_view kExtension = files::kClassFileExtension;
    if (fileName.size() <= kExtension.size() ||
        !EqualIgnoringAsciiCase(fileName.substr(fileName.size() - kExtension.size()), kExtension))
        return std::nullopt;
    const Cp1252Text stem = ToCp1252(fileName.substr(0, fileName.size() - kExtension.size()));
    if (stem.error) return std::nullopt;
    return stem.bytes;
}

// A file holds its class's name cut to what its symbols take: the name of
// the file, when it goes on from there, is the whole one.
std::optional<class_file::LineError> TakeClassOfFileName(ClassDescription& description, std::string_view fileName,
                                                         std::size_t classLine) {
    const std::optional<std::string> named = ClassOfFileName(fileName);
    const std::string& held = description.className;
    // Where the file system does not tell "circle.asm" from "Circle.asm", neither does this.
    if (named && EqualIgnoringAsciiCase(*named, held)) return std::nullopt;
    if (named && held.size() == kNameField && named->starts_with(held)) {
        description.className = *named;
        return std::nullopt;
    }
    return class_file::LineError{classLine, "the file holds the class " + Quoted(held) + ", not the class its name " +
                                                Quoted(std::string(fileName)) + " gives"};
}

RederivedClass Refused(std::size_t line, std::string message, std::string code = {}) {
    RederivedClass refused;
    refused.refused = class_file::LineError{line, std::move(message)};
    refused.code = std::move(code);
    return refused;
}

}  // namespace

RederivedClass RederiveClass(std::string_view bytes, std::string_view fileName,
                             std::span<const std::filesystem::path> folders, const inheritance::ClassFilesInRun* run) {
    ImportedDescription imported = ImportClassDescription(bytes);
    if (!imported.description) return Refused(imported.error.line, std::move(imported.error.message));
    ClassDescription& description = *imported.description;
    if (auto other = TakeClassOfFileName(description, fileName, imported.lines.classLine))
        return Refused(other->line, std::move(other->message));
    // An override's PROTO list is its ancestor's, whatever the file says now.
    for (MethodDescription& method : description.methods)
        if (method.overrides) method.protoGiven = false;
    const ResolvedClass resolved = ResolveAncestors(description, folders, run);
    if (resolved.refused) {
        // An override has no line of its own before the constructor: its parent's line stands for it.
        const std::size_t line = LineOfField(resolved.refused->where, imported);
        return Refused(line != 0 ? line : imported.lines.parent, resolved.refused->message, resolved.refused->code);
    }
    if (!description.parentName.empty() && !resolved.ancestors.Complete())
        return Refused(imported.lines.parent,
                       "cannot be brought up to date: the class file of " + Quoted(resolved.ancestors.missing) +
                           " is needed; " + inheritance::WhereNotFound(resolved.ancestors),
                       std::string(kMissingAncestor));
    RederivedClass rederived;
    if (!description.parentName.empty()) rederived.stale = inheritance::StaleOverrides(bytes, description);
    rederived.description = std::move(description);
    return rederived;
}

const std::string* DecidedRefresh::Changed() const {
    if (!merged || !merged->bytes || *merged->bytes == onDisk.read.bytes) return nullptr;
    return &*merged->bytes;
}

DecidedRefresh DecideRefresh(const std::filesystem::path& path, std::span<const std::filesystem::path> folders,
                             const inheritance::ClassFilesInRun* run, const ClassFileAccess& access) {
    DecidedRefresh decided;
    decided.onDisk = ReadFileOnDisk(path, access);
    if (!decided.onDisk.present) return decided;
    const std::string& bytes = decided.onDisk.read.bytes;
    decided.derived = RederiveClass(bytes, files::Utf8FromPath(path.filename()), folders, run);
    if (decided.derived.refused) return decided;
    const ClassDescription& description = *decided.derived.description;
    decided.merged = MergeHandEdits(bytes, description, access.generate(description));
    return decided;
}

}  // namespace quorvex::commands
