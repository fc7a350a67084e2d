#include "description/description_writer.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "common/cp1252.hpp"

namespace quorvex {
namespace {

std::string_view TypeName(TypeCode type) {
    switch (type) {
        case TypeCode::Word: return "WORD";
        case TypeCode::Byte: return "BYTE";
        case TypeCode::Dword: break;
    }
    return "DWORD";
}

// Writes JSON as nlohmann::json's dump(2) lays it out, byte for byte: two
// blanks a level, "key": value, an empty object or array as {} or [], and
// strings escaped as it escapes UTF-8 (control characters as \uXXXX in lower
// case, unless they have a short form).
class JsonText {
public:
    explicit JsonText(std::string& out) : out_(out) {}

    void Open(char bracket) {
        out_ += bracket;
        ++depth_;
        first_ = true;
    }
    void Close(char bracket) {
        --depth_;
        if (!first_) NewLine();
        out_ += bracket;
        first_ = false;
    }
    // The start of an element of an array.
    void Element() { Separate(); }
    void Key(std::string_view key) {
        Separate();
        String(key);
        out_ += ": ";
    }
    void String(std::string_view utf8) {
        Quoted(
            utf8, [](unsigned char byte) { return byte > 0x1F && byte != '"' && byte != '\\'; },
            [&](char special) { Escape(special); });
    }
    // A Windows-1252 text as its UTF-8 string.
    void Cp1252String(std::string_view cp1252) {
        Quoted(
            cp1252, [](unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; },
            [&](char special) {
                if (static_cast<unsigned char>(special) >= 0x80) AppendCp1252AsUtf8(out_, special);
                else Escape(special);
            });
    }
    void Bool(bool value) { out_ += value ? "true" : "false"; }

private:
    // The text in quotes: runs of the bytes that go as they are in whole,
    // each other byte as `special` writes it.
    template <typename Plain, typename Special>
    void Quoted(std::string_view text, Plain plain, Special special) {
        out_ += '"';
        std::size_t run = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (plain(static_cast<unsigned char>(text[i]))) continue;
            out_.append(text.substr(run, i - run));
            special(text[i]);
            run = i + 1;
        }
        out_.append(text.substr(run));
        out_ += '"';
    }
    void Separate() {
        if (!first_) out_ += ',';
        NewLine();
        first_ = false;
    }
    void NewLine() {
        out_ += '\n';
        out_.append(2 * depth_, ' ');
    }
    void Escape(char c) {
        switch (c) {
            case '"': out_ += "\\\""; return;
            case '\\': out_ += "\\\\"; return;
            case '\b': out_ += "\\b"; return;
            case '\f': out_ += "\\f"; return;
            case '\n': out_ += "\\n"; return;
            case '\r': out_ += "\\r"; return;
            case '\t': out_ += "\\t"; return;
            default: break;
        }
        if (static_cast<unsigned char>(c) > 0x1F) {
            out_ += c;
            return;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out_ += escaped;
    }

    std::string& out_;
    std::size_t depth_ = 0;
    bool first_ = true;
};

void Text(JsonText& json, std::string_view key, std::string_view cp1252) {
    json.Key(key);
    json.Cp1252String(cp1252);
}

void OptionalText(JsonText& json, std::string_view key, const std::optional<std::string>& text) {
    if (text) Text(json, key, *text);
}

// A name given twice keeps its first place and takes the last text, as a
// JSON object's member set again does.
std::vector<std::pair<std::string, std::string_view>> UniqueParams(const std::vector<ParamDocumentation>& params) {
    std::vector<std::pair<std::string, std::string_view>> unique;
    for (const ParamDocumentation& param : params) {
        std::string name = Cp1252ToUtf8(param.name);
        const auto same = std::find_if(unique.begin(), unique.end(), [&](const auto& kept) { return kept.first == name; });
        if (same != unique.end()) same->second = param.text;
        else unique.emplace_back(std::move(name), param.text);
    }
    return unique;
}

bool HasDoc(const MethodDocumentation& doc) { return doc.description || doc.params || doc.returns; }

void WriteDoc(JsonText& json, const MethodDocumentation& doc) {
    json.Open('{');
    OptionalText(json, "description", doc.description);
    if (doc.params) {
        json.Key("params");
        json.Open('{');
        for (const auto& [name, text] : UniqueParams(*doc.params)) Text(json, name, text);
        json.Close('}');
    }
    OptionalText(json, "returns", doc.returns);
    json.Close('}');
}

void WriteMethod(JsonText& json, const MethodDescription& method) {
    json.Open('{');
    Text(json, "name", method.name);
    if (method.protoGiven) Text(json, "proto", method.proto);
    Text(json, "description", method.description);
    if (method.overrides) {
        json.Key("override");
        json.Bool(true);
    }
    if (HasDoc(method.doc)) {
        json.Key("doc");
        WriteDoc(json, method.doc);
    }
    json.Close('}');
}

void WriteVariable(JsonText& json, const VariableDescription& variable) {
    json.Open('{');
    Text(json, "name", variable.name);
    json.Key("type");
    json.String(TypeName(variable.type));
    Text(json, "value", variable.value);
    json.Key("get");
    json.Bool(variable.get);
    json.Key("set");
    json.Bool(variable.set);
    json.Close('}');
}

template <typename Item, typename Write>
void WriteArray(JsonText& json, std::string_view key, const std::vector<Item>& items, Write write) {
    json.Key(key);
    json.Open('[');
    for (const Item& item : items) {
        json.Element();
        write(json, item);
    }
    json.Close(']');
}

}  // namespace

std::string DescriptionToJson(const ClassDescription& description) {
    std::string out;
    JsonText json(out);
    json.Open('{');
    Text(json, "class", description.className);
    if (!description.parentName.empty()) Text(json, "parent", description.parentName);
    const HeaderDocumentation& header = description.documentation;
    OptionalText(json, "version", header.version);
    OptionalText(json, "author", header.author);
    OptionalText(json, "date", header.date);
    OptionalText(json, "description", header.description);
    WriteArray(json, "methods", description.methods, WriteMethod);
    WriteArray(json, "variables", description.variables, WriteVariable);
    json.Close('}');
    out += '\n';
    return out;
}

}  // namespace quorvex
