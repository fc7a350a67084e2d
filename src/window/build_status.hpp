#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "window/window_texts.hpp"
#include "writer/class_writer.hpp"

// What the status line says after a BUILD or another command.
namespace quorvex {

inline constexpr std::string_view kFileWrittenStatus = "File Written!";
inline constexpr std::string_view kWriteFailedStatus = "Write Failed!";

// The writer's progress on the status line: "File Written!" while every
// piece was written whole, "Write Failed!" once one was not.
class StatusProgress final : public WriteProgress {
public:
    explicit StatusProgress(StatusLine& status) noexcept : status_(status) {}
    void Whole(bool whole) override { status_.Show(whole ? kFileWrittenStatus : kWriteFailedStatus); }

private:
    StatusLine& status_;
};

// What the status line says after a BUILD. Every BUILD that writes nothing
// says why, so an earlier "File Written!" never stands for this one.
inline constexpr std::string_view kNoClassNameStatus = "Not Written! No Class Name";
inline constexpr std::string_view kNoMethodsStatus = "Not Written! No Methods Listed";
inline constexpr std::string_view kPathTooLongReason = "The path is longer than 259 characters.";

// The starts of the texts that say a command did nothing or failed; the
// other commands' refusals are whole texts.
inline constexpr std::string_view kNotWrittenStatus = "Not Written!";
inline constexpr std::string_view kUpToDateStatus = "Up To Date!";
inline constexpr std::string_view kCommandFailedStatus = "Failed!";
inline constexpr std::string_view kOverrideMethodStatus = "Override Method: ";
inline constexpr std::string_view kClassesInFolderStatus = "Classes in Folder: ";
inline constexpr std::string_view kDeleteNotValidStatus = "[ Entry Not Valid, Reselect Data To Remove ]";
inline constexpr std::string_view kChangeNotValidStatus = "[ Entry Not Valid, Reselect Data To Change ]";

// Whether the status line says that a command did nothing, or failed, and
// why: BUILD's "Not Written!" and "Write Failed!", "Failed!", Delete's and
// Change Entry's warnings, and what Override Method and Classes in Folder
// say when they open no dialog.
bool SaysWhatWentWrong(std::string_view status) noexcept;

// Whether the status line says that BUILD wrote the class file, or found it
// up to date.
bool SaysFileWritten(std::string_view status) noexcept;

// "File Written!" and the path of the file.
std::string FileWrittenStatus(std::string_view path);

// "Write Failed!" and the reason, if there is one.
std::string WriteFailedStatus(std::string_view reason);

// "Not Written!" and why.
std::string NotWrittenStatus(std::string_view why);

// "File Written!" and the path of a file whose changes made by hand were
// carried into it.
std::string KeptHandEditsStatus(std::string_view path);

// "Up To Date!" and the path of the file that needed no change.
std::string UpToDateStatus(std::string_view path);

// A UTF-8 reason, such as a file module's message, as the window's
// Windows-1252 texts hold it, where it can.
std::string WindowText(std::string_view utf8);

// Why a command stopped with an exception, as the window says it: "not
// enough memory" for a failed allocation.
std::string FailureReason(const std::exception& failure);

// What the status line says of a command that stopped so: "Failed!" and why.
std::string CommandFailedStatus(const std::exception& failure);

// A class name that cannot name a file; the reason is UTF-8.
std::string ClassNameRefusedStatus(std::string_view utf8Reason);

}  // namespace quorvex
