#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quorvex {

// The width a text takes on the screen, in the unit of the limits below.
using TextWidth = std::function<long(std::string_view)>;

// "…" in Windows-1252, the window's code page.
inline constexpr std::string_view kCp1252Ellipsis = "\x85";

// The text when it fits the limit; otherwise as much of its start and its
// end as fits with "…" between them.
std::string ShortenInMiddle(std::string_view text, long limit, const TextWidth& width);

// The line with every word wider than the limit shortened in the middle.
std::string WithWordsShortened(std::string_view line, long limit, const TextWidth& width);

// A message that fits a box within the screen: every word wider than the
// limit shortened in the middle, the lines of its first list broken between
// words into rows no wider than the limit, and that list (the lines after its first
// empty line, up to the next) cut so that the whole takes at most
// `maxLines` rows, the last of the list then saying "… and N more".
std::string FitMessage(std::string_view text, long lineLimit, std::size_t maxLines, const TextWidth& width);

// The text in lines no wider than the limit, each broken after the last
// backslash or blank that lets it fit, else where the limit falls.
std::string Wrapped(std::string_view text, long limit, const TextWidth& width, std::string_view lineBreak = "\r\n");

}  // namespace quorvex
