#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvex {

// Texts for a class file's documentation blocks. An absent text keeps its
// block's placeholder. Texts are Windows-1252; the descriptions, parameter
// texts and return texts may hold LF line breaks and never hold "..", which
// ends a text in the file.
struct HeaderDocumentation {
    std::optional<std::string> version{};
    std::optional<std::string> author{};
    std::optional<std::string> date{};
    std::optional<std::string> description{};
};

struct ParamDocumentation {
    std::string name;  // as the method's PROC line shows it
    std::string text;
};

struct MethodDocumentation {
    std::optional<std::string> description{};
    std::optional<std::vector<ParamDocumentation>> params{};  // in the order of the parameters
    std::optional<std::string> returns{};
};

}  // namespace quorvex
