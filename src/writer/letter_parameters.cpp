/*
 * Puts a letter before each colon of a PROTO list to make the parameter names of a PROC line,
 * takes the letters off again, and finds a parameter by either name. Lettering and unlettering
 * must step through the same letters, or a list would not come back as it was.
 */
#include "writer/letter_parameters.hpp"

namespace quorvex {

std::string LetterParameters(std::string_view protoList) {
    std::string lettered;
    lettered.reserve(protoList.size() * 2);
    unsigned char letter = 'A';
    for (const char c : protoList) {
        if (c == ':') {
            // C is a reserved word in MASM, so three parameters are named A, B and D.
            if (letter == 'C') letter = 'D';
            lettered += static_cast<char>(letter);
            ++letter;
        }
        lettered += c;
    }
    return lettered;
}

std::optional<std::string> UnletterParameters(std::string_view lettered) {
    std::string proto;
    proto.reserve(lettered.size());
    unsigned char letter = 'A';
    for (const char c : lettered) {
        if (c == ':') {
            if (letter == 'C') letter = 'D';
            // The letter must be the one due at this colon: "A:DWORD, D:DWORD" is refused, as B is
            // due second.
            if (proto.empty() || static_cast<unsigned char>(proto.back()) != letter) return std::nullopt;
            proto.pop_back();
            ++letter;
        }
        proto += c;
    }
    return proto;
}

}  // namespace quorvex

namespace quorvex {
namespace {

bool EndsParameterName(char c) { return c == ',' || c == ':' || c == ' ' || c == '\t'; }

// The name that stands right before each ":" of a list.
std::vector<std::string> NamesBeforeColons(std::string_view list) {
    std::vector<std::string> names;
    for (std::size_t colon = list.find(':'); colon != std::string_view::npos; colon = list.find(':', colon + 1)) {
        std::size_t start = colon;
        while (start > 0 && !EndsParameterName(list[start - 1])) --start;
        names.emplace_back(list.substr(start, colon - start));
    }
    return names;
}

}  // namespace

std::vector<StubParameter> StubParameters(std::string_view protoList) {
    const std::vector<std::string> written = NamesBeforeColons(protoList);
    // Lettering adds no colon and drops none, so both lists have the same length and one index
    // fits both.
    const std::vector<std::string> lettered = NamesBeforeColons(LetterParameters(protoList));
    std::vector<StubParameter> parameters;
    for (std::size_t i = 0; i < written.size(); ++i) parameters.push_back({lettered[i], written[i]});
    return parameters;
}

// Names are tried over the whole list before written ones, so a name wins a clash. The list's size
// means not found.
std::size_t NamedParameter(const std::vector<StubParameter>& parameters, std::string_view key) {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == key) return i;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!parameters[i].written.empty() && parameters[i].written == key) return i;
    return parameters.size();
}

}  // namespace quorvex
