#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_name.hpp"

// The class files already in a folder, for the checks across the classes.
namespace quorvex::class_file {

// A file of the folder already read: its bytes stand in for reading it again.
struct KnownFile {
    std::filesystem::path path;
    std::string_view bytes;
};

// The class files already in a folder: every file named *.asm whose text
// has a CLASS line. Each file is read only up to its CLASS line and the
// line after it that names the parent, and at most its first MiB; files
// that cannot be read are passed over.
std::vector<ClassFileInFolder> ClassFilesIn(const std::filesystem::path& folder,
                                                        const KnownFile* known = nullptr);

// A class file that a command was given, or found in a folder it was given.
struct GivenClassFile {
    std::filesystem::path path;
    std::string shown;  // as messages name it
};

struct GivenClassFiles {
    std::vector<GivenClassFile> files;  // each once, however the paths reach it
    std::vector<std::string> missing;   // the paths given that do not exist
};

// The class files that the paths (UTF-8) name: a folder's are those
// ClassFilesIn finds, and any other path that exists is taken as it is.
GivenClassFiles ClassFilesGiven(const std::vector<std::string>& paths);

}  // namespace quorvex::class_file
