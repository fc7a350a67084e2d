#pragma once

#include <string>
#include <string_view>

namespace quorvex {

// What the status line says after a BUILD. Every BUILD that writes nothing
// says why, so an earlier "File Written!" never stands for this one.
inline constexpr std::string_view kNoClassNameStatus = "Not Written! No Class Name";
inline constexpr std::string_view kNoMethodsStatus = "Not Written! No Methods Listed";
inline constexpr std::string_view kPathTooLongReason = "The path is longer than 259 characters.";

// "File Written!" and the path of the file.
std::string FileWrittenStatus(std::string_view path);

// "Write Failed!" and the reason, if there is one.
std::string WriteFailedStatus(std::string_view reason);

// A class name that cannot name a file; the reason is UTF-8, the status
// text Windows-1252 as every text of the window.
std::string ClassNameRefusedStatus(std::string_view utf8Reason);

}  // namespace quorvex
