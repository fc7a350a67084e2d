#include "description/description_writer.hpp"

#include <algorithm>
#include <array>
#include <cstring>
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

// The bytes that a JSON string holds as they are: in UTF-8, all but the
// controls, the quote and the backslash; in Windows-1252 also not the
// upper half, whose UTF-8 forms take more bytes.
template <typename Plain>
constexpr std::array<bool, 256> ByteTable(Plain plain) {
    std::array<bool, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = plain(byte);
    return table;
}
constexpr auto kPlainUtf8 = ByteTable([](std::size_t byte) { return byte > 0x1F && byte != '"' && byte != '\\'; });
constexpr auto kPlainCp1252 = ByteTable([](std::size_t byte) { return byte < 0x80 && kPlainUtf8[byte]; });

// Writes JSON as nlohmann::json's dump(2) lays it out, byte for byte: two
// blanks a level, "key": value, an empty object or array as {} or [], and
// strings escaped as it escapes UTF-8 (control characters as \uXXXX in lower
// case, unless they have a short form). Each piece is written straight into
// the output after room is made for its longest form, so that a byte costs
// a store rather than an append.
class JsonText {
public:
    JsonText(std::string& out, std::size_t expected) : out_(out) { out_.resize(expected); }
    ~JsonText() { out_.resize(used_); }
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    void Open(char bracket) {
        *Room(1) = bracket;
        ++used_;
        ++depth_;
        first_ = true;
    }
    void Close(char bracket) {
        --depth_;
        char* at = Room(2 + 2 * depth_);
        if (!first_) at = NewLine(at);
        *at++ = bracket;
        Done(at);
        first_ = false;
    }
    // The start of an element of an array.
    void Element() { Done(Separate(Room(2 + 2 * depth_))); }
    // A key of the writer's own, which needs no escape: a literal, whose
    // length is known where it is copied.
    template <std::size_t N>
    void Key(const char (&key)[N]) {
        constexpr std::size_t kLength = N - 1;
        char* at = Separate(Room(2 + 2 * depth_ + kLength + 4));
        *at++ = '"';
        std::memcpy(at, key, kLength);
        at += kLength;
        std::memcpy(at, "\": ", 3);
        Done(at + 3);
    }
    // A key from a UTF-8 text, such as a parameter's name.
    void TextKey(std::string_view utf8) {
        char* at = Separate(Room(2 + 2 * depth_ + QuotedRoom(utf8) + 2));
        at = Quoted(at, utf8, kPlainUtf8, Escape);
        *at++ = ':';
        *at++ = ' ';
        Done(at);
    }
    void String(std::string_view utf8) { Done(Quoted(Room(QuotedRoom(utf8)), utf8, kPlainUtf8, Escape)); }
    // A Windows-1252 text as its UTF-8 string.
    void Cp1252String(std::string_view cp1252) {
        Done(Quoted(
            Room(QuotedRoom(cp1252)), cp1252, kPlainCp1252,
            [](char* at, char special) {
                if (static_cast<unsigned char>(special) < 0x80) return Escape(at, special);
                std::string utf8;
                AppendCp1252AsUtf8(utf8, special);
                return std::copy(utf8.begin(), utf8.end(), at);
            }));
    }
    void Bool(bool value) {
        const std::string_view text = value ? "true" : "false";
        Done(std::copy(text.begin(), text.end(), Room(text.size())));
    }

private:
    // The most a text takes in quotes: six bytes a byte, as \u001f.
    static std::size_t QuotedRoom(std::string_view text) { return 2 + 6 * text.size(); }

    // Where `count` more bytes go, once there is room for them.
    char* Room(std::size_t count) {
        if (out_.size() - used_ < count) Grow(count);
        return out_.data() + used_;
    }
    void Grow(std::size_t count) { out_.resize(std::max(2 * out_.size(), used_ + count)); }
    void Done(char* end) { used_ = static_cast<std::size_t>(end - out_.data()); }

    // The text in quotes: the bytes that `plain` marks as they are, each other
    // byte as `special` writes it.
    template <typename Special>
    static char* Quoted(char* at, std::string_view text, const std::array<bool, 256>& plain, Special special) {
        *at++ = '"';
        for (const char c : text) {
            if (plain[static_cast<unsigned char>(c)]) *at++ = c;
            else at = special(at, c);
        }
        *at++ = '"';
        return at;
    }
    char* Separate(char* at) {
        if (!first_) *at++ = ',';
        first_ = false;
        return NewLine(at);
    }
    char* NewLine(char* at) const {
        *at++ = '\n';
        return std::fill_n(at, 2 * depth_, ' ');
    }
    static char* Escape(char* at, char c) {
        const auto put = [&](char letter) {
            *at++ = '\\';
            *at++ = letter;
            return at;
        };
        switch (c) {
            case '"': return put('"');
            case '\\': return put('\\');
            case '\b': return put('b');
            case '\f': return put('f');
            case '\n': return put('n');
            case '\r': return put('r');
            case '\t': return put('t');
            default: break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x1F) {
            *at++ = c;
            return at;
        }
        constexpr std::string_view kHex = "0123456789abcdef";
        for (const char part : {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]}) *at++ = part;
        return at;
    }

    std::string& out_;
    std::size_t used_ = 0;
    std::size_t depth_ = 0;
    bool first_ = true;
};

template <std::size_t N>
void Text(JsonText& json, const char (&key)[N], std::string_view cp1252) {
    json.Key(key);
    json.Cp1252String(cp1252);
}

template <std::size_t N>
void OptionalText(JsonText& json, const char (&key)[N], const std::optional<std::string>& text) {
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
        for (const auto& [name, text] : UniqueParams(*doc.params)) {
            json.TextKey(name);
            json.Cp1252String(text);
        }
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
    if (method.abstract) {
        json.Key("abstract");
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

template <std::size_t N, typename Item, typename Write>
void WriteArray(JsonText& json, const char (&key)[N], const std::vector<Item>& items, Write write) {
    json.Key(key);
    json.Open('[');
    for (const Item& item : items) {
        json.Element();
        write(json, item);
    }
    json.Close(']');
}

// About the size of the JSON when no text needs escapes, so that the
// output is mostly made once.
std::size_t ExpectedSize(const ClassDescription& description) {
    constexpr std::size_t kPerField = 24, kPerElement = 16;
    std::size_t size = 512 + description.className.size() + description.parentName.size();
    const auto sizeOf = [](const std::optional<std::string>& text) { return text ? kPerField + text->size() : 0; };
    for (const MethodDescription& method : description.methods) {
        size += kPerElement + 3 * kPerField + method.name.size() + method.proto.size() + method.description.size();
        const MethodDocumentation& doc = method.doc;
        size += sizeOf(doc.description) + sizeOf(doc.returns);
        if (doc.params)
            for (const ParamDocumentation& param : *doc.params) size += kPerField + param.name.size() + param.text.size();
    }
    for (const VariableDescription& variable : description.variables)
        size += kPerElement + 5 * kPerField + variable.name.size() + variable.value.size();
    return size;
}

}  // namespace

std::string DescriptionToJson(const ClassDescription& description) {
    std::string out;
    {
        JsonText json(out, ExpectedSize(description));
        json.Open('{');
        Text(json, "class", description.className);
        if (!description.parentName.empty()) Text(json, "parent", description.parentName);
        if (description.abstract) {
            json.Key("abstract");
            json.Bool(true);
        }
        const HeaderDocumentation& header = description.documentation;
        OptionalText(json, "version", header.version);
        OptionalText(json, "author", header.author);
        OptionalText(json, "date", header.date);
        OptionalText(json, "description", header.description);
        WriteArray(json, "methods", description.methods, WriteMethod);
        WriteArray(json, "variables", description.variables, WriteVariable);
        json.Close('}');
    }
    out += '\n';
    return out;
}

}  // namespace quorvex
