#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/class_description.hpp"

namespace quorvex::update {

// A method or variable of the file on disk that the description now calls
// by another name. Windows-1252.
struct MemberRename {
    std::string from;
    std::string to;
};

struct RenamedFile {
    std::optional<std::string> text;      // empty when `error` is set
    std::string error;                    // UTF-8
    std::vector<std::size_t> lineOnDisk;  // for each line of `text`, its number (from 1) in the file on disk
    std::vector<std::string> procedures;  // the renamed procedures' blocks, to go where the new file puts them
};

// The file on disk as if the renamed members had had their new names all
// along: a method's TYPEDEF, CMETHOD, init and procedure lines and its
// documentation line name it anew, so that its hand-written body and filled
// documentation block go with it; a variable's member line and its
// accessors follow it. The lines move to where the new name sorts, as
// generation puts them. The usual merge then carries any other change of
// the description over. A file that is not a class file comes back as it
// is, for the merge to refuse. It is an error when the file has no method
// or variable `from`, already has `to`, or when `wanted` has no `to` of
// the same kind.
RenamedFile RenameMembers(std::string_view onDisk, std::span<const MemberRename> renames,
                          const ClassDescription& wanted);

// The renames whose OLD is a method (its own or an override) or a variable
// of the file on disk; all of them when the file is not a class file.
std::vector<MemberRename> RenamesOfFile(std::string_view onDisk, std::span<const MemberRename> renames);

}  // namespace quorvex::update
