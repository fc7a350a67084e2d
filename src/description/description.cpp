#include "description/description.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>

#include <nlohmann/json.hpp>

#include "checks/masm_syntax.hpp"
#include "common/cp1252.hpp"
#include "common/message_codes.hpp"
#include "common/message_text.hpp"
#include "description/json_stream.hpp"
#include "description/nul_byte.hpp"
#include "files/class_file_name.hpp"
#include "writer/letter_parameters.hpp"

namespace quorvex {
namespace {

using nlohmann::json;

// Ends the load at the first error. One about a key that the description
// does not know has the key's path, whole, for its place.
struct LoadError {
    Problem problem;
    std::string keyPath{};
};

[[noreturn]] void Fail(std::string_view code, std::string where, std::string message) {
    throw LoadError{{std::move(where), std::move(message), std::string(code)}};
}

// A field's path, such as "methods[1].name", formed only when a message
// needs it. `list` and `entry` name the element when `base` is its path.
struct FieldPath {
    const std::string& base;
    std::string_view key;
    Subject::List list = Subject::List::None;
    std::size_t entry = 0;

    operator std::string() const { return MemberPath(base, key); }

    // The field as data: a member of an element or of the top; no field
    // for one further in.
    Subject Field() const {
        if (list != Subject::List::None) return {list, entry, std::string(key)};
        return base.empty() ? Subject::Top(std::string(key)) : Subject{};
    }
};

Problem ProblemAt(const FieldPath& path, std::string message, std::string_view code) {
    return {path, std::move(message), std::string(code), {}, path.Field()};
}

[[noreturn]] void Fail(std::string_view code, const FieldPath& path, std::string message) {
    throw LoadError{ProblemAt(path, std::move(message), code)};
}

const std::string kTop;  // the base of the top-level members

[[noreturn]] void WrongType(const std::string& path, std::string_view expected, const json& value) {
    Fail(kWrongType, path, "expected " + std::string(expected) + ", found " + std::string(JsonKind(value)));
}

[[noreturn]] void UnknownKey(const std::string& base, std::string_view key,
                             std::initializer_list<std::string_view> known) {
    std::string list;
    for (const std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
    throw LoadError{{MemberPath(base, Excerpt(key)), "unknown key (known here: " + list + ")", std::string(kUnknownKey)},
                    MemberPath(base, key)};
}

const json* Find(const json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

std::string CodePoint(char32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(value));
    return text;
}

[[noreturn]] void FailUnholdable(const FieldPath& path, const Unholdable& bad) {
    const std::string at = "character " + std::to_string(bad.index + 1);
    if (bad.codePoint == kNotUtf8) Fail(kBadCharacter, path, at + " is not UTF-8");
    if (bad.codePoint == 0) Fail(kBadCharacter, path, at + " is U+0000, which a zero-terminated text cannot hold");
    Fail(kBadCharacter, path, at + " (" + CodePoint(bad.codePoint) + ") has no place in Windows-1252");
}

// Every text ends up on one line of the class file, and the class name in a
// file name too, so control characters are refused; a tab does no harm
// inside a line.
void CheckControls(std::string_view text, const FieldPath& path, bool allowTab, bool allowLineBreak = false) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool allowed = (allowTab && byte == '\t') || (allowLineBreak && byte == '\n');
        if ((byte < 0x20 && !allowed) || byte == 0x7F)
            Fail(kBadCharacter, path, "character " + std::to_string(i + 1) + " is the control character " + CodePoint(byte));
    }
}

struct TextRule {
    std::size_t limit;      // longer texts are cut to this, with a warning
    bool required = false;  // present and not empty
    bool allowTab = true;
};

// Cuts a text to its field as the dialogs do, with a warning; gives what is kept.
std::string_view Cut(std::string_view text, std::size_t limit, const FieldPath& path, std::vector<Problem>& warnings) {
    if (text.size() <= limit) return text;
    text = text.substr(0, limit);
    warnings.push_back(ProblemAt(path, "longer than " + std::to_string(limit) + " characters, cut to \"" +
                                           Excerpt(Cp1252ToUtf8(text)) + "\"",
                                 kTextCut));
    return text;
}

// A PROTO list cut inside a parameter no longer assembles, which is worse
// than one that lost its last parameters whole: the cut falls inside one
// unless what it drops starts with the "," of the next. A list without the
// form is told of by the checks.
std::string_view CutProto(std::string_view proto, const FieldPath& path, std::vector<Problem>& warnings) {
    if (proto.size() <= kProtoLimit) return proto;
    const std::size_t dropped = proto.find_first_not_of(" \t", kProtoLimit);
    const bool insideParameter = !checks::ProtoFormFault(proto) && dropped != std::string::npos &&
                                 dropped < checks::ProtoCode(proto).size() && proto[dropped] != ',';
    proto = Cut(proto, kProtoLimit, path, warnings);
    if (insideParameter) {
        Problem& warning = warnings.back();
        warning.message += ", which ends inside a parameter and will not assemble; a PROTO list holds at most "
                           "7 DWORD, or 9 WORD or BYTE parameters";
        warning.code = kProtoCut;
    }
    return proto;
}

// The rules of a text field on its Windows-1252 form: present when required,
// no control characters, cut to its limit. Gives what is kept.
std::string_view FieldText(std::string_view text, const FieldPath& path, TextRule rule, std::vector<Problem>& warnings) {
    if (rule.required && text.empty()) Fail(kMissingField, path, "empty");
    CheckControls(text, path, rule.allowTab);
    return Cut(text, rule.limit, path, warnings);
}

// Keeps the part of a text that its rules keep.
std::string Kept(std::string text, std::string_view kept) {
    text.resize(kept.size());
    return text;
}

// The Windows-1252 form of a text member; `value` is null when the member
// is missing.
std::string TextOf(const json* value, const FieldPath& path, TextRule rule, std::vector<Problem>& warnings) {
    if (!value) {
        if (rule.required) Fail(kMissingField, path, "missing");
        return {};
    }
    if (!value->is_string()) WrongType(path, "a string", *value);
    const std::string& utf8 = value->get_ref<const std::string&>();
    if (rule.required && utf8.empty()) Fail(kMissingField, path, "empty");
    Cp1252Text converted = ToCp1252(utf8);
    if (converted.error) FailUnholdable(path, *converted.error);
    const std::string_view kept = FieldText(converted.bytes, path, rule, warnings);
    return Kept(std::move(converted.bytes), kept);
}

std::string Text(const json& object, std::string_view key, TextRule rule, std::vector<Problem>& warnings) {
    return TextOf(Find(object, key), FieldPath{kTop, key}, rule, warnings);
}

bool FlagOf(const json& value, const FieldPath& path) {
    if (!value.is_boolean()) WrongType(path, "true or false", value);
    return value.get<bool>();
}

void CheckFileName(std::string_view name, const FieldPath& path) {
    if (const auto problem = files::ClassFileNameProblem(name)) Fail(kFileName, path, *problem);
}

constexpr TextRule kClassNameRule{.limit = std::string::npos, .required = true, .allowTab = false};

// The class name names the file too; gives what is kept of it.
std::string_view ClassNameRules(std::string_view name, std::vector<Problem>& warnings) {
    const FieldPath path{kTop, "class"};
    CheckFileName(name, path);
    name = Cut(name, kFileNameLimit, path, warnings);
    if (name.size() > kNameLimit)
        warnings.push_back(ProblemAt(path,
                                     "longer than " + std::to_string(kNameLimit) + " characters; inside the file only \"" +
                                         Cp1252ToUtf8(name.substr(0, kNameLimit)) + "\" is used",
                                     kLongClassName));
    return name;
}

std::string ClassName(const json& root, std::vector<Problem>& warnings) {
    std::string name = Text(root, "class", kClassNameRule, warnings);
    const std::string_view kept = ClassNameRules(name, warnings);
    return Kept(std::move(name), kept);
}

TypeCode TypeOf(const json* value, const FieldPath& path) {
    if (!value) Fail(kMissingField, path, "missing");
    if (!value->is_string()) WrongType(path, "a string", *value);
    const std::string& text = value->get_ref<const std::string&>();
    if (text == "DWORD") return TypeCode::Dword;
    if (text == "WORD") return TypeCode::Word;
    if (text == "BYTE") return TypeCode::Byte;
    Fail(kUnknownType, path, "unknown type \"" + Excerpt(text) + "\" (known: DWORD, WORD, BYTE)");
}

// A line of a text that starts like a tag ("#RETURN:") or a separator
// ("--=") would be read back as one, ending the text there; the first line
// of the class's description stands on a comment line of its own too.
void CheckLineStarts(std::string_view text, const FieldPath& path) {
    std::size_t number = 0;
    for (std::size_t start = 0; start != std::string_view::npos;) {
        ++number;
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? end : end + 1;
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        std::size_t letters = 1;
        while (letters < line.size() && std::isalpha(static_cast<unsigned char>(line[letters]))) ++letters;
        const bool tag = line.starts_with('#') && letters > 1 && letters < line.size() && line[letters] == ':';
        if (!tag && !line.starts_with("--=")) continue;
        const std::string lead(line.substr(0, tag ? letters + 1 : 3));
        Fail(kDocText, path, "line " + std::to_string(number) + " starts with \"" + lead + "\", which would be read back as a " +
                       (tag ? "tag" : "separator") + " of its own");
    }
}

// The rules of a documentation text on its Windows-1252 form. One-line
// texts stand on their tag's line; the others may run over several lines.
// None may hold "..", which ends a text in the file.
void DocTextRules(std::string_view text, const FieldPath& where, bool multiLine) {
    const std::size_t lineBreak = text.find('\n');
    if (!multiLine && lineBreak != std::string::npos)
        Fail(kDocText, where, "character " + std::to_string(lineBreak + 1) + " is a line break; this text takes one line");
    CheckControls(text, where, true, true);
    if (const std::size_t dots = text.find(".."); dots != std::string::npos)
        Fail(kDocText, where, "characters " + std::to_string(dots + 1) + " and " + std::to_string(dots + 2) +
                       " are \"..\", which would end the text early in the class file");
    CheckLineStarts(text, where);
}

// A documentation text; `value` is null when the member is missing.
std::optional<std::string> DocTextOf(const json* value, const FieldPath& where, bool multiLine) {
    if (!value) return std::nullopt;
    if (!value->is_string()) WrongType(where, "a string", *value);
    Cp1252Text converted = ToCp1252(value->get_ref<const std::string&>());
    if (converted.error) FailUnholdable(where, *converted.error);
    DocTextRules(converted.bytes, where, multiLine);
    return std::move(converted.bytes);
}

std::optional<std::string> DocText(const json& object, const std::string& base, std::string_view key,
                                   bool multiLine) {
    return DocTextOf(Find(object, key), FieldPath{base, key}, multiLine);
}

std::string ParameterList(const std::vector<StubParameter>& parameters) {
    std::string list;
    for (const StubParameter& parameter : parameters) list += (list.empty() ? "" : ", ") + parameter.name;
    return list.empty() ? "none" : list;
}

// The parameter a "params" key names, marked as named: the name the stub's
// PROC line gives it, or the name written in the PROTO list (see
// NamedParameter). A key that names no parameter, or one named before, is
// refused.
std::size_t NamedByKey(const std::vector<StubParameter>& parameters, std::vector<bool>& named, std::string_view utf8Key,
                       const std::string& path, std::string_view methodName) {
    const std::size_t found = NamedParameter(parameters, ToCp1252(utf8Key).bytes);
    if (found == parameters.size())
        Fail(kDocParam, MemberPath(path, Excerpt(utf8Key)),
             "not a parameter of " + Cp1252ToUtf8(methodName) + " (its parameters: " +
                 Cp1252ToUtf8(ParameterList(parameters)) + ")");
    if (named[found])
        Fail(kDocParam, MemberPath(path, Excerpt(utf8Key)),
             "documents the parameter " + Cp1252ToUtf8(parameters[found].name) + " a second time");
    named[found] = true;
    return found;
}

// The parameter texts in the order of the parameters.
std::vector<ParamDocumentation> Params(const json& value, const std::string& path, const MethodDescription& method) {
    if (!value.is_object()) WrongType(path, "an object", value);
    const std::vector<StubParameter> parameters = StubParameters(method.proto);
    std::vector<std::optional<std::string>> texts(parameters.size());
    std::vector<bool> named(parameters.size(), false);
    for (const auto& item : value.items()) {
        const std::size_t found = NamedByKey(parameters, named, item.key(), path, method.name);
        texts[found] = DocText(value, path, item.key(), true);
    }
    std::vector<ParamDocumentation> params;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (texts[i]) params.push_back({parameters[i].name, std::move(*texts[i])});
    return params;
}

// The parameter texts as the description gives them, keyed by the names it
// uses, for an override whose PROTO list is its ancestor's and not yet known.
std::vector<ParamDocumentation> UnorderedParams(const json& value, const std::string& path) {
    if (!value.is_object()) WrongType(path, "an object", value);
    std::vector<ParamDocumentation> params;
    for (const auto& item : value.items())
        params.push_back({ToCp1252(item.key()).bytes, *DocText(value, path, item.key(), true)});
    return params;
}

const std::initializer_list<std::string_view> kDocKeys = {"description", "params", "returns"};

// A method's "doc" member, once its PROTO list is known.
MethodDocumentation MethodDoc(const json& value, const std::string& path, const MethodDescription& method) {
    if (!value.is_object()) WrongType(path, "an object", value);
    for (const auto& item : value.items())
        if (std::find(kDocKeys.begin(), kDocKeys.end(), item.key()) == kDocKeys.end())
            UnknownKey(path, item.key(), kDocKeys);
    MethodDocumentation doc;
    doc.description = DocText(value, path, "description", true);
    if (const json* params = Find(value, "params"))
        doc.params = method.protoGiven ? Params(*params, MemberPath(path, "params"), method)
                                       : UnorderedParams(*params, MemberPath(path, "params"));
    doc.returns = DocText(value, path, "returns", true);
    return doc;
}

HeaderDocumentation HeaderDoc(const json& top) {
    HeaderDocumentation doc;
    doc.version = DocText(top, kTop, "version", false);
    doc.author = DocText(top, kTop, "author", false);
    doc.date = DocText(top, kTop, "date", false);
    doc.description = DocText(top, kTop, "description", true);
    return doc;
}

const std::initializer_list<std::string_view> kTopKeys = {"class",   "parent", "abstract", "methods",    "variables",
                                                          "version", "author", "date",     "description"};
const std::initializer_list<std::string_view> kMethodKeys = {"name", "proto", "description", "doc", "override",
                                                             "abstract"};
const std::initializer_list<std::string_view> kVariableKeys = {"name", "type", "value", "get", "set"};

// An override fills a slot of an ancestor's; an abstract method opens one.
[[noreturn]] void RefuseAbstractOverride(const FieldPath& path) {
    Fail(kAbstractOverride, path, "an override cannot be abstract: leave out \"abstract\", or \"override\" to declare a method of its own");
}

// BUILD refuses a class without methods; accessors count.
void CheckSomethingToBuild(const ClassDescription& description) {
    if (!description.methods.empty()) return;
    for (const VariableDescription& variable : description.variables)
        if (variable.get || variable.set) return;
    Fail(kNoMethods, "methods", "the class has no methods, and no variable asks for a get or set method");
}

// Fills the description member by member while the parser reads the text.
// The elements of the two lists go straight in; the class and parent names
// are taken once the whole text is read.
class DescriptionBuilder final : public JsonMembers {
public:
    DescriptionBuilder(std::vector<Problem>& warnings, DescriptionPlaces& places)
        : warnings_(warnings), places_(places) {}

    void TopStart(TextPlace place) override { places_.Top(place); }

    void ValuePlace(std::string path, MemberPlace place) override { places_.Named(std::move(path), place); }

    void TopMember(std::string_view key, json value, MemberPlace place) override {
        places_.Named(std::string(key), place);
        AtPlace(place, [&] { TopValue(key, std::move(value)); });
    }

    void TopValue(std::string_view key, json value) {
        const std::string path(key);
        // Editors find the schema of a file through this key.
        if (key == "$schema") {
            if (!value.is_string()) WrongType(path, "a string", value);
            return;
        }
        if (std::find(kTopKeys.begin(), kTopKeys.end(), key) == kTopKeys.end()) UnknownKey(kTop, key, kTopKeys);
        // The lists come element by element; one that comes whole is no list.
        if (key == "methods" || key == "variables") WrongType(path, "an array", value);
        top_[path] = std::move(value);
    }

    void OtherElement(std::string_view list, std::size_t index, json value, TextPlace place) override {
        AtPlace({place, place}, [&] { WrongType(ElementPath(std::string(list), index), "an object", value); });
    }

    void ElementStart(std::string_view list, std::size_t index, TextPlace place) override {
        inMethods_ = list == "methods";
        places_.Element(inMethods_ ? DescriptionPlaces::List::Methods : DescriptionPlaces::List::Variables, place);
        list_ = inMethods_ ? Subject::List::Methods : Subject::List::Variables;
        entry_ = index;
        // Formed in place: its storage is kept from one element to the next.
        path_.assign(list).append("[").append(std::to_string(index)).append("]");
        seen_ = {};
        doc_.reset();
        if (inMethods_)
            description_.methods.emplace_back();
        else
            description_.variables.emplace_back();
    }

    void ElementMember(std::string_view key, json value, MemberPlace place) override {
        places_.Member(key, place.value);
        AtPlace(place, [&] {
            if (inMethods_)
                MethodMember(key, value);
            else
                VariableMember(key, value);
        });
    }

    // The members that must be there, in the order they are told of.
    void ElementEnd() override {
        if (inMethods_) {
            if (!seen_.name) TextOf(nullptr, Member("name"), {.limit = kNameLimit, .required = true}, warnings_);
            MethodDescription& method = description_.methods.back();
            method.protoGiven = seen_.proto || !method.overrides;
            if (method.abstract && method.overrides) RefuseAbstractOverride(Member("abstract"));
            if (doc_) method.doc = MethodDoc(*doc_, MemberPath(path_, "doc"), method);
            return;
        }
        if (!seen_.name) TextOf(nullptr, Member("name"), {.limit = kNameLimit, .required = true}, warnings_);
        if (!seen_.type) TypeOf(nullptr, Member("type"));
        if (!seen_.value) TextOf(nullptr, Member("value"), {.limit = kValueLimit, .required = true}, warnings_);
    }

    ClassDescription Finish() {
        description_.className = ClassName(top_, warnings_);
        description_.parentName = Text(top_, "parent", {.limit = kNameLimit}, warnings_);
        if (const json* abstract = Find(top_, "abstract")) description_.abstract = FlagOf(*abstract, {kTop, "abstract"});
        description_.documentation = HeaderDoc(top_);
        CheckSomethingToBuild(description_);
        return std::move(description_);
    }

private:
    // What fails while a member is read is about the member's value, or
    // about its key when that is unknown.
    template <typename Read>
    static void AtPlace(MemberPlace place, Read&& read) {
        try {
            read();
        } catch (LoadError& error) {
            if (!error.problem.place.Known()) error.problem.place = error.keyPath.empty() ? place.value : place.key;
            throw;
        }
    }

    void MethodMember(std::string_view key, const json& value) {
        MethodDescription& method = description_.methods.back();
        const FieldPath path = Member(key);
        if (key == "name") {
            seen_.name = true;
            method.name = TextOf(&value, path, {.limit = kNameLimit, .required = true}, warnings_);
        } else if (key == "proto") {
            seen_.proto = true;
            std::string proto = TextOf(&value, path, {.limit = std::string::npos}, warnings_);
            const std::string_view kept = CutProto(proto, path, warnings_);
            method.proto = Kept(std::move(proto), kept);
        } else if (key == "description") {
            method.description = TextOf(&value, path, {.limit = kDescriptionLimit}, warnings_);
        } else if (key == "doc") {
            doc_ = value;  // read at the element's end, when its PROTO list is known
        } else if (key == "override") {
            method.overrides = FlagOf(value, path);
        } else if (key == "abstract") {
            method.abstract = FlagOf(value, path);
        } else {
            UnknownKey(path_, key, kMethodKeys);
        }
    }

    void VariableMember(std::string_view key, const json& value) {
        VariableDescription& variable = description_.variables.back();
        const FieldPath path = Member(key);
        if (key == "name") {
            seen_.name = true;
            variable.name = TextOf(&value, path, {.limit = kNameLimit, .required = true}, warnings_);
        } else if (key == "type") {
            seen_.type = true;
            variable.type = TypeOf(&value, path);
        } else if (key == "value") {
            seen_.value = true;
            variable.value = TextOf(&value, path, {.limit = kValueLimit, .required = true}, warnings_);
        } else if (key == "get") {
            variable.get = FlagOf(value, path);
        } else if (key == "set") {
            variable.set = FlagOf(value, path);
        } else {
            UnknownKey(path_, key, kVariableKeys);
        }
    }

    FieldPath Member(std::string_view key) const { return {path_, key, list_, entry_}; }

    // The required members an element has shown so far.
    struct Seen {
        bool name = false;
        bool type = false;
        bool value = false;
        bool proto = false;
    };

    std::vector<Problem>& warnings_;
    DescriptionPlaces& places_;
    ClassDescription description_;
    json top_ = json::object();
    bool inMethods_ = false;
    std::string path_;
    Subject::List list_ = Subject::List::None;
    std::size_t entry_ = 0;
    Seen seen_;
    std::optional<json> doc_;  // the element's "doc" member
};

ClassDescription Describe(std::string_view text, std::vector<Problem>& warnings, DescriptionPlaces& places) {
    DescriptionBuilder builder(warnings, places);
    if (auto problem = StreamJson(text, {"methods", "variables"}, builder)) throw LoadError{std::move(*problem)};
    return builder.Finish();
}

// The bytes that a field's rules refuse somewhere: the controls but the
// tab, DEL, and those that a Windows-1252 text cannot hold.
const std::array<bool, 256> kLookedAt = [] {
    std::array<bool, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        const char c = static_cast<char>(byte);
        table[byte] = (byte < 0x20 && c != '\t') || byte == 0x7F || FirstUnholdableByte(std::string_view(&c, 1));
    }
    return table;
}();

// The loader's rules on a description in memory, met in the order the
// loader meets the fields of the description's JSON as DescriptionToJson
// writes it: each list element by element, then the class, the parent and
// the header's texts.
class MemoryCheck {
public:
    explicit MemoryCheck(std::vector<Problem>& warnings) : warnings_(warnings) {}

    void Run(const ClassDescription& description) {
        for (std::size_t m = 0; m < description.methods.size(); ++m) Method(m, description.methods[m]);
        for (std::size_t v = 0; v < description.variables.size(); ++v) Variable(v, description.variables[v]);
        path_.clear();
        list_ = Subject::List::None;
        ClassNameRules(Text(description.className, "class", kClassNameRule), warnings_);
        if (!description.parentName.empty()) Text(description.parentName, "parent", {.limit = kNameLimit});
        const HeaderDocumentation& header = description.documentation;
        DocText(header.version, kTop, "version", false);
        DocText(header.author, kTop, "author", false);
        DocText(header.date, kTop, "date", false);
        DocText(header.description, kTop, "description", true);
        CheckSomethingToBuild(description);
    }

private:
    void Element(Subject::List list, std::size_t index) {
        path_.assign(list == Subject::List::Methods ? "methods" : "variables");
        path_.append("[").append(std::to_string(index)).append("]");
        list_ = list;
        entry_ = index;
    }

    FieldPath Member(std::string_view key) const { return {path_, key, list_, entry_}; }

    void Method(std::size_t index, const MethodDescription& method) {
        if (PassesUntouched(method)) return;
        Element(Subject::List::Methods, index);
        const std::string_view name = Text(method.name, "name", {.limit = kNameLimit, .required = true});
        std::string_view proto;
        if (method.protoGiven)
            proto = CutProto(Text(method.proto, "proto", {.limit = std::string::npos}), Member("proto"),
                             warnings_);
        Text(method.description, "description", {.limit = kDescriptionLimit});
        if (method.abstract && method.overrides) RefuseAbstractOverride(Member("abstract"));
        const MethodDocumentation& doc = method.doc;
        if (!doc.description && !doc.params && !doc.returns) return;
        const std::string docPath = MemberPath(path_, "doc");
        DocText(doc.description, docPath, "description", true);
        // The loader takes a method without a PROTO list as one of none, unless it overrides.
        const bool keyed = method.protoGiven || !method.overrides;
        if (doc.params) Params(*doc.params, MemberPath(docPath, "params"), name, proto, keyed);
        DocText(doc.returns, docPath, "returns", true);
    }

    void Variable(std::size_t index, const VariableDescription& variable) {
        if (Untouched(variable.name, kNameLimit, true) && Untouched(variable.value, kValueLimit, true)) return;
        Element(Subject::List::Variables, index);
        Text(variable.name, "name", {.limit = kNameLimit, .required = true});
        Text(variable.value, "value", {.limit = kValueLimit, .required = true});
    }

    // Whether a text passes its field's rules without a word: within its
    // limit, not empty when required, and without a byte the rules look at.
    static bool Untouched(std::string_view text, std::size_t limit, bool required) {
        if (text.size() > limit || (required && text.empty())) return false;
        return std::none_of(text.begin(), text.end(), [](char c) { return kLookedAt[static_cast<unsigned char>(c)]; });
    }

    // The common method, without documentation, passes the rules of its
    // texts untouched; the others are checked field by field.
    static bool PassesUntouched(const MethodDescription& method) {
        const MethodDocumentation& doc = method.doc;
        return !doc.description && !doc.params && !doc.returns && !(method.abstract && method.overrides) &&
               Untouched(method.name, kNameLimit, true) &&
               (!method.protoGiven || Untouched(method.proto, kProtoLimit, false)) &&
               Untouched(method.description, kDescriptionLimit, false);
    }

    std::string_view Text(std::string_view text, std::string_view key, TextRule rule) {
        const FieldPath path = Member(key);
        if (rule.required && text.empty()) Fail(kMissingField, path, "empty");
        CheckHoldable(text, path);
        return FieldText(text, path, rule, warnings_);
    }

    static void DocText(const std::optional<std::string>& text, const std::string& base, std::string_view key,
                        bool multiLine) {
        if (text) DocTextAt(*text, base, key, multiLine);
    }

    static void DocTextAt(std::string_view text, const std::string& base, std::string_view key, bool multiLine) {
        const FieldPath path{base, key};
        CheckHoldable(text, path);
        DocTextRules(text, path, multiLine);
    }

    // The params as the loader meets them in the JSON: a name given twice
    // keeps the last text, and the keys come in their UTF-8 order, as the
    // loader's object holds them.
    static void Params(const std::vector<ParamDocumentation>& params, const std::string& path, std::string_view name,
                       std::string_view proto, bool keyed) {
        std::map<std::string, std::string_view> texts;
        for (const ParamDocumentation& param : params) texts[Cp1252ToUtf8(param.name)] = param.text;
        const std::vector<StubParameter> parameters = keyed ? StubParameters(proto) : std::vector<StubParameter>{};
        std::vector<bool> seen(parameters.size(), false);
        for (const auto& [key, text] : texts) {
            if (keyed) NamedByKey(parameters, seen, key, path, name);
            DocTextAt(text, path, key, true);
        }
    }

    static void CheckHoldable(std::string_view text, const FieldPath& path) {
        if (const std::optional<Unholdable> bad = FirstUnholdableByte(text)) FailUnholdable(path, *bad);
    }

    std::vector<Problem>& warnings_;
    std::string path_;  // of the element being checked; empty for the top-level members
    Subject::List list_ = Subject::List::None;
    std::size_t entry_ = 0;
};

}  // namespace

std::optional<std::string> OrderParams(std::vector<ParamDocumentation>& params, const MethodDescription& method) {
    const std::vector<StubParameter> parameters = StubParameters(method.proto);
    std::vector<std::optional<std::string>> texts(parameters.size());
    for (ParamDocumentation& param : params) {
        const std::size_t found = NamedParameter(parameters, param.name);
        if (found == parameters.size())
            return "\"" + Cp1252ToUtf8(param.name) + "\" is not a parameter of " + Cp1252ToUtf8(method.name) +
                   " (its parameters: " + Cp1252ToUtf8(ParameterList(parameters)) + ")";
        std::optional<std::string>& text = texts[found];
        if (text) return "the parameter " + Cp1252ToUtf8(parameters[found].name) + " is documented a second time";
        text = std::move(param.text);
    }
    params.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (texts[i]) params.push_back({parameters[i].name, std::move(*texts[i])});
    return std::nullopt;
}

void PlaceProblem(Problem& problem, const DescriptionPlaces& places) {
    if (!problem.place.Known()) problem.place = places.Find(problem.where);
}

CheckedDescription CheckFieldRules(const ClassDescription& description) {
    CheckedDescription checked;
    try {
        MemoryCheck(checked.warnings).Run(description);
    } catch (const LoadError& error) {
        checked.error = error.problem;
        checked.warnings.clear();
    }
    return checked;
}

LoadedDescription LoadDescription(std::string_view json) {
    LoadedDescription loaded;
    if (const std::optional<Problem> nul = FindNulByte(json)) {
        loaded.error = *nul;
        return loaded;
    }
    try {
        loaded.description = Describe(json, loaded.warnings, loaded.places);
    } catch (const LoadError& error) {
        loaded.error = error.problem;
        if (!error.keyPath.empty() && !loaded.error.place.Known())
            loaded.error.place = loaded.places.FindKey(error.keyPath);
        loaded.warnings.clear();
    }
    PlaceProblem(loaded.error, loaded.places);
    for (Problem& warning : loaded.warnings) PlaceProblem(warning, loaded.places);
    return loaded;
}

}  // namespace quorvex
