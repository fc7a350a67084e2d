/*
 * Offers to refresh the class files left out of date below a class just written, and counts what
 * became of them. UpdateClassesBelow drives it: StaleDescendants gives the list,
 * ClassesBelowQuestion words it, and on Yes each refreshable file goes through RefreshReporting
 * into Refresh. From those two an empty optional means the file is up to date, and a string says
 * why it was left; the counts and the closing box both rest on that. ClassesBelowStatus then words
 * the counts for the status line.
 */
#include "window/classes_below.hpp"

#include <algorithm>
#include <exception>
#include <optional>

#include "commands/refresh_class.hpp"
#include "files/utf8_path.hpp"
#include "window/build_status.hpp"
#include "window/window_terms.hpp"

namespace quorvex {
namespace {

namespace fs = std::filesystem;

using Stale = commands::StaleDescendant;

std::string Classes(std::size_t count) { return std::to_string(count) + (count == 1 ? " class" : " classes"); }

std::string ShownName(const Stale& stale) { return WindowText(FileNameOf(stale.file)); }

// One line a file, those that only their class can change with why; past
// `shown` a count of the rest.
std::string Listed(std::span<const Stale* const> files, std::size_t shown) {
    std::string text;
    for (std::size_t i = 0; i < files.size() && i < shown; ++i) {
        text += ShownName(*files[i]);
        // Only the first of several reasons is shown, to keep the list short. A file that has none
        // listed stands there by its bare name.
        if (!files[i]->refreshable && !files[i]->reasons.empty())
            text += ": " + InWindowWords(WindowText(files[i]->reasons.front()));
        text += "\n";
    }
    // With 7 files and `shown` 5, five lines are followed by "... and 2 more".
    if (files.size() > shown) text += "... and " + std::to_string(files.size() - shown) + " more\n";
    return text;
}

// Why the file was left as it is; nothing when it is up to date now.
std::optional<std::string> Refresh(const Stale& stale, const fs::path& folder, const commands::ClassFileAccess& access) {
    const std::string name = ShownName(stale);
    const fs::path path = files::PathFromUtf8(stale.file);
    const fs::path folders[] = {folder};
    const commands::DecidedRefresh decided = commands::DecideRefresh(path, folders, nullptr, access);
    const commands::FileOnDisk& onDisk = decided.onDisk;
    // The order of these checks matters: `merged` is dereferenced below without a test, so a
    // failed read, a missing file and a refusal must have returned first.
    if (onDisk.read.failure) return name + " was not written: " + WindowText(onDisk.read.failure->message);
    if (!onDisk.present) return name + " was not written: the file is gone";
    if (decided.derived.refused) return NotWrittenAtLine(name, *decided.derived.refused);
    const update::UpdateResult& merged = *decided.merged;
    if (merged.unreadable) return NotWrittenAtLine(name, *merged.unreadable);
    if (!merged.bytes) return ConflictsText(name, merged.conflicts, "the changes its ancestors bring");
    const std::string* wanted = decided.Changed();
    // Null means there is no new text to write. It gives the same empty result as a finished
    // write, so the caller counts the file as updated.
    if (!wanted) return std::nullopt;
    if (const std::optional<std::string> failure = access.replace(path, *wanted, onDisk.read))
        return name + " was not written: " + WindowText(*failure);
    return std::nullopt;
}

// Turns an exception into the message of this one file, so that the loop in UpdateClassesBelow
// goes on with the files after it.
std::optional<std::string> RefreshReporting(const Stale& stale, const fs::path& folder,
                                            const commands::ClassFileAccess& access) {
    try {
        return Refresh(stale, folder, access);
    } catch (const std::exception& failure) {
        return ShownName(stale) + " was not written: " + FailureReason(failure);
    }
}

}  // namespace

std::string ClassesBelowQuestion(std::string_view className, std::span<const Stale> stale, std::size_t shown) {
    std::vector<const Stale*> refreshable, fixed;
    // Both lists keep the order of `stale` and point into it, so they hold only as long as the
    // span's elements do.
    for (const Stale& each : stale) (each.refreshable ? refreshable : fixed).push_back(&each);
    std::string text = Classes(stale.size()) + " below " + std::string(className) +
                       (stale.size() == 1 ? " is" : " are") + " out of date";
    // The wording follows the number that can be refreshed, not the number that is stale: with 3
    // stale and 1 refreshable the text opens with "3 classes" and still ends in "Update it too".
    const bool one = refreshable.size() == 1;
    const std::string update = one ? "Update it too, keeping its hand edits?" : "Update them too, keeping their hand edits?";
    if (fixed.empty()) return text + ":\n\n" + Listed(refreshable, shown) + "\n" + update;
    text += ".\n\n";
    text += fixed.size() == 1 ? "This one needs its class changed, as an override names a method that no ancestor "
                                "has now (open it, change it and BUILD it):\n\n"
                              : "These need their classes changed, as an override names a method that no ancestor "
                                "has now (open each, change it and BUILD it):\n\n";
    text += Listed(fixed, shown);
    // No question is added here, as there is nothing to say Yes to; UpdateClassesBelow shows this
    // text with Tell instead of Ask.
    if (refreshable.empty()) return text;
    text += one ? "\nThis one can be updated:\n\n" : "\nThese can be updated:\n\n";
    return text + Listed(refreshable, shown) + "\n" + update;
}

ClassesBelowOutcome UpdateClassesBelow(std::span<const class_file::ClassFileInFolder> classFiles,
                                       std::string_view className, const fs::path& folder, Questions& questions,
                                       const commands::ClassFileAccess& access) {
    const std::string written[] = {std::string(className)};
    const fs::path folders[] = {folder};
    const std::vector<Stale> stale = commands::StaleDescendants(classFiles, written, folders);
    ClassesBelowOutcome outcome;
    // Every stale class starts as out of date, and each success moves one over to `updated`, so
    // the two counts add up to stale.size() on every return.
    outcome.outOfDate = stale.size();
    if (stale.empty()) return outcome;
    const std::string question = ClassesBelowQuestion(className, stale);
    if (std::none_of(stale.begin(), stale.end(), [](const Stale& each) { return each.refreshable; })) {
        questions.Tell(question);
        return outcome;
    }
    if (questions.Ask(question, Choices::YesNo, Answer::Yes) != Answer::Yes) return outcome;
    std::string leftAlone;
    // The order in which StaleDescendants gave the classes is kept, since parents have to be
    // refreshed before their children.
    for (const Stale& each : stale) {
        if (!each.refreshable) continue;
        std::optional<std::string> left = RefreshReporting(each, folder, access);
        if (!left) {
            ++outcome.updated;
            --outcome.outOfDate;
            continue;
        }
        if (!leftAlone.empty()) leftAlone += "\n";
        // ConflictsText ends in a line break and the one-line messages do not. Evening that out
        // here, with the break added above, leaves one blank line between two files.
        leftAlone += *left + (left->ends_with('\n') ? "" : "\n");
    }
    if (!leftAlone.empty()) questions.Tell(leftAlone);
    return outcome;
}

// An outcome of 2 updated and 1 out of date gives ", 2 classes below updated, 1 class below is out
// of date"; two zeros give an empty text.
std::string ClassesBelowStatus(const ClassesBelowOutcome& outcome) {
    std::string text;
    if (outcome.updated != 0) text += ", " + Classes(outcome.updated) + " below updated";
    if (outcome.outOfDate != 0)
        text += ", " + Classes(outcome.outOfDate) + " below " + (outcome.outOfDate == 1 ? "is" : "are") + " out of date";
    return text;
}

}  // namespace quorvex
