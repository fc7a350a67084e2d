#pragma once

#include <string_view>

#include "model/class_description.hpp"
#include "model/record_list.hpp"
#include "writer/class_documentation.hpp"
#include "writer/class_file_layout.hpp"
#include "writer/class_output.hpp"
#include "writer/letter_parameters.hpp"

// The class file's writer: the whole file from the names and the record lists.
namespace quorvex {

// Everything the class file is made from. Of each name at most 31
// characters reach the file, as a record's name.
struct ClassSource {
    std::string_view className;
    std::string_view parentName;  // empty: no parent
    const MethodList& methods;
    const VariableList& variables;
    const ClassDocumentation* documentation = nullptr;  // null: every block keeps its placeholder
    const InheritedCode* inheritance = nullptr;         // null: no override anywhere in the chain
    bool abstractClass = false;                         // said so: the header tells it
};

// Told how a write stands: once before its closing piece, whether every piece
// so far was written whole, and once more, false, if the closing piece fails.
class WriteProgress {
public:
    virtual ~WriteProgress() = default;
    virtual void Whole(bool whole) = 0;
};

// Writes the whole class file, one write per piece. Gives whether every piece
// was written whole.
bool WriteClassFile(const ClassSource& source, ClassFileOutput& output, WriteProgress* progress = nullptr);

}  // namespace quorvex
