#pragma once

#include <string>

#include "common/trace.hpp"
#include "description/description.hpp"
#include "model/record_vector.hpp"
#include "writer/class_output.hpp"

// A class generated from its description: the records, as the window's commands make them, and its class file.
namespace quorvex {

struct ClassModel {
    RecordVector<MethodRecord> methods;
    RecordVector<VariableRecord> variables;
};

// Adds the records to the lists as the window's commands would, one by one:
// the methods in the given order, then each variable followed by its derived
// accessors.
void AddRecords(const ClassDescription& description, MethodList& methods, VariableList& variables,
                TraceSink& trace);

// The same records, each list in the order its sorted list control would
// give, sorted once.
ClassModel BuildModel(const ClassDescription& description, TraceSink& trace);

// The class file's bytes for the description's names and the lists.
std::string WriteClassFileBytes(const ClassDescription& description, const MethodList& methods,
                                const VariableList& variables);

// A build in three steps, as the window takes them: the records, with the
// method count traced as BUILD traces it before it creates the file; the
// class file, written into `output` (whether every piece was written
// whole); then the records freed as the window frees them when it closes,
// each traced first.
ClassModel StartGeneration(const ClassDescription& description, TraceSink& trace);
bool WriteGeneration(const ClassDescription& description, const ClassModel& model, ClassFileOutput& output);
void EndGeneration(ClassModel& model, TraceSink& trace);

// The three steps at once.
bool GenerateClassFile(const ClassDescription& description, TraceSink& trace, ClassFileOutput& output);

// The same, with the class file's bytes gathered in memory.
std::string GenerateClassFile(const ClassDescription& description, TraceSink& trace);

// The class name in UTF-8, then ".asm".
std::string ClassFileName(const ClassDescription& description);

}  // namespace quorvex
