/*
 * Backs the tests with doubles that keep in memory what the program would show, write or save, so
 * that a test can inspect it afterwards. Failing writes and refused files are set up through
 * constructor arguments or public flags. The record builders feed AddVariable, and PointExample
 * uses both to fill its two lists, accessors included.
 */
#include "support/fakes.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/text.hpp"

namespace quorvex::testing {

std::size_t MemoryFields::Read(Field field, std::span<char> buffer) const {
    const auto found = texts_.find(field);
    return CopyToField(buffer, found == texts_.end() ? std::string_view() : std::string_view(found->second));
}

// The piece number is taken before counting, so pieces are numbered from 0 and failed ones count
// too. With firstBad_ 2 and badPieces_ 1, only piece 2 goes wrong.
std::size_t FailingOutput::Write(std::string_view piece) noexcept {
    const std::size_t number = pieces++;
    // Subtracting keeps the default badPieces_ of SIZE_MAX from overflowing, as firstBad_ +
    // badPieces_ would.
    const bool bad = number >= firstBad_ && number - firstBad_ < badPieces_;
    if (!bad) {
        bytes.append(piece);
        return piece.size();
    }
    // An empty piece has no byte to drop: size() - 1 would wrap around.
    if (mode_ == Mode::Fail || piece.empty()) return 0;
    bytes.append(piece.substr(0, piece.size() - 1));
    return piece.size() - 1;
}

namespace {

class MemoryFile final : public ClassFile {
public:
    MemoryFile(MemoryFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {
        // Creating a path again empties what it held, and a file without writes still gets an
        // entry.
        owner_.contents[path_].clear();
    }
    ~MemoryFile() override { ++owner_.closed; }
    std::size_t Write(std::string_view piece) noexcept override {
        if (owner_.failWrites) return 0;
        owner_.contents[path_].append(piece);
        return piece.size();
    }

private:
    MemoryFiles& owner_;
    std::string path_;
};

}  // namespace

std::unique_ptr<ClassFile> MemoryFiles::Create(const std::string& path) {
    // Recorded before the refusal, so created lists refused attempts as well.
    created.push_back(path);
    if (refuse) return nullptr;
    return std::make_unique<MemoryFile>(*this, path);
}

std::unique_ptr<MethodRecord> NewMethod(std::string_view name, std::string_view proto,
                                        std::string_view description) {
    auto record = std::make_unique<MethodRecord>();
    // Must come before the fields are set: it overwrites every byte of the record, defaults
    // included.
    std::memset(record.get(), 0xCD, sizeof(MethodRecord));
    CopyToField(record->name, name);
    CopyToField(record->protoList, proto);
    CopyToField(record->description, description);
    record->kind = MethodKind::Plain;
    return record;
}

std::unique_ptr<VariableRecord> NewVariable(std::string_view name, TypeCode type,
                                            std::string_view initialValue) {
    auto record = std::make_unique<VariableRecord>();
    std::memset(record.get(), 0xCD, sizeof(VariableRecord));
    CopyToField(record->name, name);
    std::memcpy(record->directive, DirectiveText(type).data(), 2);
    record->directive[2] = '\0';
    record->type = type;
    CopyToField(record->initialValue, initialValue);
    return record;
}

void AddVariable(TestMethodList& methods, TestVariableList& variables, std::string_view name,
                 TypeCode type, std::string_view initialValue, std::uint32_t accessorFlags,
                 TraceSink& trace) {
    auto record = NewVariable(name, type, initialValue);
    // Taken before the move, which hands over ownership but leaves the record at its address.
    const VariableRecord& added = *record;
    AddRecord(variables, std::move(record));
    DeriveAccessors(added, AccessorChoice{accessorFlags, type}, methods, trace);
}

PointExample::PointExample() {
    fields.Write(Field::ClassName, "Point");
    fields.Write(Field::SavePath, "C:\\");
    AddRecord(methods, NewMethod("Move", ", :DWORD, :DWORD", "Moves the point"));
    AddVariable(methods, variables, "X", TypeCode::Dword, "0", kMakeGetter | kMakeSetter, trace);
}

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(QUORVEX_FIXTURES) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace quorvex::testing
