#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_blocks.hpp"
#include "commands/keep_hand_edits.hpp"
#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"
#include "update/class_update.hpp"

// A class file brought up to date with its ancestors from the file alone:
// it is read back to the description that generates it, and what it takes
// from its ancestors (the overrides it stores, the PROTO lists of its
// overrides) is taken anew from their class files.
namespace quorvex::commands {

struct RederivedClass {
    // Resolved against the ancestors; empty when the file is refused.
    std::optional<ClassDescription> description;
    // Why it cannot be derived anew, at its line: it is no class file, its
    // name is another class's, an override is refused, or an ancestor's file
    // is missing.
    std::optional<class_file::LineError> refused;
    std::string code;  // of the refusal; empty: none
    // What the file stores that its ancestors no longer give it, as --check names it.
    std::vector<std::string> stale;
};

// `bytes` is the class file `fileName` (its name alone) holds; its ancestors'
// class files are taken from `run` first, then from `folders` in turn.
RederivedClass RederiveClass(std::string_view bytes, std::string_view fileName,
                             std::span<const std::filesystem::path> folders,
                             const inheritance::ClassFilesInRun* run = nullptr);

// The refresh of one class file, decided: the file as read once, what it
// derives anew, and its hand edits merged into that. Each front end tells
// of it and commits it its own way (CommitHandEdits).
struct DecidedRefresh {
    FileOnDisk onDisk;
    RederivedClass derived;                      // once the file was read
    std::optional<update::UpdateResult> merged;  // once it was derived

    // The bytes that bring the file up to date; null when the merge gave
    // none or they are the file's own.
    const std::string* Changed() const;
};

// `path` is read through `access`; its ancestors' class files are taken
// from `run` first, then from `folders` in turn.
DecidedRefresh DecideRefresh(const std::filesystem::path& path, std::span<const std::filesystem::path> folders,
                             const inheritance::ClassFilesInRun* run = nullptr,
                             const ClassFileAccess& access = DirectAccess());

}  // namespace quorvex::commands
