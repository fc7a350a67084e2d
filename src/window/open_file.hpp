#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/class_description.hpp"

namespace quorvex {

struct OpenedFile {
    std::optional<ClassDescription> description;  // empty when `error` is set
    bool classFile = false;                       // a class file rather than a description
    std::string error;                            // the reader's own message, with its line or field
    std::vector<Problem> warnings;                // texts the description loader cut
    std::vector<std::string> disagreements;       // methods whose TYPEDEF was changed by hand, as DisagreementText says
};

// Reads a file the user opens: a name ending in ".json" (in any case) as a
// class description, anything else as a class file. Class files are read
// with the class-file reader, descriptions with the description loader.
OpenedFile ReadOpenedFile(std::string_view fileName, std::string_view bytes);

// The box in which Open refuses the file at `path`, in the window's words.
std::string RefusalText(std::string_view path, const OpenedFile& opened);

// What the opened class file `bytes` stores that its ancestors' class files
// in `folders` no longer give it, as --check names it, in the window's code
// page: an override whose PROTO list an ancestor changed, an ancestor's
// override it stores, an override of a method no ancestor has now. Empty
// when it matches them, has no parent, or an ancestor's file is not there.
std::vector<std::string> AncestorMismatches(const OpenedFile& opened, std::string_view bytes,
                                            std::span<const std::filesystem::path> folders);

// The box that tells of them, and that BUILD brings the file up to date.
std::string AncestorMismatchesText(std::string_view path, std::span<const std::string> mismatches);

}  // namespace quorvex
