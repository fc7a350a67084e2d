/*
 * Compares the description writer and the field rules with independent counterparts, on random
 * descriptions that often break a rule. SomeDescription builds them from the smaller generators
 * below it in the call chain. One property writes a description as JSON, loads it, and expects the
 * same error and warnings that CheckFieldRules finds without the detour; the other expects the
 * writer's text to equal, byte for byte, what nlohmann prints for the object AsJson builds.
 */
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "description/description.hpp"
#include "common/cp1252.hpp"
#include "description/description_writer.hpp"

namespace quorvex {
namespace {

// Bytes that break a rule somewhere: controls, a NUL, the undefined bytes,
// the dots and tag starts that end a documentation text, and a few that
// cannot stand in a file name; letters and the PROTO list's own words make up the rest.
std::string HostileText(std::size_t longest) {
    // The NUL is built by count, since the literal "\0" would convert to an empty string.
    static const std::vector<std::string> pieces = {
        "a", "Z", "x y", "\t", "\n", std::string(1, '\0'), "\x01", "\x1F", "\x0B", "\x7F", "\x80", "\x81", "\x9D", "\xE9", "..", ".",
        "#RETURN:", "--=", " ", ":", "\\", "\"", ", :DWORD", ", A:WORD", ",", "Con", "DATA", "B"};
    std::string text;
    // The upper end of inRange is excluded, hence the + 1. The count is of pieces, not bytes: six
    // pieces can make 48 bytes.
    const auto count = *rc::gen::inRange<std::size_t>(0, longest + 1);
    for (std::size_t i = 0; i < count; ++i) text += *rc::gen::elementOf(pieces);
    return text;
}

// Mostly a harmless text, sometimes a hostile or a long one.
std::string SomeText(std::size_t limit) {
    switch (*rc::gen::inRange(0, 6)) {
        case 0: return HostileText(6);
        // Lengths at the limit and just past it: a limit of 31 gives 31, 32 or 33 bytes.
        case 1: return std::string(limit + *rc::gen::inRange<std::size_t>(0, 3), 'w');
        case 2: return "";
        default: return "Text" + std::to_string(*rc::gen::inRange(0, 100));
    }
}

// A missing text and an empty one are different values, and both come up here: PutText leaves out
// the first and writes the second as "".
std::optional<std::string> SomeDocText() {
    if (*rc::gen::inRange(0, 3) == 0) return std::nullopt;
    return SomeText(40);
}

MethodDocumentation SomeDoc(const std::string& proto) {
    MethodDocumentation doc{SomeDocText(), std::nullopt, SomeDocText()};
    // Without this branch params stays unset; with a count of 0 it is set but empty, which AsJson
    // writes as an empty object.
    if (*rc::gen::arbitrary<bool>()) {
        std::vector<ParamDocumentation> params;
        const auto count = *rc::gen::inRange(0, 4);
        for (int i = 0; i < count; ++i) {
            std::string name = *rc::gen::element<std::string>("A", "B", "D", "x", "DATA", "Q", "\x81", "E");
            // Turns some of the names that the proto does not contain into "A". The search is for
            // a substring, so "D" counts as present in ", :DWORD". Names may repeat within one
            // method.
            if (proto.find(name) == std::string::npos && *rc::gen::arbitrary<bool>()) name = "A";
            params.push_back({std::move(name), SomeText(20)});
        }
        doc.params = std::move(params);
    }
    return doc;
}

MethodDescription SomeMethod() {
    const std::string proto = *rc::gen::element<std::string>(
        "", ", :DWORD", ", x:DWORD, :WORD", ", A:BYTE, A:BYTE", std::string(12, ',') + ":DWORD",
        ", :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD", "  , :DWORD,:WORD   ");
    MethodDescription method{SomeText(31), *rc::gen::arbitrary<bool>() ? proto : HostileText(4), SomeText(127)};
    method.overrides = *rc::gen::inRange(0, 4) == 0;
    // Only an overriding method may go without a proto. Its proto text is kept even then, so the
    // properties also meet a text that the JSON does not carry.
    method.protoGiven = !method.overrides || *rc::gen::arbitrary<bool>();
    method.abstract = *rc::gen::inRange(0, 4) == 0;
    if (*rc::gen::arbitrary<bool>()) method.doc = SomeDoc(method.proto);
    return method;
}

ClassDescription SomeDescription() {
    ClassDescription description;
    description.className = *rc::gen::inRange(0, 3) == 0 ? SomeText(31) : std::string("Shape");
    description.parentName = *rc::gen::arbitrary<bool>() ? SomeText(31) : std::string();
    description.abstract = *rc::gen::arbitrary<bool>();
    const auto methods = *rc::gen::inRange(0, 4);
    for (int i = 0; i < methods; ++i) description.methods.push_back(SomeMethod());
    const auto variables = *rc::gen::inRange(0, 3);
    // The type is the same for all variables, and AsJson writes "WORD" without looking at it: a
    // second type here needs a change there too.
    for (int i = 0; i < variables; ++i)
        description.variables.push_back({SomeText(31), TypeCode::Word, SomeText(15), *rc::gen::arbitrary<bool>(), false});
    HeaderDocumentation& header = description.documentation;
    header = {SomeDocText(), SomeDocText(), SomeDocText(), SomeDocText()};
    return description;
}

// Leaves out the place, which a description checked in memory has no text to take from.
std::vector<std::string> Named(const std::vector<Problem>& problems) {
    std::vector<std::string> named;
    for (const Problem& problem : problems) named.push_back(problem.where + ": " + problem.message + " [" + problem.code + "]");
    return named;
}

RC_GTEST_PROP(written_description_test, finds_what_loading_the_written_json_finds, ()) {
    const ClassDescription description = SomeDescription();
    const std::string json = DescriptionToJson(description);
    RC_LOG() << json;
    const LoadedDescription loaded = LoadDescription(json);
    const CheckedDescription checked = CheckFieldRules(description);
    // Both ways must fail or neither. This has to come first: past it, an error in checked means
    // the load failed too, so loaded.error may be read.
    RC_ASSERT(checked.error.has_value() == !loaded.description.has_value());
    if (checked.error) {
        RC_ASSERT(checked.error->where == loaded.error.where);
        RC_ASSERT(checked.error->message == loaded.error.message);
        RC_ASSERT(checked.error->code == loaded.error.code);
    }
    // Compared after an error as well, and in order, so the two ways must also agree on which
    // warnings come before a failure.
    RC_ASSERT(Named(checked.warnings) == Named(loaded.warnings));
}

void PutText(nlohmann::ordered_json& object, const std::string& key, const std::optional<std::string>& cp1252) {
    if (cp1252) object[key] = Cp1252ToUtf8(*cp1252);
}

// The description as an ordered nlohmann object, members in the writer's order.
nlohmann::ordered_json AsJson(const ClassDescription& description) {
    // The ordered kind keeps members as they are inserted, where plain nlohmann::json sorts them
    // by key, so the order of the statements below is the expected order.
    nlohmann::ordered_json top = nlohmann::ordered_json::object();
    top["class"] = Cp1252ToUtf8(description.className);
    if (!description.parentName.empty()) top["parent"] = Cp1252ToUtf8(description.parentName);
    if (description.abstract) top["abstract"] = true;
    const HeaderDocumentation& header = description.documentation;
    PutText(top, "version", header.version);
    PutText(top, "author", header.author);
    PutText(top, "date", header.date);
    PutText(top, "description", header.description);
    // Set before the loop so that a class without methods still gets an empty array.
    top["methods"] = nlohmann::ordered_json::array();
    for (const MethodDescription& method : description.methods) {
        nlohmann::ordered_json m = {{"name", Cp1252ToUtf8(method.name)}};
        if (method.protoGiven) m["proto"] = Cp1252ToUtf8(method.proto);
        m["description"] = Cp1252ToUtf8(method.description);
        if (method.overrides) m["override"] = true;
        if (method.abstract) m["abstract"] = true;
        const MethodDocumentation& doc = method.doc;
        // The member "doc" appears only when one of its three parts is set; an empty text or an
        // empty params list counts as set.
        if (doc.description || doc.params || doc.returns) {
            nlohmann::ordered_json d = nlohmann::ordered_json::object();
            PutText(d, "description", doc.description);
            if (doc.params) {
                d["params"] = nlohmann::ordered_json::object();
                // A repeated name is one member here: it keeps its first position and takes the
                // last text. The writer has to do the same for the texts to match.
                for (const ParamDocumentation& param : *doc.params) d["params"][Cp1252ToUtf8(param.name)] = Cp1252ToUtf8(param.text);
            }
            PutText(d, "returns", doc.returns);
            m["doc"] = d;
        }
        top["methods"].push_back(m);
    }
    top["variables"] = nlohmann::ordered_json::array();
    for (const VariableDescription& variable : description.variables)
        top["variables"].push_back({{"name", Cp1252ToUtf8(variable.name)}, {"type", "WORD"},
                                    {"value", Cp1252ToUtf8(variable.value)}, {"get", variable.get}, {"set", variable.set}});
    return top;
}

RC_GTEST_PROP(written_description_test, writes_what_nlohmann_dump_writes, ()) {
    const ClassDescription description = SomeDescription();
    // The 2 is the indentation per level; dump ends without a line break, so the writer's final
    // one is added.
    RC_ASSERT(DescriptionToJson(description) == AsJson(description).dump(2) + "\n");
}

}  // namespace
}  // namespace quorvex
