#pragma once

#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "model/class_description.hpp"
#include "model/record_list.hpp"
#include "window/window_texts.hpp"
#include "writer/class_documentation.hpp"
#include "writer/class_file_layout.hpp"
#include "writer/class_output.hpp"

namespace quorvex {

// Everything the class file is made from.
struct ClassSource {
    const FieldTexts& fields;
    const MethodList& methods;
    const VariableList& variables;
    const ClassDocumentation* documentation = nullptr;  // null: every block keeps its placeholder
    const InheritedCode* inheritance = nullptr;         // null: no override anywhere in the chain
};



inline constexpr std::string_view kFileWrittenStatus = "File Written!";
inline constexpr std::string_view kWriteFailedStatus = "Write Failed!";

// Writes the whole class file, one write per piece, and shows the outcome on
// the status line: "File Written!" only if every piece was written whole.
// Gives whether every piece was written whole.
bool WriteClassFile(const ClassSource& source, ClassFileOutput& output, StatusLine& status);

// Puts a parameter letter before every ":" of a PROTO list: A, B, D, E, ...
// (C is passed over); past Z the letters run on through the character codes.
std::string LetterParameters(std::string_view protoList);

// The PROTO list whose lettered form the text after a stub's "lpTHIS:DWORD"
// is, or nothing when the letters are not LetterParameters' own.
std::optional<std::string> UnletterParameters(std::string_view lettered);

// A parameter of a method's stub: the name its PROC line gives it, and the
// name written before the letter in the PROTO list (empty for most lists).
struct StubParameter {
    std::string name;
    std::string written;
};

// The parameters of the stub of a method with this PROTO list, in order.
std::vector<StubParameter> StubParameters(std::string_view protoList);

// The index of the parameter that a documentation key names: the one whose
// stub name it is, or else the first whose written name it is; the size of
// `parameters` when it names none. A stub name may be another parameter's
// written name (", B:DWORD, :DWORD" gives "BA" and "B"), and the stub names
// are what the #PARAM lines show, so they come first.
std::size_t NamedParameter(const std::vector<StubParameter>& parameters, std::string_view key);

}  // namespace quorvex
