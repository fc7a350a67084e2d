#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "class_file/class_blocks.hpp"

namespace quorvex::update {

// What stands at the path a class file is about to be written to.
enum class ExistingFileKind {
    Missing,
    Untouched,     // the very file its own declarations generate
    HandEdited,    // a class file that differs from what its declarations generate
    NotClassFile,  // something the class-file reader refuses
};

struct ExistingFile {
    ExistingFileKind kind = ExistingFileKind::Missing;
    class_file::LineError unreadable{};  // why, for NotClassFile
};

// `onDisk` is the file's bytes, or nothing when there is no file.
ExistingFile ClassifyExistingFile(const std::optional<std::string>& onDisk);

}  // namespace quorvex::update
