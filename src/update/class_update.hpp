#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/class_description.hpp"
#include "class_file/class_blocks.hpp"
#include "class_file/class_file_reader.hpp"

namespace quorvex::update {

// How a kept-procedure warning begins: the method is gone from the
// description, which the window words its own way.
inline constexpr std::string_view kNoLongerDescribed = "its method is no longer in the description";
// The same for an accessor whose variable is gone.
inline constexpr std::string_view kVariableNoLongerDescribed = "its variable is no longer in the description";

// A change of the user's and a change of the description that meet: the
// line numbers, from 1, in the file on disk and in the freshly generated file.
struct UpdateConflict {
    std::string block;
    std::size_t onDiskLine = 0;
    std::size_t generatedLine = 0;
};

struct UpdateResult {
    std::optional<std::string> bytes;      // the new file; empty on any error
    std::optional<class_file::LineError> unreadable;   // the file on disk is not a class file, or holds another class
    std::vector<UpdateConflict> conflicts;
    std::vector<Problem> warnings;         // edited procedures of methods no longer described, at their line in the new file
    // Texts on disk that the description's replace although the file cannot
    // tell them from hand edits (a CMETHOD comment), at their line on disk.
    std::vector<Problem> notes;
};

// The file generated from `wanted`, with the hand edits of the file on disk
// carried over. The edits are the differences between the file on disk and
// the file generated from what ReadClassFile reads back from it. Both files
// are split into named blocks, blocks are matched by name and merged line by
// line. A procedure of a method that `wanted` no longer has is dropped when
// untouched and kept where it stands when edited or documented (between
// IF 0 and ENDIF for an accessor whose variable is gone). A file that holds
// another class than `wanted` is refused at its CLASS line. Blocks the user
// moved keep their place on disk.
UpdateResult UpdateClassFile(std::string_view onDisk, const ClassDescription& wanted);

// The same, given the file that `wanted` generates; the procedures
// `placedAnew` names (by block name, such as renamed ones) go where the new
// file puts them.
UpdateResult UpdateClassFile(std::string_view onDisk, const ClassDescription& wanted, std::string generated,
                             std::span<const std::string> placedAnew = {});

// The same for a file already read back: `read` is what ReadClassFile gave
// for `onDisk`, with a description.
UpdateResult UpdateReadClassFile(std::string_view onDisk, const class_file::ReadClass& read,
                                 const ClassDescription& wanted, const std::string& generated);

}  // namespace quorvex::update
