#include "description/description_writer.hpp"

#include <nlohmann/json.hpp>

#include "common/cp1252.hpp"

namespace quorvex {
namespace {

using nlohmann::ordered_json;

std::string TypeName(TypeCode type) {
    switch (type) {
        case TypeCode::Word: return "WORD";
        case TypeCode::Byte: return "BYTE";
        case TypeCode::Dword: break;
    }
    return "DWORD";
}

void AddText(ordered_json& object, const char* key, const std::optional<std::string>& text) {
    if (text) object[key] = Cp1252ToUtf8(*text);
}

ordered_json DocJson(const MethodDocumentation& doc) {
    ordered_json json = ordered_json::object();
    AddText(json, "description", doc.description);
    if (doc.params) {
        ordered_json params = ordered_json::object();
        for (const ParamDocumentation& param : *doc.params) params[Cp1252ToUtf8(param.name)] = Cp1252ToUtf8(param.text);
        json["params"] = params;
    }
    AddText(json, "returns", doc.returns);
    return json;
}

ordered_json MethodJson(const MethodDescription& method) {
    ordered_json json = {{"name", Cp1252ToUtf8(method.name)},
                         {"proto", Cp1252ToUtf8(method.proto)},
                         {"description", Cp1252ToUtf8(method.description)}};
    if (!method.protoGiven) json.erase("proto");
    if (method.overrides) json["override"] = true;
    ordered_json doc = DocJson(method.doc);
    if (!doc.empty()) json["doc"] = std::move(doc);
    return json;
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
    if (!description.parentName.empty()) root["parent"] = Cp1252ToUtf8(description.parentName);
    const HeaderDocumentation& header = description.documentation;
    AddText(root, "version", header.version);
    AddText(root, "author", header.author);
    AddText(root, "date", header.date);
    AddText(root, "description", header.description);
    root["methods"] = ordered_json::array();
    for (const MethodDescription& method : description.methods) root["methods"].push_back(MethodJson(method));
    root["variables"] = ordered_json::array();
    for (const VariableDescription& variable : description.variables)
        root["variables"].push_back(VariableJson(variable));
    return root.dump(2) + "\n";
}

}  // namespace quorvex
