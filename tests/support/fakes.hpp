#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/trace.hpp"
#include "model/accessors.hpp"
#include "model/memory_record_list.hpp"
#include "window/class_file_creator.hpp"
#include "window/window_texts.hpp"

namespace quorvex::testing {

// Field texts held in memory; reads cut to the byte limit as a control does.
class MemoryFields final : public FieldTexts {
public:
    std::size_t Read(Field field, std::span<char> buffer) const override;
    void Write(Field field, std::string_view text) override { texts_[field] = std::string(text); }
    void ShowWarning(Field field, std::string_view warning) override {
        warned.push_back(field);
        Write(field, warning);
    }
    const std::string& Text(Field field) { return texts_[field]; }
    bool ClassAbstract() const override { return abstract; }
    std::vector<Field> warned;  // the fields given a warning, in turn
    bool abstract = false;

private:
    std::map<Field, std::string> texts_;
};

class RecordingStatus final : public StatusLine {
public:
    void Show(std::string_view text) override { shown.emplace_back(text); }
    std::string Last() const { return shown.empty() ? std::string() : shown.back(); }
    std::vector<std::string> shown;
};

class MemoryTrace final : public TraceSink {
public:
    std::size_t Write(std::string_view text) noexcept override {
        bytes.append(text);
        return text.size();
    }
    std::string bytes;
};

// An output whose writes go wrong from a given piece on: they fail outright
// (0 bytes) or write one byte short.
class FailingOutput final : public ClassFileOutput {
public:
    enum class Mode { Fail, Short };
    FailingOutput(std::size_t firstBadPiece, Mode mode, std::size_t badPieces = SIZE_MAX)
        : firstBad_(firstBadPiece), mode_(mode), badPieces_(badPieces) {}
    std::size_t Write(std::string_view piece) noexcept override;
    std::size_t pieces = 0;
    std::string bytes;

private:
    std::size_t firstBad_;
    Mode mode_;
    std::size_t badPieces_;
};

// Creates in-memory files and remembers what each path received.
class MemoryFiles final : public ClassFileCreator {
public:
    std::unique_ptr<ClassFile> Create(const std::string& path) override;
    std::string FailureReason() const override { return reason; }
    bool refuse = false;      // creation fails
    std::string reason;       // what FailureReason gives
    bool failWrites = false;  // every write fails
    std::vector<std::string> created;        // paths in order of creation
    std::map<std::string, std::string> contents;
    int closed = 0;
};

using TestMethodList = MemoryRecordList<MethodRecord>;
using TestVariableList = MemoryRecordList<VariableRecord>;

// Records whose unused bytes are filled with 0xCD, so a read past a
// terminator shows up in the output.
std::unique_ptr<MethodRecord> NewMethod(std::string_view name, std::string_view proto,
                                        std::string_view description);
std::unique_ptr<VariableRecord> NewVariable(std::string_view name, TypeCode type,
                                            std::string_view initialValue);

// Adds a variable and derives its accessors, as the Add Variable command does.
void AddVariable(TestMethodList& methods, TestVariableList& variables, std::string_view name,
                 TypeCode type, std::string_view initialValue, std::uint32_t accessorFlags,
                 TraceSink& trace);

// The worked example: class Point, method Move, variable X with get and set.
struct PointExample {
    PointExample();
    MemoryFields fields;
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
};

std::string ReadFixture(const std::string& name);

}  // namespace quorvex::testing
