/*
 * Resolves each class against its ancestors and gathers the warnings a run shows before it writes.
 * ResolveAncestors comes first, since RunChecks reads the ancestors each entry refers to. The
 * RunChecks constructor builds the tables that compare the classes with one another and with the
 * folder, and WarningsOf then reads those tables for one class at a time. An index means the same
 * class in classes_, run_ and described_.
 */
#include "commands/check_before_write.hpp"

#include <utility>

#include "checks/class_checks.hpp"
#include "files/same_file.hpp"
#include "inheritance/abstract_methods.hpp"
#include "inheritance/overrides.hpp"
#include "inheritance/parent_members.hpp"
#include "inheritance/symbol_clashes.hpp"

namespace quorvex::commands {
namespace {

void Append(std::vector<Problem>& to, std::vector<Problem> more) {
    for (Problem& problem : more) to.push_back(std::move(problem));
}

// Only the classes written to a file can share one.
void PutFileKeys(std::span<const ClassToCheck> classes, std::vector<checks::ClassInRun>& run) {
    std::vector<std::filesystem::path> targets;
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].target.empty()) continue;
        targets.push_back(classes[i].target);
        // With three classes of which the second has no target, `written` becomes {0, 2}, so
        // keys[1] lands on run[2].
        written.push_back(i);
    }
    const std::vector<std::string> keys = files::SameFileKeys(targets);
    for (std::size_t i = 0; i < keys.size(); ++i) run[written[i]].file = keys[i];
}

}  // namespace

ResolvedClass ResolveAncestors(ClassDescription& description, std::span<const std::filesystem::path> folders,
                               const inheritance::ClassFilesInRun* run) {
    inheritance::Inherited inherited = inheritance::InheritFrom(description, folders, run);
    ResolvedClass resolved{std::move(inherited.ancestors), std::move(inherited.refused), std::nullopt};
    // Reads the ancestors from `resolved`, as the line above has moved them out of `inherited`.
    resolved.skippedChecks = inheritance::SkippedChecksNote(description, resolved.ancestors);
    return resolved;
}

RunChecks::RunChecks(std::span<const ClassToCheck> classes, std::span<const class_file::ClassFileInFolder> folder)
    : classes_(classes) {
    for (const ClassToCheck& checked : classes) {
        run_.push_back({checked.input, checked.description.className, {}});
        described_.push_back(&checked.description);
    }
    PutFileKeys(classes, run_);
    // Needs run_ complete, file keys included, so it comes after PutFileKeys.
    neighbours_ = checks::NeighboursInRun(run_, folder);
}

std::vector<Problem> RunChecks::WarningsOf(std::size_t index) const {
    const ClassToCheck& checked = classes_[index];
    const ClassDescription& description = checked.description;
    // Copies the load warnings, since the span only views the caller's; each Append below then
    // adds to the end, which fixes the order told.
    std::vector<Problem> found(checked.loadWarnings.begin(), checked.loadWarnings.end());
    Append(found, checks::CheckClass(description, neighbours_, checked.loadWarnings));
    Append(found, checks::SameClassInRun(run_, index));
    Append(found, inheritance::CheckParentMembers(description, checked.ancestors));
    Append(found, inheritance::CheckAbstractMethods(description, checked.ancestors));
    Append(found, inheritance::CheckSymbolClashes(description, checked.ancestors, neighbours_, described_));
    return found;
}

}  // namespace quorvex::commands
