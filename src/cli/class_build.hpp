#pragma once

#include <string>

#include "cli/description.hpp"
#include "common/trace.hpp"
#include "generator/class_output.hpp"
#include "model/record_vector.hpp"

namespace quorvex::cli {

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

// Writes the class file into `output`, tracing the method count as BUILD
// does, then frees the records as the window does when it closes. Gives
// whether every piece was written whole.
bool GenerateClassFile(const ClassDescription& description, TraceSink& trace, ClassFileOutput& output);

// The same, with the class file's bytes gathered in memory.
std::string GenerateClassFile(const ClassDescription& description, TraceSink& trace);

// The class name in UTF-8, then ".asm".
std::string ClassFileName(const ClassDescription& description);

}  // namespace quorvex::cli
