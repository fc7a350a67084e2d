/*
 * Puts together the status texts that carry a path or a reason.
 */
#include "generator/build_status.hpp"

#include "common/cp1252.hpp"
#include "generator/class_writer.hpp"

namespace quorvex {

std::string FileWrittenStatus(std::string_view path) {
    return std::string(kFileWrittenStatus) + " " + std::string(path);
}

std::string WriteFailedStatus(std::string_view reason) {
    std::string status(kWriteFailedStatus);
    if (!reason.empty()) status += " " + std::string(reason);
    return status;
}

std::string ClassNameRefusedStatus(std::string_view utf8Reason) {
    Cp1252Text reason = ToCp1252(utf8Reason);
    // A reason that Windows-1252 cannot hold is shown in its UTF-8 bytes, so the status still
    // carries one.
    return "Not Written! Class Name: " + (reason.error ? std::string(utf8Reason) : reason.bytes);
}

}  // namespace quorvex
