/*
 * Turns the bytes of an opened file into an OpenedFile and words what the user is told about it.
 * ReadOpenedFile chooses the reader by file name, and the reader fills either `error` or
 * `description`. RefusalText words the first case. In the second, AncestorMismatches compares a
 * class file with its ancestors, and AncestorMismatchesText words what it found.
 */
#include "window/open_file.hpp"

#include "class_file/class_file_reader.hpp"
#include "common/text.hpp"
#include "description/description.hpp"
#include "inheritance/overrides.hpp"
#include "update/procedure_proto.hpp"
#include "window/build_status.hpp"
#include "window/window_terms.hpp"

namespace quorvex {

using class_file::ReadClass;
using class_file::ReadClassFile;

namespace {

bool IsDescriptionName(std::string_view fileName) {
    constexpr std::string_view kExtension = ".json";
    // The length is tested first, because the subtraction below would wrap round for a name
    // shorter than the extension.
    return fileName.size() >= kExtension.size() &&
           EqualIgnoringAsciiCase(fileName.substr(fileName.size() - kExtension.size()), kExtension);
}

std::string Located(const Problem& problem) {
    return (problem.where.empty() ? "" : problem.where + ": ") + problem.message;
}

OpenedFile ReadDescriptionFile(std::string_view bytes) {
    LoadedDescription loaded = LoadDescription(bytes);
    OpenedFile opened;
    if (!loaded.description) {
        opened.error = Located(loaded.error);
        return opened;
    }
    opened.description = std::move(loaded.description);
    opened.warnings = std::move(loaded.warnings);
    return opened;
}

OpenedFile ReadClassFileText(std::string_view bytes) {
    ReadClass read = ReadClassFile(bytes);
    OpenedFile opened;
    // Set before the reading can fail, as RefusalText picks its wording by it.
    opened.classFile = true;
    if (!read.description) {
        opened.error = class_file::LineErrorText(read.error);
        return opened;
    }
    // This loop has to come before the description is moved out of `read` below, since
    // DisagreementText still reads it.
    for (const update::ProtoDisagreement& disagreement : update::ProtoDisagreements(bytes, read))
        opened.disagreements.push_back(update::DisagreementText(disagreement, *read.description));
    opened.description = std::move(read.description);
    return opened;
}

}  // namespace

OpenedFile ReadOpenedFile(std::string_view fileName, std::string_view bytes) {
    return IsDescriptionName(fileName) ? ReadDescriptionFile(bytes) : ReadClassFileText(bytes);
}

std::string RefusalText(std::string_view path, const OpenedFile& opened) {
    const std::string_view what = opened.classFile ? " is not a class file:\n\n" : " is not a valid class description:\n\n";
    return std::string(path) + std::string(what) + InWindowWords(opened.error);
}

// The class resolved as BUILD resolves the window's: each override takes
// its ancestor's PROTO list, so the file's own list is compared, not refused.
std::vector<std::string> AncestorMismatches(const OpenedFile& opened, std::string_view bytes,
                                            std::span<const std::filesystem::path> folders) {
    if (!opened.classFile || !opened.description || opened.description->parentName.empty()) return {};
    // The flags are cleared on a copy, so the description that the caller opened keeps its own,
    // and SymbolInWindowTerms can name entries from it.
    ClassDescription resolved = *opened.description;
    for (MethodDescription& method : resolved.methods)
        if (method.overrides) method.protoGiven = false;
    const inheritance::Inherited inherited = inheritance::InheritFrom(resolved, folders);
    // Tested before the refusal, so a refusal met while an ancestor is missing is not reported.
    // The caller gets the same empty list as for a file that matches.
    if (!inherited.ancestors.Complete()) return {};
    // A refusal becomes the only mismatch in the list; StaleOverrides is not asked after one.
    if (inherited.refused)
        return {SymbolInWindowTerms(*inherited.refused, *opened.description) + ": " +
                WindowText(inherited.refused->message)};
    std::vector<std::string> mismatches;
    for (const std::string& stale : inheritance::StaleOverrides(bytes, resolved)) mismatches.push_back(WindowText(stale));
    return mismatches;
}

std::string AncestorMismatchesText(std::string_view path, std::span<const std::string> mismatches) {
    std::string text = std::string(path) + " no longer matches its ancestors:\n\n";
    for (const std::string& mismatch : mismatches) text += mismatch + "\n";
    return text + "\nBUILD writes it anew to match them, keeping your hand edits.";
}

}  // namespace quorvex
