/*
 * Turns the UTF-8 text of a description into a checked ClassDescription with Windows-1252 texts.
 * LoadDescription refuses a zero byte, parses the JSON while DuplicateKeys watches the parser's
 * events, then has Describe walk the tree. Each reader receives the path of the value it reads and
 * extends it for its members, so that an error can name its place. The first error is thrown as a
 * LoadError through all readers at once, while warnings gather in one vector handed down by
 * reference. LoadDescription catches the LoadError and turns it into a result.
 */
#include "cli/description.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <set>

#include <nlohmann/json.hpp>

#include "cli/cp1252.hpp"
#include "cli/message_text.hpp"
#include "cli/nul_byte.hpp"

namespace quorvex::cli {
namespace {

using nlohmann::json;

// Ends the load at the first error.
struct LoadError {
    // Not derived from std::exception, so a handler for the JSON library's exceptions cannot take
    // it by accident.
    Problem problem;
};

// Being noreturn, it may stand as the last statement of a function that returns a value, as in
// Type.
[[noreturn]] void Fail(std::string where, std::string message) {
    throw LoadError{{std::move(where), std::move(message)}};
}

// The top level has an empty path and gets no leading dot: "" and "class" give "class",
// "methods[1]" and "name" give "methods[1].name".
std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Indexes count from zero, as in JSON, whereas the character positions in messages count from one.
std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The parser keeps the last of two equal keys and says nothing, which would
// hide a pasted-over "get" or a second "name"; this remembers the first such
// key with its path.
class DuplicateKeys {
public:
    // Follows the parser with a stack that holds one frame for each container still open. The
    // result is true for every event because false would make the parser drop the value from the
    // tree.
    bool Observe(json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: frames_.push_back(Frame{.array = false}); break;
            case json::parse_event_t::array_start: frames_.push_back(Frame{.array = true}); break;
            case json::parse_event_t::key: Key(parsed.get<std::string>()); break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The closed container is itself a value of the one around it, so its frame must
                // go first; otherwise its own index would be advanced and not its parent's.
                frames_.pop_back();
                EndOfValue();
                break;
            case json::parse_event_t::value: EndOfValue(); break;
        }
        return true;
    }
    const std::optional<std::string>& First() const { return first_; }

private:
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key{};
        std::set<std::string> keys{};
    };

    // The key is stored before the test, so that Path ends in the repeated key. With
    // {"methods":[{"name":"a"},{"name":"b","name":"c"}]} the end of the first object moves the
    // array's index to 1, and the second "name" there gives "methods[1].name". Later duplicates
    // leave the first one in place.
    void Key(const std::string& key) {
        Frame& frame = frames_.back();
        frame.key = key;
        if (!frame.keys.insert(key).second && !first_) first_ = Path();
    }

    // Only array elements are counted. The stack is empty once the top value itself has ended.
    void EndOfValue() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) path = frame.array ? Element(path, frame.index) : Member(path, frame.key);
        return path;
    }

    // Outermost container first, the order in which Path joins them.
    std::vector<Frame> frames_;
    std::optional<std::string> first_;
};

// nlohmann quotes the whole last token read, raw bytes and all, which can be
// megabytes; this keeps an excerpt of it.
std::string ExcerptLastRead(const std::string& detail) {
    constexpr std::string_view kLead = "; last read: '";
    const std::size_t start = detail.find(kLead);
    if (start == std::string::npos) return detail;
    const std::size_t token = start + kLead.size();
    // The token may hold quotes of its own, so its end is sought from the back: the quote before
    // the "expected" clause, or the last quote when there is no such clause. A match that lies
    // before the token is not its end.
    const std::size_t expected = detail.rfind("'; expected ");
    const std::size_t end = expected != std::string::npos && expected >= token ? expected : detail.rfind('\'');
    if (end == std::string::npos || end < token) return detail;
    return detail.substr(0, token) + Excerpt(std::string_view(detail).substr(token, end - token)) + detail.substr(end);
}

// nlohmann's message without its "[json.exception...] parse error at line
// L, column C: " lead, which the caller's own position replaces.
std::string SyntaxDetail(const std::string& what) {
    // The search for ": " starts at "column ", since an earlier colon could belong to something
    // else. A message of another shape is kept whole.
    const std::size_t column = what.find("column ");
    const std::size_t colon = column == std::string::npos ? column : what.find(": ", column);
    return ExcerptLastRead(colon == std::string::npos ? what : what.substr(colon + 2));
}

// The error's byte counts from 1 and is the last one read.
Problem SyntaxProblem(const json::parse_error& error, std::string_view text) {
    const std::size_t end = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
    const std::string_view head = text.substr(0, end);
    const auto line = 1 + std::count(head.begin(), head.end(), '\n');
    const std::size_t lineStart = head.rfind('\n');
    const std::size_t column = end - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return {"line " + std::to_string(line) + ", column " + std::to_string(column),
            "invalid JSON: " + SyntaxDetail(error.what())};
}

// Duplicates are told of only after the whole text has parsed, so a syntax error further down wins
// over a repeated key. The handler for parse_error stands first because that type derives from
// json::exception and would otherwise lose its position.
json Parse(std::string_view text) {
    DuplicateKeys duplicates;
    json root;
    try {
        root = json::parse(text.data(), text.data() + text.size(),
                           [&duplicates](int, json::parse_event_t event, json& parsed) {
                               return duplicates.Observe(event, parsed);
                           });
    } catch (const json::parse_error& error) {
        throw LoadError{SyntaxProblem(error, text)};
    } catch (const json::exception& error) {
        // Such as a number too large for a double: no position is known.
        const std::string what = error.what();
        // Drops the bracketed exception name in front, or nothing if there is none.
        Fail("", "invalid JSON: " + what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2));
    }
    if (duplicates.First()) Fail(*duplicates.First(), "key given twice");
    return root;
}

// The default covers the signed, unsigned and floating-point numbers, which the library keeps as
// separate types.
std::string Kind(const json& value) {
    switch (value.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "true or false";
        case json::value_t::null: return "null";
        default: return "a number";
    }
}

[[noreturn]] void WrongType(const std::string& path, std::string_view expected, const json& value) {
    Fail(path, "expected " + std::string(expected) + ", found " + Kind(value));
}

// A misspelled optional key, such as "parnt", would otherwise pass as an absent one and its text
// would be lost without a word.
void CheckKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) != known.end()) continue;
        std::string list;
        for (const std::string_view key : known) list += (list.empty() ? "" : ", ") + std::string(key);
        Fail(Member(path, Excerpt(item.key())), "unknown key (known here: " + list + ")");
    }
}

// Gives a pointer into the object, valid while the tree lives. Only an absent key gives nullptr; a
// member written as null is found, and the caller then refuses it by its type.
const json* Find(const json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

std::string CodePoint(char32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(value));
    return text;
}

// The marker for bad UTF-8 is tested first, as it is no code point that could be printed.
[[noreturn]] void FailUnholdable(const std::string& path, const Unholdable& bad) {
    const std::string at = "character " + std::to_string(bad.index + 1);
    if (bad.codePoint == kNotUtf8) Fail(path, at + " is not UTF-8");
    if (bad.codePoint == 0) Fail(path, at + " is U+0000, which a zero-terminated text cannot hold");
    Fail(path, at + " (" + CodePoint(bad.codePoint) + ") has no place in Windows-1252");
}

// Every text ends up on one line of the class file, and the class name in a
// file name too, so control characters are refused; a tab does no harm
// inside a line.
void CheckControls(std::string_view text, const std::string& path, bool allowTab) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and be taken
        // for control characters.
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && !(allowTab && byte == '\t')) || byte == 0x7F)
            Fail(path, "character " + std::to_string(i + 1) + " is the control character " + CodePoint(byte));
    }
}

struct TextRule {
    std::size_t limit;      // longer texts are cut to this, with a warning
    bool required = false;  // present and not empty
    bool allowTab = true;
};

// Cuts a text to its field as the dialogs do, with a warning.
std::string Cut(std::string text, std::size_t limit, const std::string& path, std::vector<Problem>& warnings) {
    // The text must already be Windows-1252, one byte to a character, so that the cut cannot split
    // a character. A limit of npos never cuts.
    if (text.size() <= limit) return text;
    text.resize(limit);
    warnings.push_back({path, "longer than " + std::to_string(limit) + " characters, cut to \"" +
                                  Cp1252ToUtf8(text) + "\""});
    return text;
}

// The Windows-1252 form of a text member.
std::string Text(const json& object, const std::string& base, std::string_view key, TextRule rule,
                 std::vector<Problem>& warnings) {
    const std::string path = Member(base, key);
    const json* value = Find(object, key);
    if (!value) {
        if (rule.required) Fail(path, "missing");
        return {};
    }
    if (!value->is_string()) WrongType(path, "a string", *value);
    const std::string& utf8 = value->get_ref<const std::string&>();
    if (rule.required && utf8.empty()) Fail(path, "empty");
    Cp1252Text converted = ToCp1252(utf8);
    if (converted.error) FailUnholdable(path, *converted.error);
    CheckControls(converted.bytes, path, rule.allowTab);
    return Cut(std::move(converted.bytes), rule.limit, path, warnings);
}

// Absent means false; 0, 1 or "true" are refused, not converted.
bool Flag(const json& object, const std::string& path, std::string_view key) {
    const json* value = Find(object, key);
    if (!value) return false;
    if (!value->is_boolean()) WrongType(Member(path, key), "true or false", *value);
    return value->get<bool>();
}

void CheckFileName(std::string_view name, const std::string& path) {
    const std::size_t bad = name.find_first_of("/\\:*?\"<>|");
    if (bad != std::string_view::npos)
        Fail(path, "character " + std::to_string(bad + 1) + " ('" + std::string(1, name[bad]) +
                       "') cannot stand in a file name");
    if (name == "." || name == "..") Fail(path, "\"" + std::string(name) + "\" is not a file name");
}

// Text gets no limit here, so that the file name check sees the full name. A name of 40 characters
// is kept whole with one warning that quotes its first 31; one of 200 is cut to 127 and draws both
// warnings.
std::string ClassName(const json& root, std::vector<Problem>& warnings) {
    const std::string path = "class";
    std::string name = Text(root, "", path, {.limit = std::string::npos, .required = true, .allowTab = false},
                            warnings);
    CheckFileName(name, path);
    name = Cut(std::move(name), kFileNameLimit, path, warnings);
    if (name.size() > kNameLimit)
        warnings.push_back({path, "longer than " + std::to_string(kNameLimit) +
                                      " characters; inside the file only \"" +
                                      Cp1252ToUtf8(name.substr(0, kNameLimit)) + "\" is used"});
    return name;
}

// Keys are checked before values, so a misspelled "name" is reported as an unknown key and not as
// a missing name.
MethodDescription Method(const json& value, const std::string& path, std::vector<Problem>& warnings) {
    if (!value.is_object()) WrongType(path, "an object", value);
    CheckKeys(value, path, {"name", "proto", "description"});
    MethodDescription method;
    method.name = Text(value, path, "name", {.limit = kNameLimit, .required = true}, warnings);
    method.proto = Text(value, path, "proto", {.limit = kProtoLimit}, warnings);
    method.description = Text(value, path, "description", {.limit = kDescriptionLimit}, warnings);
    return method;
}

// Takes the path with "type" already in it, unlike Text and Flag, which add the key themselves.
// The match is exact: "dword" is refused.
TypeCode Type(const json& object, const std::string& path) {
    const json* value = Find(object, "type");
    if (!value) Fail(path, "missing");
    if (!value->is_string()) WrongType(path, "a string", *value);
    const std::string& text = value->get_ref<const std::string&>();
    if (text == "DWORD") return TypeCode::Dword;
    if (text == "WORD") return TypeCode::Word;
    if (text == "BYTE") return TypeCode::Byte;
    Fail(path, "unknown type \"" + Excerpt(text) + "\" (known: DWORD, WORD, BYTE)");
}

// "get" or "set" and a name of more than 28 characters do not fit a method
// name; the cut accessor then no longer names its variable.
void WarnLongAccessors(const VariableDescription& variable, const std::string& path, std::vector<Problem>& warnings) {
    // 31 - 3 = 28. A name of 30 characters makes an accessor name of 33, which loses its last two.
    constexpr std::size_t kRoomForName = kNameLimit - 3;
    if ((variable.get || variable.set) && variable.name.size() > kRoomForName)
        warnings.push_back({path, "longer than " + std::to_string(kRoomForName) +
                                      " characters: with \"get\" or \"set\" in front, the method name is cut to "
                                      "31 characters and no longer names the whole variable"});
}

// The initial value is a text too: "5" is accepted, the number 5 is not. The accessor warning
// comes last because it needs the name and both flags.
VariableDescription Variable(const json& value, const std::string& path, std::vector<Problem>& warnings) {
    if (!value.is_object()) WrongType(path, "an object", value);
    CheckKeys(value, path, {"name", "type", "value", "get", "set"});
    VariableDescription variable;
    variable.name = Text(value, path, "name", {.limit = kNameLimit, .required = true}, warnings);
    variable.type = Type(value, Member(path, "type"));
    variable.value = Text(value, path, "value", {.limit = kValueLimit, .required = true}, warnings);
    variable.get = Flag(value, path, "get");
    variable.set = Flag(value, path, "set");
    WarnLongAccessors(variable, Member(path, "name"), warnings);
    return variable;
}

// An absent list gives an empty one. Items keep the file's order, and each reader is given a path
// such as "variables[0]".
template <typename Item, typename ReadItem>
std::vector<Item> List(const json& root, std::string_view key, ReadItem readItem, std::vector<Problem>& warnings) {
    std::vector<Item> items;
    const json* list = Find(root, key);
    if (!list) return items;
    if (!list->is_array()) WrongType(std::string(key), "an array", *list);
    for (std::size_t i = 0; i < list->size(); ++i)
        items.push_back(readItem((*list)[i], Element(std::string(key), i), warnings));
    return items;
}

// BUILD refuses a class without methods; accessors count.
void CheckSomethingToBuild(const ClassDescription& description) {
    if (!description.methods.empty()) return;
    for (const VariableDescription& variable : description.variables)
        if (variable.get || variable.set) return;
    Fail("methods", "the class has no methods, and no variable asks for a get or set method");
}

// The order of the steps decides which of several errors is reported. The last check needs both
// lists filled.
ClassDescription Describe(const json& root, std::vector<Problem>& warnings) {
    if (!root.is_object()) WrongType("", "an object at the top", root);
    CheckKeys(root, "", {"class", "parent", "methods", "variables"});
    ClassDescription description;
    description.className = ClassName(root, warnings);
    description.parentName = Text(root, "", "parent", {.limit = kNameLimit}, warnings);
    description.methods = List<MethodDescription>(root, "methods", Method, warnings);
    description.variables = List<VariableDescription>(root, "variables", Variable, warnings);
    CheckSomethingToBuild(description);
    return description;
}

}  // namespace

// The caller gets either a description with its warnings or an error alone: warnings gathered
// before a failure are dropped, and the description is assigned only when Describe returns. Other
// exceptions, such as std::bad_alloc, pass through.
LoadedDescription LoadDescription(std::string_view json) {
    LoadedDescription loaded;
    if (const std::optional<Problem> nul = FindNulByte(json)) {
        loaded.error = *nul;
        return loaded;
    }
    try {
        loaded.description = Describe(Parse(json), loaded.warnings);
    } catch (const LoadError& error) {
        loaded.error = error.problem;
        loaded.warnings.clear();
    }
    return loaded;
}

}  // namespace quorvex::cli
