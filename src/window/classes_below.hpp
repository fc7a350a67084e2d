#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_name.hpp"
#include "commands/keep_hand_edits.hpp"
#include "commands/stale_descendants.hpp"
#include "window/build_guard.hpp"

// After BUILD: the classes below the class written whose class files no
// longer match their ancestors, offered the refresh that the command line
// names in its note.
namespace quorvex {

// What became of the classes below.
struct ClassesBelowOutcome {
    std::size_t updated = 0;    // refreshed, their hand edits kept
    std::size_t outOfDate = 0;  // left as they are: by the user's No, a conflict, a refusal, or only their class can change
};

// The question about the stale classes below `className`: each named (at
// most `shown` in a list, then a count of the rest), those that only a
// change of their class brings up to date with why; it asks whether to
// update the others, when there are any.
std::string ClassesBelowQuestion(std::string_view className, std::span<const commands::StaleDescendant> stale,
                                 std::size_t shown = 5);

// Looks in `classFiles`, the save folder `folder` as listed before BUILD
// wrote `className` there, for the classes below it that no longer match
// their ancestors' class files. When there are some, the user is asked (or,
// when none can be refreshed, told); Yes refreshes each that can be, parents
// first, keeping its hand edits, and tells in one box of those it left
// alone: a conflict, as BUILD tells of one, a refusal or a failed write.
ClassesBelowOutcome UpdateClassesBelow(std::span<const class_file::ClassFileInFolder> classFiles,
                                       std::string_view className, const std::filesystem::path& folder,
                                       Questions& questions,
                                       const commands::ClassFileAccess& access = commands::DirectAccess());

// What the status line adds after BUILD's own words: ", 2 classes below
// updated", ", 1 class below is out of date", both, or nothing.
std::string ClassesBelowStatus(const ClassesBelowOutcome& outcome);

}  // namespace quorvex
