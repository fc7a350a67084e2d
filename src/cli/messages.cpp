/*
 * Formats the program's messages and writes them to the stream the caller gives. Diagnostics with
 * a file and place go through Line, which lays them out in the form last set by UseDiagnosticForm;
 * Say and SayMisuse write plain text that the form does not affect.
 */
#include "cli/messages.hpp"

#include <ostream>
#include <sstream>

#include "common/message_codes.hpp"
#include "common/message_text.hpp"

namespace quorvex::cli {
namespace {

// State of the whole process: a change applies to lines formatted after it.
DiagnosticForm form = DiagnosticForm::Gnu;

std::string GnuPlace(const TextPlace& place) {
    if (!place.Known()) return "";
    return ":" + std::to_string(place.line) + (place.column ? ":" + std::to_string(place.column) : "");
}

std::string MsvcPlace(const TextPlace& place) {
    if (!place.Known()) return "";
    return "(" + std::to_string(place.line) + (place.column ? "," + std::to_string(place.column) : "") + ")";
}

std::string Line(const Diagnostic& diagnostic) {
    const std::string severity = diagnostic.severity == Severity::Warning ? "warning"
                                 : diagnostic.severity == Severity::Note  ? "note"
                                                                          : "error";
    const std::string code = diagnostic.code.empty() ? "" : " [" + std::string(diagnostic.code) + "]";
    if (form == DiagnosticForm::Gnu)
        return diagnostic.file + GnuPlace(diagnostic.place) + ": " + severity + ": " + diagnostic.text + code;
    // This form adds the number before the text and keeps the bracketed code at the end; a code
    // without a number leaves no extra space.
    const std::string number = CodeNumber(diagnostic.code);
    return diagnostic.file + MsvcPlace(diagnostic.place) + ": " + severity + (number.empty() ? "" : " " + number) +
           ": " + diagnostic.text + code;
}

}  // namespace

void UseDiagnosticForm(DiagnosticForm chosen) {
    form = chosen;
}

void Say(std::ostream& err, const std::string& text) {
    err << "quorvex: " << Printable(text) << '\n';
}

void SayMisuse(std::ostream& err, const std::string& text) {
    err << Printable(text) << "\nRun with --help for more information.\n";
}

void Diagnose(std::ostream& err, const Diagnostic& diagnostic) {
    err << Printable(Line(diagnostic)) << '\n';
}

void ReportLineWarnings(std::ostream& err, const std::string& file, const doc_pages::LineWarnings& warnings) {
    // Warnings are gathered and passed on once 65536 bytes are reached, which bounds the memory a
    // long list takes without a write for each line.
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    std::ostringstream piece;
    for (const doc_pages::LineWarning& warning : warnings) {
        Diagnose(piece, {file, {warning.line, 0}, Severity::Warning, warning.code, warning.message});
        if (static_cast<std::size_t>(piece.tellp()) < kPiece) continue;
        err << piece.str();
        // Emptying the text also sets tellp back to 0, so the next piece is measured from its own
        // start.
        piece.str("");
    }
    err << piece.str() << std::flush;
}

Diagnostic DiagnosticOf(const std::string& file, const Problem& problem, Severity severity) {
    // A `where` that only repeats the position is dropped, as the place already shows it; a field
    // such as "methods[1].name" is put before the message.
    const bool placeIsField = problem.place.Known() && problem.where == PlaceText(problem.place);
    const bool fieldShown = !problem.where.empty() && !placeIsField;
    return {file, problem.place, severity, problem.code, (fieldShown ? problem.where + ": " : "") + problem.message};
}

}  // namespace quorvex::cli
