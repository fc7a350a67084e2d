/*
 * Rewords messages made for the command line into the terms of the window, and builds the texts of
 * its boxes. InWindowWords swaps fixed phrases, and SymbolInWindowTerms names what a problem is
 * about. WarningInWindowTerms joins the code, that name and the message into one line, and
 * BuildWarningsQuestion lists such lines. The remaining functions word file names, conflicts and
 * refusals for the other window code.
 */
#include "window/window_terms.hpp"

#include <optional>
#include <string_view>

#include "class_file/class_blocks.hpp"
#include "common/cp1252.hpp"
#include "window/build_status.hpp"
#include "inheritance/abstract_methods.hpp"
#include "inheritance/parent_members.hpp"
#include "update/class_update.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex {
namespace {

struct Rewording {
    std::string_view commandLine;
    std::string_view window;
};
// InWindowWords applies the rows from top to bottom, each to the result of those before it, so a
// replacement must not contain the phrase of a later row.
constexpr Rewording kRewordings[] = {
    {class_file::kNotOurClassFile, "not a class file that Quorvex wrote"},
    {inheritance::kOverrideAdvice, "delete it, then choose it in Edit > Override Method to override "},
    {inheritance::kAbstractAdvice, "choose it in Edit > Override Method to override it, or check Edit > Abstract Class"},
    {update::kNoLongerDescribed, "its method is no longer in the class"},
    {update::kVariableNoLongerDescribed, "its variable is no longer in the class"},
};

// The entry of a list that a field belongs to, as the lists show it:
// "method Move"; nothing when the field is of none.
std::optional<std::string> EntryOf(const Subject& field, const ClassDescription& description) {
    // An entry number past the end of the list gives no name, and the callers then fall back on
    // the text the problem itself carries.
    if (field.list == Subject::List::Methods && field.entry < description.methods.size())
        return "method " + description.methods[field.entry].name;
    if (field.list == Subject::List::Variables && field.entry < description.variables.size())
        return "variable " + description.variables[field.entry].name;
    return std::nullopt;
}

// The message in the window's words and Windows-1252, where the whole of it
// has that form, with each field it names named as the lists name it.
std::string MessageInWindowTerms(const Problem& warning, const ClassDescription& description) {
    const std::string_view message = warning.message;
    // Decided once for the whole message, so that its pieces do not mix two encodings: one
    // character outside Windows-1252 leaves them all as they are.
    const bool inCodePage = !ToCp1252(message).error;
    const auto words = [&](std::string_view utf8) {
        return InWindowWords(inCodePage ? ToCp1252(utf8).bytes : std::string(utf8));
    };
    std::string text;
    std::size_t done = 0;
    // Offsets count in the original message, so the mentions must come in ascending order without
    // overlapping. For a mention at 10 with a path of 12 bytes, bytes 0 to 9 are reworded, the
    // entry's name is added, and `done` becomes 22.
    for (const Mention& mention : warning.mentions) {
        const std::optional<std::string> entry = EntryOf(mention.field, description);
        // `done` stays where it is, so the path of a field that has no entry is copied along with
        // the next piece.
        if (!entry) continue;
        text += words(message.substr(done, mention.at - done)) + *entry;
        done = mention.at + mention.field.Path().size();
    }
    return text + words(message.substr(done));
}

}  // namespace

std::string InWindowWords(std::string_view message) {
    std::string text(message);
    // Each search goes on behind the text just put in, so a replacement that contains its own
    // phrase cannot loop for ever.
    for (const auto& [commandLine, window] : kRewordings)
        for (std::size_t at = text.find(commandLine); at != std::string::npos; at = text.find(commandLine, at + window.size()))
            text.replace(at, commandLine.size(), window);
    return text;
}

std::string SymbolInWindowTerms(const Problem& warning, const ClassDescription& description) {
    const Subject& subject = warning.subject;
    // The list entry comes first, then the class or the parent; for other subjects `where` is used
    // as it stands, and it may be empty.
    if (std::optional<std::string> entry = EntryOf(subject, description)) return std::move(*entry);
    if (subject == Subject::Top("class")) return "class " + description.className;
    if (subject == Subject::Top("parent")) return "parent " + description.parentName;
    return warning.where;
}

std::string WarningInWindowTerms(const Problem& warning, const ClassDescription& description) {
    std::string line = warning.code.empty() ? "" : "[" + warning.code + "] ";
    const std::string symbol = SymbolInWindowTerms(warning, description);
    // With a name the line reads like "[code] method Move: message"; without one the colon is left
    // out too.
    if (!symbol.empty()) line += symbol + ": ";
    return line + MessageInWindowTerms(warning, description);
}

std::string OverridableEntryText(const inheritance::Overridable& method) {
    return method.name + " (" + std::string(layout::DocumentedList(method.proto)) + ")  from " + method.ancestor +
           std::string(method.abstract ? kAbstractMark : "");
}

std::string BuildWarningsQuestion(std::span<const Problem> warnings, const ClassDescription& description,
                                  std::size_t shown) {
    const std::size_t count = warnings.size();
    std::string text = "The class has " + std::to_string(count) + (count == 1 ? " warning" : " warnings") +
                       ":\n\n";
    for (std::size_t i = 0; i < count && i < shown; ++i) text += WarningInWindowTerms(warnings[i], description) + "\n";
    // Of 8 warnings with `shown` at 5, five are listed and "... and 3 more" follows.
    if (count > shown) text += "... and " + std::to_string(count - shown) + " more\n";
    return text + "\nWrite the file anyway?";
}

std::string FileNameOf(std::string_view fullPath) {
    // Either slash ends a folder. A path with neither is given back whole, and one that ends in a
    // slash gives an empty name.
    const std::size_t slash = fullPath.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? fullPath : fullPath.substr(slash + 1));
}

std::string ConflictsText(const std::string& fileName, std::span<const update::UpdateConflict> conflicts,
                          std::string_view changes) {
    std::string text = fileName + " was not written: its changes made by hand meet " + std::string(changes) + ".\n\n";
    for (const update::UpdateConflict& conflict : conflicts)
        text += "line " + std::to_string(conflict.onDiskLine) + " of " + fileName + " (" + conflict.block +
                ") meets line " + std::to_string(conflict.generatedLine) + " of the new file\n";
    // The text ends in a line break, unlike that of NotWrittenAtLine; UpdateClassesBelow checks
    // for it when it joins messages.
    return text;
}

std::string NotWrittenAtLine(const std::string& fileName, const class_file::LineError& error) {
    return fileName + " was not written: line " + std::to_string(error.line) + ": " +
           InWindowWords(WindowText(error.message));
}

}  // namespace quorvex
