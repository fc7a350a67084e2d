/*
 * Builds the status line's texts from fixed starts followed by a path or a reason, and recognizes
 * a text's outcome by the same starts. A new text must therefore begin with the start that fits
 * its outcome, or the two tests at the end will misjudge it.
 */
#include "window/build_status.hpp"

#include <new>
#include <utility>

#include "common/cp1252.hpp"

namespace quorvex {

std::string FileWrittenStatus(std::string_view path) {
    return std::string(kFileWrittenStatus) + " " + std::string(path);
}

std::string WriteFailedStatus(std::string_view reason) {
    std::string status(kWriteFailedStatus);
    if (!reason.empty()) status += " " + std::string(reason);
    return status;
}

std::string KeptHandEditsStatus(std::string_view path) {
    return FileWrittenStatus(path) + ", keeping your hand edits";
}

std::string NotWrittenStatus(std::string_view why) {
    return std::string(kNotWrittenStatus) + " " + std::string(why);
}

std::string UpToDateStatus(std::string_view path) {
    return std::string(kUpToDateStatus) + " " + std::string(path);
}

std::string FailureReason(const std::exception& failure) {
    // The cast also matches types derived from bad_alloc; the wording of its what() differs
    // between libraries, so a fixed text is used.
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return "not enough memory";
    return WindowText(failure.what());
}

std::string CommandFailedStatus(const std::exception& failure) {
    return std::string(kCommandFailedStatus) + " " + FailureReason(failure);
}

bool SaysWhatWentWrong(std::string_view status) noexcept {
    for (const std::string_view start : {kNotWrittenStatus, kWriteFailedStatus, kCommandFailedStatus, kOverrideMethodStatus,
                                         kClassesInFolderStatus})
        if (status.starts_with(start)) return true;
    // These two are whole texts with nothing after them, so they are compared in full and not by
    // their start.
    return status == kDeleteNotValidStatus || status == kChangeNotValidStatus;
}

bool SaysFileWritten(std::string_view status) noexcept {
    return status.starts_with(kFileWrittenStatus) || status.starts_with(kUpToDateStatus);
}

std::string WindowText(std::string_view utf8) {
    Cp1252Text text = ToCp1252(utf8);
    // Text that cannot be converted is given back as the UTF-8 it came in, so the reason is still
    // shown.
    return text.error ? std::string(utf8) : std::move(text.bytes);
}

std::string ClassNameRefusedStatus(std::string_view utf8Reason) {
    return NotWrittenStatus("Class Name: " + WindowText(utf8Reason));
}

}  // namespace quorvex
