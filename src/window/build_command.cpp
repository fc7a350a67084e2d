#include "window/build_command.hpp"

#include <array>

#include "common/text.hpp"
#include "files/class_file_name.hpp"
#include "window/build_status.hpp"
#include "window/fields_read_once.hpp"
#include "writer/class_writer.hpp"

namespace quorvex {
namespace {

// The class name is read with a limit of 128 bytes, the save folder through
// the whole path buffer, so the folder that the label shows (up to 259
// characters, the longest Browse Path gives) is the folder used.
constexpr std::size_t kClassNameLimit = 128;
// The writer's names are read as the records' are, through 32 bytes.
constexpr std::size_t kWrittenNameLimit = 32;
using PathBuffer = std::array<char, kMaxPathBytes>;
using ClassNameBuffer = std::array<char, kClassNameLimit>;
using WrittenNameBuffer = std::array<char, kWrittenNameLimit>;

std::string_view ReadField(const FieldTexts& fields, Field field, std::span<char> buffer) {
    const std::size_t length = fields.Read(field, buffer);
    return {buffer.data(), length};
}

}  // namespace

bool WriteWindowClass(const FieldTexts& fields, const MethodList& methods, const VariableList& variables,
                      ClassFileOutput& output, StatusLine& status, const InheritedCode* inherited) {
    WrittenNameBuffer classBuffer{};
    WrittenNameBuffer parentBuffer{};
    const std::string_view className = ReadField(fields, Field::ClassName, classBuffer);
    const std::string_view parentName = ReadField(fields, Field::ParentName, parentBuffer);
    StatusProgress progress(status);
    return WriteClassFile({className, parentName, methods, variables, nullptr, inherited, fields.ClassAbstract()}, output,
                          &progress);
}

std::string ClassFilePath(std::string_view folder, std::string_view className) {
    if (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
    std::string path(folder);
    path += '\\';
    path += files::ClassFileName(className);
    return path;
}

bool FitsMaxPath(std::string_view path) noexcept {
    return path.size() < kMaxPathBytes;
}

void BuildCommand(BuildContext& context) {
    FieldsReadOnce fields(context.fields);
    ClassNameBuffer nameBuffer{};
    const std::string_view className = ReadField(fields, Field::ClassName, nameBuffer);
    // Text typed behind a warning that was left in the field is no name.
    if (className.empty() || StartsWithIgnoringAsciiCase(className, kClassNameWarning)) {
        fields.ShowWarning(Field::ClassName, kClassNameWarning);
        context.status.Show(kNoClassNameStatus);
        return;
    }

    const std::size_t methodCount = context.methods.Count();
    TraceLine(context.trace, trace_label::kMethodCount, static_cast<std::uint32_t>(methodCount));
    if (methodCount == 0) {
        context.status.Show(kNoMethodsStatus);
        return;
    }

    if (context.classNameRule) {
        if (const std::optional<std::string> problem = context.classNameRule(className)) {
            context.status.Show(ClassNameRefusedStatus(*problem));
            return;
        }
    }
    PathBuffer pathBuffer{};
    const std::string_view folder = ReadField(fields, Field::SavePath, pathBuffer);
    const std::string fullPath = ClassFilePath(folder, className);
    if (context.guard && !context.guard->MayWrite(fullPath)) return;
    context.status.Show("Writing: " + fullPath + "...");

    // Checked here rather than left to CreateFileA, so that a longer path
    // fails the same way wherever the program runs.
    if (!FitsMaxPath(fullPath)) {
        context.status.Show(WriteFailedStatus(kPathTooLongReason));
        return;
    }
    std::unique_ptr<ClassFile> file = context.files.Create(fullPath);
    if (!file) {
        context.status.Show(WriteFailedStatus(context.files.FailureReason()));
        return;
    }
    const InheritedCode* inherited = context.guard ? context.guard->Inherited() : nullptr;
    const bool complete = WriteWindowClass(fields, context.methods, context.variables, *file, context.status, inherited);
    file.reset();
    if (!complete) {
        context.status.Show(WriteFailedStatus(context.files.FailureReason()));
        return;
    }
    const std::string written = FileWrittenStatus(fullPath) + (context.guard ? context.guard->WrittenNote() : "");
    context.status.Show(written);
    const std::string after = context.guard ? context.guard->AfterWrite() : std::string();
    if (!after.empty()) context.status.Show(written + after);
}

}  // namespace quorvex
