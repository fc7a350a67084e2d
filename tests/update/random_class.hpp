#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <rapidcheck.h>

#include "model/class_description.hpp"
#include "writer/letter_parameters.hpp"

namespace quorvex::testing {

// Names: no ";", which starts a comment; blanks and Windows-1252 letters.
inline const std::string kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@$?\xE9\xC4 ";
// A class name also names the file.
inline const std::string kClassNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@$\xE9\xC4 ";
// Free texts: anything a line can hold.
inline const std::string kTextCharacters = kNameCharacters + " \t;,:%()<>[].";

inline std::string RandomText(const std::string& alphabet, std::size_t shortest, std::size_t longest) {
    const auto length = *rc::gen::inRange<std::size_t>(shortest, longest + 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[*rc::gen::inRange<std::size_t>(0, alphabet.size())];
    return text;
}

// A name, often one of a few that collide with each other and with accessors.
inline std::string RandomName(std::size_t longest) {
    if (*rc::gen::inRange(0, 10) < 4) return *rc::gen::element<std::string>("Move", "move", "getX", "setX", "X", "x");
    return RandomText(kNameCharacters, 1, longest);
}

inline TypeCode RandomType() { return *rc::gen::element(TypeCode::Dword, TypeCode::Word, TypeCode::Byte); }

inline std::string RandomProto() {
    if (*rc::gen::inRange(0, 2) == 0) return RandomText(kTextCharacters, 0, 63);
    std::string proto;
    const int count = *rc::gen::inRange(0, 5);
    for (int i = 0; i < count; ++i) proto += std::string(ProtoEntryText(RandomType()));
    return proto;
}

inline MethodDescription RandomMethod() {
    const std::string name = RandomName(31);
    std::string description = RandomText(kTextCharacters, 0, 127);
    if (*rc::gen::inRange(0, 4) == 0) description = "Method: get the value of X in eax";
    MethodDescription method{name, RandomProto(), description};
    method.abstract = *rc::gen::inRange(0, 5) == 0;
    return method;
}

inline VariableDescription RandomVariable() {
    // A blank and ";" start a comment in a value line; values avoid them.
    std::string value = RandomText(kNameCharacters + " ,%()", 1, 15);
    return {RandomName(31), RandomType(), value, *rc::gen::arbitrary<bool>(), *rc::gen::arbitrary<bool>()};
}

inline bool HasMethods(const ClassDescription& description) {
    if (!description.methods.empty()) return true;
    for (const VariableDescription& variable : description.variables)
        if (variable.get || variable.set) return true;
    return false;
}

// The names Windows keeps for devices, in any case, which the loader refuses
// as class names (the random class names hold no dot).
inline bool IsDeviceName(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (name == device) return true;
    return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '0' && name[3] <= '9';
}

inline ClassDescription RandomDescription() {
    ClassDescription description;
    description.className = *rc::gen::inRange(0, 2) == 0 ? *rc::gen::element<std::string>("Point", "Pt", "Abcd")
                                                         : RandomText(kClassNameCharacters, 1, 40);
    // Windows drops a blank that ends a file name, so the loader refuses it;
    // inside the file the name is cut to 31 characters, and what import reads
    // back must not end in a blank either.
    if (description.className.back() == ' ') description.className.back() = '_';
    if (description.className.size() > 31 && description.className[30] == ' ') description.className[30] = '_';
    if (IsDeviceName(description.className)) description.className += '_';
    if (*rc::gen::inRange(0, 3) == 0) description.parentName = RandomText(kNameCharacters, 1, 31);
    description.abstract = *rc::gen::inRange(0, 4) == 0;
    const int methods = *rc::gen::inRange(0, 6);
    for (int i = 0; i < methods; ++i) description.methods.push_back(RandomMethod());
    const int variables = *rc::gen::inRange(0, 4);
    for (int i = 0; i < variables; ++i) description.variables.push_back(RandomVariable());
    if (!HasMethods(description)) description.methods.push_back(RandomMethod());
    return description;
}

// Documentation texts as the description takes them: no "..", and no later
// line that starts like a tag or a separator; no blanks at either end, which
// the block layout does not keep.
inline std::string RandomDocText() {
    static const std::string kEdge = "ABCabcxyz019<>&;:,()\xE9";
    const std::string inner = kEdge + " \t";
    std::string text;
    const int lines = *rc::gen::inRange(1, 4);
    for (int i = 0; i < lines; ++i) {
        if (i > 0) text += '\n';
        if (i > 0 && i + 1 < lines && *rc::gen::inRange(0, 4) == 0) continue;
        text += RandomText(kEdge, 1, 1) + RandomText(inner, 0, 20) + RandomText(kEdge, 1, 1);
    }
    return text;
}

inline std::optional<std::string> MaybeDocText() {
    if (*rc::gen::inRange(0, 2) == 0) return std::nullopt;
    return RandomDocText();
}

// Documentation fields for every part of the description, some of them left out.
inline void AddRandomDocumentation(ClassDescription& description) {
    HeaderDocumentation& header = description.documentation;
    if (*rc::gen::inRange(0, 2) == 0) header.version = RandomText("0123456789", 1, 3);
    if (*rc::gen::inRange(0, 2) == 0) header.author = RandomText("ABCabc", 1, 10);
    if (*rc::gen::inRange(0, 2) == 0) header.date = RandomText("ABCabc0123456789,", 1, 12);
    header.description = MaybeDocText();
    for (MethodDescription& method : description.methods) {
        method.doc.description = MaybeDocText();
        method.doc.returns = MaybeDocText();
        if (*rc::gen::inRange(0, 3) == 0) continue;
        std::vector<ParamDocumentation> params;
        // A parameter named with ".." (from a free PROTO text) would end its
        // #PARAM text early, as ".." in a text would; such are left undocumented.
        for (const StubParameter& parameter : StubParameters(method.proto))
            if (*rc::gen::inRange(0, 3) != 0 && parameter.name.find("..") == std::string::npos)
                params.push_back({parameter.name, RandomDocText()});
        method.doc.params = std::move(params);
    }
}

}  // namespace quorvex::testing
