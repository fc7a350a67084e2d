#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "checks/run_classes.hpp"
#include "class_file/class_name.hpp"
#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"

// The checks before class files are written, as both front ends run them:
// each class resolved against its ancestors' class files as it is read, then
// every class of the run checked against the others, its ancestors and the
// class files already where it is written. Each front end shows the results
// its own way.
namespace quorvex::commands {

// A class resolved against the class files of its ancestors.
struct ResolvedClass {
    inheritance::Ancestors ancestors;
    // A refused override, a loop of parents or a chain too deep: the class
    // is neither checked nor written.
    std::optional<Problem> refused;
    // That the checks against the ancestors were skipped, and where the
    // parent's file was looked for; nothing when the chain is complete.
    std::optional<std::string> skippedChecks;
};

// Fills in what the description's overrides take from its ancestors, whose
// class files are taken from `run`, the classes of the run before this one,
// or else looked for in `folders` in turn.
ResolvedClass ResolveAncestors(ClassDescription& description, std::span<const std::filesystem::path> folders,
                               const inheritance::ClassFilesInRun* run = nullptr);

// A resolved class of the run.
struct ClassToCheck {
    std::string input;  // its description, as messages name it
    const ClassDescription& description;
    const inheritance::Ancestors& ancestors;
    std::span<const Problem> loadWarnings;  // what loading the description warned of
    std::filesystem::path target;           // the file it is written to; empty: none, as on standard output
};

// The checks of one run, which compare each class with the others and with
// `folder`, the class files already where the run writes. The classes are
// read, not copied: they outlive the checks.
class RunChecks {
public:
    RunChecks(std::span<const ClassToCheck> classes, std::span<const class_file::ClassFileInFolder> folder);

    // The warnings of a class in the order they are told: its load warnings,
    // the class checks, the other classes of the run written to its file, its
    // members named like an ancestor's and its symbols that clash.
    std::vector<Problem> WarningsOf(std::size_t index) const;

private:
    std::span<const ClassToCheck> classes_;
    std::vector<checks::ClassInRun> run_;
    std::vector<class_file::ClassFileInFolder> neighbours_;
    std::vector<const ClassDescription*> described_;
};

}  // namespace quorvex::commands
