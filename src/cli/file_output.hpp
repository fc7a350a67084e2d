#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "class_file/class_blocks.hpp"
#include "cli/messages.hpp"
#include "files/file_content.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"

namespace quorvex::cli {

// What a class file is called in the messages of its reading.
inline constexpr std::string_view kClassFile = "a class file";

// Says why a file could not be read and gives the exit status: an input
// error for a file that is refused, an I/O error for one that failed.
int ReportReadFailure(std::ostream& err, const std::string& name, const files::ReadFailure& failure);

// An input error, said on `err`, when the output path is neither a regular
// file nor a link to one (or missing); 0 when it can be replaced.
int RefuseUnlessReplaceable(const std::filesystem::path& target, std::ostream& err);

// Replaces an output file and gives the exit status, saying on `err` why it
// failed: an input error for a target that cannot be replaced, an I/O error
// otherwise. Nothing is printed on success.
int ReplaceOutput(const std::filesystem::path& target, const files::FileContent& content, std::ostream& err,
                  const files::ReplaceCondition& condition = {});

// Prints `line`, such as the path written, as a courtesy once the work is
// done: failing to print it is worth a warning, not a failed run. The
// warning is `unprinted`, such as "wrote X, but cannot print its path", and
// the reason.
void Announce(std::ostream& out, std::ostream& err, const std::string& line, const std::string& unprinted);

// Says where a class file stops being one.
void ReportUnreadable(const std::filesystem::path& path, const class_file::LineError& error);

// Says that a class file was too large to work on in memory.
void ReportOutOfMemory(const std::filesystem::path& classFile);

// Makes the folder, replaces the file and prints its path; a failure to
// print comes too late to undo the write and only warns.
int WriteAndAnnounce(const std::filesystem::path& target, const std::string& bytes,
                     const files::ReplaceCondition& condition = {});

}  // namespace quorvex::cli
