#include "cli/doc_command.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/existing_file.hpp"
#include "files/output_folder.hpp"
#include "files/replace_file.hpp"
#include "files/utf8_path.hpp"
#include "common/cp1252.hpp"
#include "docs/class_doc_reader.hpp"
#include "docs/reference_pages.hpp"

namespace quorvex::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kIoError = 1;
constexpr int kInputError = 2;

struct DocOptions {
    std::vector<std::string> inputs;
    std::string folder;
};

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(files::PathFromUtf8(path), std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        std::cerr << "quorvex: " << path << ": cannot read: " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    return bytes.str();
}

// The documented classes of the files, in the order given; a file that is
// not a class file is passed over with a warning.
std::optional<std::vector<docs::DocumentedClass>> ReadClasses(const std::vector<std::string>& inputs) {
    std::vector<docs::DocumentedClass> classes;
    for (const std::string& input : inputs) {
        const std::optional<std::string> bytes = ReadBytes(input);
        if (!bytes) return std::nullopt;
        docs::ReadDoc read = docs::ReadClassDoc(*bytes);
        if (!read.doc) {
            std::cerr << "quorvex: " << input << ": warning: not a class file of quorvex (" << read.notClassFile
                      << "); skipped\n";
            continue;
        }
        for (const docs::LineWarning& warning : read.warnings)
            std::cerr << "quorvex: " << input << ":" << warning.line << ": warning: " << warning.message << '\n';
        const auto first = std::find_if(classes.begin(), classes.end(), [&](const docs::DocumentedClass& known) {
            return known.doc.name == read.doc->name;
        });
        if (first != classes.end())
            std::cerr << "quorvex: " << input << ": warning: the class " << Cp1252ToUtf8(read.doc->name)
                      << " is in " << first->source << " too; each gets a page of its own\n";
        classes.push_back({files::Utf8FromPath(files::PathFromUtf8(input).filename()), std::move(*read.doc)});
    }
    return classes;
}

int WritePages(const fs::path& folder, const std::vector<docs::Page>& pages) {
    if (const auto failure = files::MakeOutputFolder(folder)) {
        std::cerr << "quorvex: " << *failure << '\n';
        return kIoError;
    }
    for (const docs::Page& page : pages) {
        if (const auto failure = files::ReplaceFile(folder / page.fileName, page.content)) {
            std::cerr << "quorvex: " << *failure << '\n';
            return kIoError;
        }
    }
    std::cout << files::Utf8FromPath(folder / "index.html") << '\n' << std::flush;
    return std::cout ? 0 : kIoError;
}

int Run(const DocOptions& options) {
    const auto classes = ReadClasses(options.inputs);
    if (!classes) return kIoError;
    if (classes->empty()) {
        std::cerr << "quorvex: no class file to document: nothing written\n";
        return kInputError;
    }
    return WritePages(files::PathFromUtf8(options.folder), docs::ReferencePages(*classes));
}

}  // namespace

int RunDoc(int argc, char** argv) {
    CLI::App app{"Builds a static HTML reference from the documentation blocks and declarations of class files.",
                 "quorvex doc"};
    DocOptions options;
    app.add_option("files", options.inputs, "The class files")
        ->required()
        ->check(ExistingUtf8File())
        ->type_name("FILE.asm");
    app.add_option("-o,--output", options.folder, "Folder to write index.html and the class pages into")
        ->required()
        ->type_name("DIR");
    app.allow_windows_style_options(false);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : kInputError;
    }
    return Run(options);
}

}  // namespace quorvex::cli
