#include "cli/doc_command.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "class_file/class_blocks.hpp"
#include "cli/diagnostics_option.hpp"
#include "cli/file_output.hpp"
#include "cli/run.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "doc_pages/class_doc_reader.hpp"
#include "doc_pages/reference_pages.hpp"
#include "files/output_folder.hpp"
#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndex = "index.html";

void Warn(const std::string& file, std::string_view code, const std::string& text) {
    Diagnose(std::cerr, {file, {}, Severity::Warning, code, text});
}

// The documented classes of the files, in the order given, and the exit
// status of those that could not be read: each is told of and passed over,
// as a file that is not a class file is, with a warning.
struct ReadInputs {
    std::vector<doc_pages::DocumentedClass> classes;
    int status = 0;
};

// Memory ran out while this input was read: the run stops, as import's does.
struct ReadOutOfMemory {
    std::string input;
};

doc_pages::ReadDoc ReadDocOf(const std::string& input, std::string_view bytes) {
    try {
        return doc_pages::ReadClassDoc(bytes);
    } catch (const std::bad_alloc&) {
        throw ReadOutOfMemory{input};
    }
}

ReadInputs ReadClasses(const std::vector<std::string>& inputs) {
    ReadInputs result;
    std::vector<doc_pages::DocumentedClass>& classes = result.classes;
    std::vector<const std::string*> givenAs;  // each class's input, as given, for the messages
    for (const std::string& input : inputs) {
        const files::ReadResult file = files::ReadRegularFile(input, "a class file");
        if (file.failure) {
            result.status = MoreSevere(result.status, ReportReadFailure(std::cerr, input, *file.failure));
            continue;
        }
        doc_pages::ReadDoc read = ReadDocOf(input, file.bytes);
        if (!read.doc) {
            Warn(input, kNotClassFile, std::string(class_file::kNotOurClassFile) + " (" + read.notClassFile + "); skipped");
            continue;
        }
        ReportLineWarnings(std::cerr, input, read.warnings);
        const auto first = std::find_if(classes.begin(), classes.end(), [&](const doc_pages::DocumentedClass& known) {
            return known.doc.name == read.doc->name;
        });
        if (first != classes.end())
            Warn(input, kClassTwice,
                 "the class " + Cp1252ToUtf8(read.doc->name) + " is in " + *givenAs[first - classes.begin()] +
                     " too; each gets a page of its own");
        classes.push_back({files::Utf8FromPath(files::PathFromUtf8(input).filename()), std::move(*read.doc)});
        givenAs.push_back(&input);
    }
    return result;
}

// index.html goes last, so that it is written only once every page it links
// to is in place; a page that cannot be written leaves any older index as it
// was.
std::vector<const doc_pages::Page*> InWritingOrder(const std::vector<doc_pages::Page>& pages) {
    std::vector<const doc_pages::Page*> order;
    for (const doc_pages::Page& page : pages) order.push_back(&page);
    std::stable_partition(order.begin(), order.end(), [](const doc_pages::Page* page) { return page->fileName != kIndex; });
    return order;
}

// A page path that is no regular file is refused before anything is written.
int WritePages(const fs::path& folder, const std::vector<doc_pages::Page>& pages) {
    if (const auto failure = files::MakeOutputFolder(folder)) {
        Say(std::cerr, *failure);
        return kIoError;
    }
    const std::vector<const doc_pages::Page*> order = InWritingOrder(pages);
    for (const doc_pages::Page* page : order)
        if (const int refused = RefuseUnlessReplaceable(folder / files::PathFromUtf8(page->fileName), std::cerr))
            return refused;
    for (const doc_pages::Page* page : order) {
        const fs::path path = folder / files::PathFromUtf8(page->fileName);
        if (const int status = ReplaceOutput(path, files::ContentOf(page->content), std::cerr)) return status;
    }
    const std::string index = files::Utf8FromPath(folder / kIndex);
    Announce(std::cout, std::cerr, index, "wrote " + index + ", but cannot print its path");
    return 0;
}

int Document(const DocOptions& options) {
    const ReadInputs read = ReadClasses(options.inputs);
    if (read.classes.empty()) {
        Say(std::cerr, "no class file to document: nothing written");
        return MoreSevere(read.status, kInputError);
    }
    return MoreSevere(read.status, WritePages(files::PathFromUtf8(options.folder), doc_pages::ReferencePages(read.classes)));
}

}  // namespace

int RunDoc(const DocOptions& options) {
    try {
        return Document(options);
    } catch (const ReadOutOfMemory& failure) {
        ReportOutOfMemory(files::PathFromUtf8(failure.input));
        return kIoError;
    }
}

CLI::App* AddDocCommand(CLI::App& app, DocOptions& options) {
    CLI::App* doc =
        app.add_subcommand("doc", "Builds a static HTML reference from the documentation blocks and declarations of "
                                  "class files.");
    doc->add_option("files", options.inputs, "The class files")
        ->required()
        ->type_name("FILE.asm");
    doc->add_option("-o,--output", options.folder, "Folder to write index.html and the class pages into")
        ->required()
        ->type_name("DIR");
    AddDiagnosticsOption(*doc);
    return doc;
}

}  // namespace quorvex::cli
