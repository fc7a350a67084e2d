#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lettered parameters of a method's stub, as the writer writes them and
// the readers read them back.
namespace quorvex {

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
