/*
 * Turns the outcome of reading and writing files into messages and exit statuses, under one rule:
 * a refused path gives kInputError, a failed operation kIoError. WriteAndAnnounce chains the steps
 * for an output: it makes the folder, calls ReplaceOutput, which first goes through
 * RefuseUnlessReplaceable, and ends with Announce. A failure is told where it is found, so callers
 * only pass the status on.
 */
#include "cli/file_output.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/run.hpp"
#include "common/message_codes.hpp"
#include "files/output_folder.hpp"
#include "files/replace_target.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::cli {

int ReportReadFailure(std::ostream& err, const std::string& name, const files::ReadFailure& failure) {
    Say(err, name + ": " + failure.message);
    return failure.kind == files::ReadFailure::Kind::Refused ? kInputError : kIoError;
}

int RefuseUnlessReplaceable(const std::filesystem::path& target, std::ostream& err) {
    const files::ReplaceTarget resolved = files::ResolveReplaceTarget(target);
    if (!resolved.refused) return 0;
    Say(err, *resolved.refused);
    return kInputError;
}

int ReplaceOutput(const std::filesystem::path& target, const files::FileContent& content, std::ostream& err,
                  const files::ReplaceCondition& condition) {
    // Checked apart from the write because a failure of ReplaceWholeFile gives kIoError whatever
    // its cause.
    if (const int refused = RefuseUnlessReplaceable(target, err)) return refused;
    if (const auto failure = files::ReplaceWholeFile(target, content, condition)) {
        Say(err, *failure);
        return kIoError;
    }
    return 0;
}

void Announce(std::ostream& out, std::ostream& err, const std::string& line, const std::string& unprinted) {
    // Stream output need not set errno on failure, so a value left by an earlier call would be
    // printed as the reason; still 0 afterwards, the warning gives none.
    errno = 0;
    // The flush brings a failure of the buffered write into this test.
    if (out << line << '\n' << std::flush) return;
    const int error = errno;
    Say(err, "warning: " + unprinted + " to standard output" +
                 (error == 0 ? "" : std::string(": ") + std::strerror(error)));
}

void ReportUnreadable(const std::filesystem::path& path, const class_file::LineError& error) {
    Diagnose(std::cerr,
             {files::Utf8FromPath(path), {error.line, 0}, Severity::Error, quorvex::kClassFile, error.message});
}

void ReportOutOfMemory(const std::filesystem::path& classFile) {
    Say(std::cerr, files::Utf8FromPath(classFile) + ": not enough memory");
}

int WriteAndAnnounce(const std::filesystem::path& target, const std::string& bytes,
                     const files::ReplaceCondition& condition) {
    if (const auto unmade = files::MakeOutputFolder(target.parent_path())) {
        Say(std::cerr, *unmade);
        return kIoError;
    }
    if (const int status = ReplaceOutput(target, files::ContentOf(bytes), std::cerr, condition)) return status;
    const std::string written = files::Utf8FromPath(target);
    Announce(std::cout, std::cerr, written, "wrote " + written + ", but cannot print its path");
    return 0;
}

}  // namespace quorvex::cli
