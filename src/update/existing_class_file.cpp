/*
 * Tells whether a class file was edited by hand by generating it anew from its own declarations
 * and comparing the two.
 */
#include "update/existing_class_file.hpp"

#include "class_build/class_build.hpp"
#include "class_file/class_file_reader.hpp"

namespace quorvex::update {

using class_file::ReadClass;
using class_file::ReadClassFile;

ExistingFile ClassifyExistingFile(const std::optional<std::string>& onDisk) {
    if (!onDisk) return {ExistingFileKind::Missing};
    const ReadClass read = ReadClassFile(*onDisk);
    if (!read.description) return {ExistingFileKind::NotClassFile, read.error};
    NullTrace none;
    // Byte for byte: even an extra line that the reader tolerates makes the file HandEdited.
    if (GenerateClassFile(*read.description, none) == *onDisk) return {ExistingFileKind::Untouched};
    return {ExistingFileKind::HandEdited};
}

}  // namespace quorvex::update
