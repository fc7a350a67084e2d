#include "cli/file_output.hpp"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/run.hpp"
#include "files/replace_target.hpp"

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
    if (const int refused = RefuseUnlessReplaceable(target, err)) return refused;
    if (const auto failure = files::ReplaceFile(target, content, condition)) {
        Say(err, *failure);
        return kIoError;
    }
    return 0;
}

void Announce(std::ostream& out, std::ostream& err, const std::string& line, const std::string& unprinted) {
    errno = 0;
    if (out << line << '\n' << std::flush) return;
    const int error = errno;
    Say(err, "warning: " + unprinted + " to standard output" +
                 (error == 0 ? "" : std::string(": ") + std::strerror(error)));
}

}  // namespace quorvex::cli
