#pragma once

#include <string>
#include <string_view>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"

namespace quorvex::files {

// A condition for ReplaceFile that holds while the file at `path` is still
// the one that was read: the same file, size, modification time and bytes.
// A read without a stamp stands for a file found missing; the condition then
// holds while there is still none. So an edit saved, or another run's file
// put in place, while the new file was being made is never written over.
// The read must outlive the condition.
ReplaceCondition UnchangedSince(const std::string& path, const ReadResult& read, std::string_view what);

}  // namespace quorvex::files
