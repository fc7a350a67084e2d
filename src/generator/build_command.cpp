/*
 * Runs one build from the window's fields: it checks the class name and the method count, forms
 * the path, creates the file and hands it to WriteClassFile. A check that fails ends the command
 * before a file is created, and a missing name also puts a warning into the name field.
 */
#include "generator/build_command.hpp"

#include <array>

#include "common/text.hpp"
#include "generator/class_writer.hpp"

namespace quorvex {
namespace {

// The class name and the folder are read with a limit of 128 bytes, so the
// path holds at most 127 + 1 + 127 + 4 characters.
constexpr std::size_t kBuildTextLimit = 128;
using BuildText = std::array<char, kBuildTextLimit>;

std::string_view ReadField(const FieldTexts& fields, Field field, BuildText& buffer) {
    const std::size_t length = fields.Read(field, buffer);
    return {buffer.data(), length};
}

}  // namespace

std::string ClassFilePath(std::string_view folder, std::string_view className) {
    // One closing backslash is dropped so that it is not doubled: `C:\src\` and `C:\src` both give
    // `C:\src\Foo.asm` for the class Foo.
    if (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
    std::string path(folder);
    path += '\\';
    path += className;
    path += ".asm";
    return path;
}

void BuildCommand(BuildContext& context) {
    BuildText pathBuffer{};
    const std::string_view nameUnderTest = ReadField(context.fields, Field::ClassName, pathBuffer);
    if (nameUnderTest.empty()) {
        context.fields.Write(Field::ClassName, kClassNameWarning);
        return;
    }
    // The warning written by an earlier build may still stand in the field; it is not a class
    // name.
    if (EqualIgnoringAsciiCase(nameUnderTest, kClassNameWarning)) return;

    const std::size_t methodCount = context.methods.Count();
    TraceLine(context.trace, trace_label::kMethodCount, static_cast<std::uint32_t>(methodCount));
    if (methodCount == 0) return;

    // The name gets a buffer of its own because the folder is read into `pathBuffer` next, which
    // overwrites the text behind `nameUnderTest`.
    BuildText fileName{};
    const std::string_view className = ReadField(context.fields, Field::ClassName, fileName);
    const std::string_view folder = ReadField(context.fields, Field::SavePath, pathBuffer);
    const std::string fullPath = ClassFilePath(folder, className);
    context.status.Show("Writing: " + fullPath + "...");

    const std::unique_ptr<ClassFile> file = context.files.Create(fullPath);
    if (!file) return;
    WriteClassFile({context.fields, context.methods, context.variables}, *file, context.status);
}

}  // namespace quorvex
