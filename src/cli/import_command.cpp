/*
 * Defines the import subcommand and runs it: the class file is read whole, converted to JSON in
 * memory, and only then written to the output file or to standard output. Each failure before that
 * point returns early, so no output is begun for an input that cannot be used.
 */
#include "cli/import_command.hpp"

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/diagnostics_option.hpp"
#include "cli/file_output.hpp"
#include "cli/messages.hpp"
#include "cli/run.hpp"
#include "commands/import_class.hpp"
#include "doc_pages/class_doc_reader.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::cli {

CLI::App* AddImportCommand(CLI::App& app, ImportOptions& options) {
    CLI::App* import = app.add_subcommand("import",
                                          "Reads a class file back and writes the JSON class description that "
                                          "generates its declarations and documentation.");
    import->add_option("file", options.input, "The class file")->required()->type_name("FILE.asm");
    import->add_option("-o,--output", options.output, "Write the description there (default: standard output)")
        ->type_name("OUT.json");
    AddDiagnosticsOption(*import);
    return import;
}

int RunImport(const ImportOptions& options) {
    const std::string& input = options.input;
    const files::ReadResult file = files::ReadRegularFile(input, kClassFile);
    if (file.failure) return ReportReadFailure(std::cerr, input, *file.failure);
    commands::ImportedClass imported;
    try {
        imported = commands::ImportClassFile(file.bytes);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(files::PathFromUtf8(input));
        return kIoError;
    }
    // No JSON means the bytes did not read as a class file, and the error then holds the line to
    // report.
    if (!imported.json) {
        ReportUnreadable(files::PathFromUtf8(input), imported.error);
        return kInputError;
    }
    // Told on standard error, so the JSON on standard output stays unmixed.
    ReportLineWarnings(std::cerr, input, imported.warnings);
    const std::string& json = *imported.json;
    if (!options.output.empty()) return WriteAndAnnounce(files::PathFromUtf8(options.output), json);
    std::cout << json << std::flush;
    // Here the JSON is the result itself, so failing to print it fails the run, whereas Announce
    // only warns.
    return std::cout ? 0 : kIoError;
}

}  // namespace quorvex::cli
