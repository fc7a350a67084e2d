#pragma once

#include <filesystem>
#include <string>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"

namespace quorvex::commands {

// The one condition under which kept hand edits replace a file.
files::ReplaceCondition WhileUnchanged(const std::filesystem::path& path, const files::ReadResult& read);

// Commits: `write`, the front end's own writer, replaces the file at `path`
// with `bytes` under WhileUnchanged; gives what `write` gives.
template <typename Write>
auto CommitHandEdits(const std::filesystem::path& path, const std::string& bytes, const files::ReadResult& read,
                     Write&& write) {
    return write(path, bytes, WhileUnchanged(path, read));
}

}  // namespace quorvex::commands
