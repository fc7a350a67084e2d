/*
 * Turns a class description into method and variable records, and those records into the text of a
 * class file. AddRecords fills the lists and BuildModel sorts them; WriteClassFileTo then joins
 * the lists with the names, documentation and inherited code, which stay in the description, so
 * writing needs the description again. The stepwise calls work on one ClassModel and go in the
 * order StartGeneration, WriteGeneration, EndGeneration, because the last one frees the records
 * that the writer reads. GenerateClassFile runs that sequence in one call.
 */
#include "generate/generate_class.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "common/text.hpp"
#include "files/class_file_name.hpp"
#include "model/accessors.hpp"
#include "writer/class_writer.hpp"

namespace quorvex {
namespace {

// The description's documentation, found for each plain method record by
// its name and PROTO list: among records alike in both, the sorted list
// keeps the order in which they were added, the description's order.
class DescriptionDocumentation final : public ClassDocumentation {
public:
    DescriptionDocumentation(const ClassDescription& description, const MethodList& methods)
        : header_(description.documentation) {
        // Most classes document no method: then no record needs looking up.
        if (std::none_of(description.methods.begin(), description.methods.end(), Documented)) return;
        // The keys are views into the description and are cut to the record fields' sizes: a
        // longer name or PROTO list was shortened when it was copied into its record, and the full
        // text would not match it. A deque per key keeps methods that are alike in both texts
        // apart.
        std::map<std::pair<std::string_view, std::string_view>, std::deque<const MethodDocumentation*>> byText;
        for (const MethodDescription& method : description.methods)
            byText[{Cut(method.name, sizeof(MethodRecord::name)), Cut(method.proto, sizeof(MethodRecord::protoList))}]
                .push_back(&method.doc);
        for (std::size_t i = 0; i < methods.Count(); ++i) {
            const MethodRecord* record = methods.RecordAt(i);
            if (!record || !IsDescribedMethod(record->kind)) continue;
            const auto found = byText.find({FieldText(record->name), FieldText(record->protoList)});
            if (found == byText.end() || found->second.empty()) continue;
            byRecord_.emplace(record, found->second.front());
            // A documentation is used up once it is given out, so of two records alike in name and
            // PROTO list the first takes the first text and the second the next one. Without this
            // both would show the first.
            found->second.pop_front();
        }
    }

    const HeaderDocumentation& Header() const override { return header_; }
    const MethodDocumentation* ForMethod(const MethodRecord& method) const override {
        // The map is also empty when the constructor returned early because no method is
        // documented.
        if (byRecord_.empty()) return nullptr;
        const auto found = byRecord_.find(&method);
        return found == byRecord_.end() ? nullptr : found->second;
    }

private:
    static bool Documented(const MethodDescription& method) {
        return method.doc.description || method.doc.params || method.doc.returns;
    }

    // As much of a text as a record field of that size holds.
    static std::string_view Cut(std::string_view text, std::size_t fieldSize) {
        // One byte is left for the closing null: a field of 8 bytes holds 7 characters.
        return text.substr(0, std::min(text.size(), fieldSize - 1));
    }

    // A reference into the description, as are the pointers in the map, so the description must
    // outlive this object. The map's keys are record addresses, so it answers just for the records
    // of the list it was built from.
    const HeaderDocumentation& header_;
    std::unordered_map<const MethodRecord*, const MethodDocumentation*> byRecord_;
};

std::unique_ptr<MethodRecord> NewMethod(const MethodDescription& method) {
    auto record = std::make_unique<MethodRecord>();
    CopyToField(record->name, method.name);
    CopyToField(record->protoList, method.proto);
    CopyToField(record->description, method.description);
    // A method marked both as an override and as abstract becomes an Override, since that flag is
    // tested first.
    record->kind = method.overrides  ? MethodKind::Override
                   : method.abstract ? MethodKind::Abstract
                                     : MethodKind::Plain;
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

AccessorChoice Choice(const VariableDescription& variable) {
    // Both flags give both bits, and neither gives 0, so DeriveAccessors is called even for a
    // variable that asks for no accessor.
    return {(variable.get ? kMakeGetter : 0u) | (variable.set ? kMakeSetter : 0u), variable.type};
}

// A documentation text takes a line's indentation more for every line break.
std::size_t TextRoom(const std::optional<std::string>& text) {
    if (!text) return 0;
    // The 1 stands for the first line, which has no break before it: a text of 5 characters with
    // one line break counts as 5 + 32 * 2 = 69 bytes.
    return text->size() + 32 * (1 + static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')));
}

std::size_t DocumentationRoom(const MethodDescription& method) {
    std::size_t room = TextRoom(method.doc.description) + TextRoom(method.doc.returns);
    if (method.doc.params)
        for (const ParamDocumentation& param : *method.doc.params) room += param.name.size() + TextRoom(param.text);
    return room;
}

// A little more than the file will take: room reserved once saves the
// copies of a growing buffer, which for a large class cost more than the
// writing itself.
std::size_t RoomForClassFile(const ClassDescription& description) {
    // These sizes are estimates that set how much is reserved, not limits on what is written.
    constexpr std::size_t kFixed = 4096;
    constexpr std::size_t kPerMethod = 1024;  // its procedure with its block, and four declaration lines
    constexpr std::size_t kPerVariable = 64;
    const HeaderDocumentation& header = description.documentation;
    // The extra 1 leaves room for one more procedure than the description lists.
    std::size_t room = kFixed + kPerMethod * (description.methods.size() + 1) + TextRoom(header.version) +
                       TextRoom(header.author) + TextRoom(header.date) + TextRoom(header.description);
    for (const MethodDescription& method : description.methods)
        room += 6 * method.name.size() + 3 * method.proto.size() + method.description.size() +
                DocumentationRoom(method);
    // Each accessor asked for counts as a whole method. A variable with a name of 5 characters, no
    // value and both accessors takes 64 + 10 + 2 * (1024 + 60 + 100) = 2442 bytes.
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
        // AddRecord may give no index; the variable then gets no accessors. The index is used at
        // once, before BuildModel sorts the list and positions change.
        const std::optional<std::size_t> index = AddRecord(variables, NewVariable(variable));
        if (index) DeriveAccessors(*variables.RecordAt(*index), Choice(variable), methods, trace);
    }
}

ClassModel BuildModel(const ClassDescription& description, TraceSink& trace) {
    ClassModel model;
    AddRecords(description, model.methods, model.variables, trace);
    // Sorting waits until the variables are done, because their accessors go into the method list
    // too. DescriptionDocumentation relies on records alike in name and PROTO list keeping the
    // order in which they were added.
    model.methods.SortByName();
    model.variables.SortByName();
    return model;
}

namespace {

bool WriteClassFileTo(const ClassDescription& description, const MethodList& methods,
                      const VariableList& variables, ClassFileOutput& output) {
    // Built from the same list that is written below, because the writer's lookups go by record
    // address. It lives until WriteClassFile returns, which covers the pointer passed there.
    const DescriptionDocumentation documentation(description, methods);
    const InheritedCode* inherited = description.inherited.Empty() ? nullptr : &description.inherited;
    return WriteClassFile(
        {description.className, description.parentName, methods, variables, &documentation, inherited, description.abstract},
        output);
}

}  // namespace

std::string WriteClassFileBytes(const ClassDescription& description, const MethodList& methods,
                                const VariableList& variables) {
    MemoryOutput output;
    output.Reserve(RoomForClassFile(description));
    WriteClassFileTo(description, methods, variables, output);
    return output.TakeBytes();
}

ClassModel StartGeneration(const ClassDescription& description, TraceSink& trace) {
    ClassModel model = BuildModel(description, trace);
    // Counted after the model is built, so derived accessors are in the number as well as the
    // described methods.
    TraceLine(trace, trace_label::kMethodCount, static_cast<std::uint32_t>(model.methods.Count()));
    return model;
}

bool WriteGeneration(const ClassDescription& description, const ClassModel& model, ClassFileOutput& output) {
    return WriteClassFileTo(description, model.methods, model.variables, output);
}

void EndGeneration(ClassModel& model, TraceSink& trace) {
    // The callback gets the record itself, because the traced value is made from its address.
    // Methods are freed before variables, which fixes the order of the trace lines.
    model.methods.FreeAll([&](const MethodRecord& record) {
        TraceLine(trace, trace_label::kMethodFreed, TraceValue(&record));
    });
    model.variables.FreeAll([&](const VariableRecord& record) {
        TraceLine(trace, trace_label::kVariableFreed, TraceValue(&record));
    });
}

bool GenerateClassFile(const ClassDescription& description, TraceSink& trace, ClassFileOutput& output) {
    ClassModel model = StartGeneration(description, trace);
    // The result is kept until the records are freed, so a write that fell short still goes
    // through EndGeneration and leaves the same freeing trace.
    const bool complete = WriteGeneration(description, model, output);
    EndGeneration(model, trace);
    return complete;
}

std::string GenerateClassFile(const ClassDescription& description, TraceSink& trace) {
    MemoryOutput output;
    output.Reserve(RoomForClassFile(description));
    GenerateClassFile(description, trace, output);
    return output.TakeBytes();
}

std::string ClassFileName(const ClassDescription& description) {
    return files::Utf8ClassFileName(description.className);
}

}  // namespace quorvex
