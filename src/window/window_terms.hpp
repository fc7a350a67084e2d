#pragma once

#include <span>
#include <string>
#include <string_view>

#include "class_file/class_blocks.hpp"
#include "inheritance/overrides.hpp"
#include "model/class_description.hpp"
#include "update/class_update.hpp"

namespace quorvex {

// An override's entry in the Methods list shows this behind its name, to
// tell it from a method of the class's own; an abstract method's, the
// other, as does an ancestor's abstract method in Override Method.
inline constexpr std::string_view kOverrideMark = "  (override)";
inline constexpr std::string_view kAbstractMark = "  (abstract)";

// A message of the readers and checks with the window's words where the
// command line's name what the window has not: the description, its
// "override" key, the program's command name.
std::string InWindowWords(std::string_view message);

// What a warning is about, as the window names it: "method Size",
// "variable X", "class Point", "parent Shape"; empty for the whole class.
std::string SymbolInWindowTerms(const Problem& warning, const ClassDescription& description);

// One line of the box: "[reserved-word] method Size: the method name ...",
// in the window's Windows-1252, with the fields the message names, such as
// "methods[0].name", named as the lists name them: "method Move".
std::string WarningInWindowTerms(const Problem& warning, const ClassDescription& description);

// An ancestor's method as the Override Method dialog lists it, its PROTO
// list as its documentation line shows it: "Draw (:DWORD)  from Shape",
// and "Draw (:DWORD)  from Shape  (abstract)" while no override fills it.
std::string OverridableEntryText(const inheritance::Overridable& method);

// The question BUILD asks before it writes a class with warnings: the
// warnings, at most `shown` of them and a count of the rest, then
// "Write the file anyway?".
std::string BuildWarningsQuestion(std::span<const Problem> warnings, const ClassDescription& description,
                                  std::size_t shown = 20);

// The name at the end of a path as the window holds it: "Point.asm".
std::string FileNameOf(std::string_view fullPath);

// What a box says of a file left unwritten because its changes made by hand
// meet `changes` ("the window's changes"): each line edited by hand and the
// line of the new file that it meets.
std::string ConflictsText(const std::string& fileName, std::span<const update::UpdateConflict> conflicts,
                          std::string_view changes);

// What a box says of a file left unwritten because a reader refused it at
// a line: "Ring.asm was not written: line 3: ..." in the window's words.
std::string NotWrittenAtLine(const std::string& fileName, const class_file::LineError& error);

}  // namespace quorvex
