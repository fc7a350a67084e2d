#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "doc_pages/class_doc_reader.hpp"
#include "model/class_description.hpp"

namespace quorvex::cli {

// The gate every message of the program passes, escaped for a terminal.

// How a message about a file names its place: as gcc does
// ("w.json:1:28: warning: ...") or as MSBuild reads it
// ("w.json(1,28): warning QV101: ...").
enum class DiagnosticForm { Gnu, Msvc };

// For the rest of the process; the command line sets it once.
void UseDiagnosticForm(DiagnosticForm form);

enum class Severity { Warning, Error, Note };

// A warning, error or note about a file: a description or a class file.
struct Diagnostic {
    std::string file;   // as messages name it
    TextPlace place{};  // column 0: the line only
    Severity severity = Severity::Error;
    std::string_view code{};  // empty: none
    std::string text;
};

// A message of the program's own: "quorvex: text".
void Say(std::ostream& err, const std::string& text);

// A misuse of the options that CLI11 does not find itself, told as CLI11
// tells its own.
void SayMisuse(std::ostream& err, const std::string& text);

// A message about a place in a file, in the form in use.
void Diagnose(std::ostream& err, const Diagnostic& diagnostic);

// The warnings a reader found in a class file, each at its line. Written in
// pieces of some kilobytes: a hostile file can draw one on every line.
void ReportLineWarnings(std::ostream& err, const std::string& file, const doc_pages::LineWarnings& warnings);

// The diagnostic of a problem of a description: its field, then what is
// wrong; a syntax error's field is its place, which the diagnostic names.
Diagnostic DiagnosticOf(const std::string& file, const Problem& problem, Severity severity);

}  // namespace quorvex::cli
