/*
 * Writes a ClassDescription as indented UTF-8 JSON under the keys that LoadDescription accepts,
 * converting each text back from Windows-1252. The ordered JSON type keeps members in the order
 * they are added, where the plain one would sort them.
 */
#include "cli/description_writer.hpp"

#include <nlohmann/json.hpp>

#include "common/cp1252.hpp"

namespace quorvex::cli {
namespace {

using nlohmann::ordered_json;

// Dword shares the final return, so every path gives a name.
std::string TypeName(TypeCode type) {
    switch (type) {
        case TypeCode::Word: return "WORD";
        case TypeCode::Byte: return "BYTE";
        case TypeCode::Dword: break;
    }
    return "DWORD";
}

ordered_json MethodJson(const MethodDescription& method) {
    return {{"name", Cp1252ToUtf8(method.name)},
            {"proto", Cp1252ToUtf8(method.proto)},
            {"description", Cp1252ToUtf8(method.description)}};
}

ordered_json VariableJson(const VariableDescription& variable) {
    return {{"name", Cp1252ToUtf8(variable.name)},
            {"type", TypeName(variable.type)},
            {"value", Cp1252ToUtf8(variable.value)},
            {"get", variable.get},
            {"set", variable.set}};
}

}  // namespace

std::string DescriptionToJson(const ClassDescription& description) {
    ordered_json root;
    root["class"] = Cp1252ToUtf8(description.className);
    // An absent parent reads back as an empty one.
    if (!description.parentName.empty()) root["parent"] = Cp1252ToUtf8(description.parentName);
    // Set before the loop, so that a class without methods gets [] and not a missing key.
    root["methods"] = ordered_json::array();
    for (const MethodDescription& method : description.methods) root["methods"].push_back(MethodJson(method));
    root["variables"] = ordered_json::array();
    for (const VariableDescription& variable : description.variables)
        root["variables"].push_back(VariableJson(variable));
    return root.dump(2) + "\n";
}

}  // namespace quorvex::cli
