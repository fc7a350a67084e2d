#include "cli/class_build.hpp"

#include <memory>
#include <optional>

#include "common/cp1252.hpp"
#include "common/text.hpp"
#include "generator/class_writer.hpp"
#include "model/accessors.hpp"

namespace quorvex::cli {
namespace {

// The main window's fields, filled from the description.
class DescriptionFields final : public FieldTexts {
public:
    // Keeps a reference only, so the description must outlive this object.
    explicit DescriptionFields(const ClassDescription& description) : description_(description) {}

    std::size_t Read(Field field, std::span<char> buffer) const override {
        switch (field) {
            case Field::ClassName: return CopyToField(buffer, description_.className);
            case Field::ParentName: return CopyToField(buffer, description_.parentName);
            case Field::SavePath: break;
        }
        // The save path reads as an empty field, since the bytes are gathered in memory and go to
        // no path here.
        return CopyToField(buffer, {});
    }
    void Write(Field, std::string_view) override {}

private:
    const ClassDescription& description_;
};

class NoStatusLine final : public StatusLine {
public:
    void Show(std::string_view) override {}
};

std::unique_ptr<MethodRecord> NewMethod(const MethodDescription& method) {
    auto record = std::make_unique<MethodRecord>();
    CopyToField(record->name, method.name);
    CopyToField(record->protoList, method.proto);
    CopyToField(record->description, method.description);
    record->kind = MethodKind::Plain;
    return record;
}

std::unique_ptr<VariableRecord> NewVariable(const VariableDescription& variable) {
    auto record = std::make_unique<VariableRecord>();
    CopyToField(record->name, variable.name);
    CopyToField(record->directive, DirectiveText(variable.type));
    record->type = variable.type;
    CopyToField(record->initialValue, variable.value);
    return record;
}

// Each wanted accessor sets its own flag, so get and set together give both and a variable with
// neither gives 0.
AccessorChoice Choice(const VariableDescription& variable) {
    return {(variable.get ? kMakeGetter : 0u) | (variable.set ? kMakeSetter : 0u), variable.type};
}

// A little more than the file will take: room reserved once saves the
// copies of a growing buffer, which for a large class cost more than the
// writing itself.
std::size_t RoomForClassFile(const ClassDescription& description) {
    constexpr std::size_t kFixed = 4096;
    constexpr std::size_t kPerMethod = 1024;  // its procedure with its block, and four declaration lines
    constexpr std::size_t kPerVariable = 64;
    // Two methods with no variables reserve 4096 + 1024 * 3 = 7168 bytes before the lengths of
    // their texts are added.
    std::size_t room = kFixed + kPerMethod * (description.methods.size() + 1);
    for (const MethodDescription& method : description.methods)
        room += 6 * method.name.size() + 3 * method.proto.size() + method.description.size();
    // The get and set flags add up as 0 or 1 each. With both set, a name of 5 characters adds 2 *
    // (1024 + 60 + 100) = 2368 bytes for the accessors.
    for (const VariableDescription& variable : description.variables)
        room += kPerVariable + 2 * variable.name.size() + variable.value.size() +
                (variable.get + variable.set) * (kPerMethod + 12 * variable.name.size() + 100);
    return room;
}

}  // namespace

void AddRecords(const ClassDescription& description, MethodList& methods, VariableList& variables,
                TraceSink& trace) {
    for (const MethodDescription& method : description.methods) AddRecord(methods, NewMethod(method));
    for (const VariableDescription& variable : description.variables) {
        const std::optional<std::size_t> index = AddRecord(variables, NewVariable(variable));
        // An empty index means the variable has no place in the list, so no accessors are derived
        // for it. The record itself was handed over to AddRecord, which is why it is fetched back
        // by index.
        if (index) DeriveAccessors(*variables.RecordAt(*index), Choice(variable), methods, trace);
    }
}

ClassModel BuildModel(const ClassDescription& description, TraceSink& trace) {
    ClassModel model;
    AddRecords(description, model.methods, model.variables, trace);
    // Sorting comes after all records are added, as it may move them away from the indexes
    // AddRecord gave.
    model.methods.SortByName();
    model.variables.SortByName();
    return model;
}

std::string WriteClassFileBytes(const ClassDescription& description, const MethodList& methods,
                                const VariableList& variables) {
    const DescriptionFields fields(description);
    NoStatusLine status;
    MemoryOutput output;
    // Must come before the writing starts, or the buffer would grow piece by piece.
    output.Reserve(RoomForClassFile(description));
    WriteClassFile({fields, methods, variables}, output, status);
    return output.TakeBytes();
}

std::string GenerateClassFile(const ClassDescription& description, TraceSink& trace) {
    ClassModel model = BuildModel(description, trace);
    // The count covers derived accessors too, because BuildModel has already added them to the
    // methods.
    TraceLine(trace, trace_label::kMethodCount, static_cast<std::uint32_t>(model.methods.Count()));
    // The bytes are made before FreeAll runs, since the writer reads the records in both lists.
    std::string bytes = WriteClassFileBytes(description, model.methods, model.variables);
    // As the window frees its records when it closes, each traced in list
    // order before it goes.
    model.methods.FreeAll([&](const MethodRecord& record) {
        TraceLine(trace, trace_label::kMethodFreed, TraceValue(&record));
    });
    model.variables.FreeAll([&](const VariableRecord& record) {
        TraceLine(trace, trace_label::kVariableFreed, TraceValue(&record));
    });
    return bytes;
}

std::string ClassFileName(const ClassDescription& description) {
    // The class name is held in Windows-1252, so characters past ASCII change length: byte E9
    // becomes C3 A9 in the file name.
    return Cp1252ToUtf8(description.className) + ".asm";
}

}  // namespace quorvex::cli
