/*
 * Feeds JSON texts to LoadDescription and checks what comes back: a description, with a warning
 * for each text that had to be cut, or no description and an error made of a place and a message.
 * Small helpers wrap a fragment in a class that is otherwise valid, so that a case has one reason
 * to fail. The tests run from accepted input through cut texts and their warnings to the
 * documentation fields, the long table of refusals, and names that resemble refused ones but pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "description/description.hpp"

namespace quorvex {
namespace {

// A class with one method, so that only the part under test can be wrong.
std::string WithMethod(const std::string& members) {
    // The comma goes in only when there are members, since JSON allows none before a closing
    // brace. With "" the result is 42 characters long, which is why a NUL byte appended to it is
    // expected at column 43 in the refusal table.
    return R"({"class": "P", "methods": [{"name": "M"}])" + (members.empty() ? "" : ", " + members) + "}";
}

// The text is pasted between the quotes as it stands, so a quote or backslash in it must already
// be escaped for JSON.
std::string WithProto(const std::string& proto) {
    return R"({"class": "P", "methods": [{"name": "M", "proto": ")" + proto + R"("}]})";
}

// Takes a whole JSON value, braces included, so that a case can also pass something that is not an
// object, as WithVariable("1") does. The method M stays in place, so a refusal cannot come from a
// lack of methods.
std::string WithVariable(const std::string& variable) {
    return WithMethod(R"("variables": [)" + variable + "]");
}

TEST(description_test, loads_the_worked_example) {
    const LoadedDescription loaded = LoadDescription(R"({
        "class": "Point", "parent": "Shape",
        "methods": [{"name": "Move", "proto": ", :DWORD, :DWORD", "description": "Moves the point"}],
        "variables": [{"name": "X", "type": "DWORD", "value": "0", "get": true, "set": false}]})");
    // The lines below dereference the optional, so the test has to stop here on a refusal; the
    // streamed error then tells which field caused it.
    ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
    const ClassDescription& d = *loaded.description;
    EXPECT_EQ(d.className, "Point");
    EXPECT_EQ(d.parentName, "Shape");
    ASSERT_EQ(d.methods.size(), 1u);
    EXPECT_EQ(d.methods[0].name, "Move");
    EXPECT_EQ(d.methods[0].proto, ", :DWORD, :DWORD");
    EXPECT_EQ(d.methods[0].description, "Moves the point");
    ASSERT_EQ(d.variables.size(), 1u);
    EXPECT_EQ(d.variables[0].name, "X");
    EXPECT_EQ(d.variables[0].type, TypeCode::Dword);
    EXPECT_EQ(d.variables[0].value, "0");
    // The two flags differ in the input, so a loader that mixed them up would fail here.
    EXPECT_TRUE(d.variables[0].get);
    EXPECT_FALSE(d.variables[0].set);
    EXPECT_TRUE(loaded.warnings.empty());
}

TEST(description_test, optional_members_default_to_empty_and_false) {
    const LoadedDescription loaded =
        LoadDescription(R"({"class": "P", "variables": [{"name": "V", "type": "BYTE", "value": "1", "set": true},
                                                          {"name": "W", "type": "WORD", "value": "2"}]})");
    ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
    const ClassDescription& d = *loaded.description;
    EXPECT_EQ(d.parentName, "");
    EXPECT_TRUE(d.methods.empty());
    EXPECT_EQ(d.variables[0].type, TypeCode::Byte);
    EXPECT_FALSE(d.variables[0].get);
    EXPECT_TRUE(d.variables[0].set);
    EXPECT_EQ(d.variables[1].type, TypeCode::Word);
    EXPECT_FALSE(d.variables[1].get || d.variables[1].set);
}

TEST(description_test, texts_become_windows_1252) {
    const LoadedDescription loaded = LoadDescription(
        R"({"class": "Caf\u00e9", "methods": [{"name": "M", "description": "costs 5 \u20ac\tor \u2122"}]})");
    ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
    EXPECT_EQ(loaded.description->className, "Caf\xE9");
    EXPECT_EQ(loaded.description->methods[0].description, "costs 5 \x80\tor \x99");
}

// Each text is one character too long for its field: 32 against 31, 64 against 63, 128 against
// 127, 16 against 15. The class name is left out because it has two limits and its own test.
TEST(description_test, long_texts_are_cut_to_their_field_with_a_warning) {
    using Length = std::size_t (*)(const ClassDescription&);
    struct Case {
        std::string json;
        std::string where;
        std::size_t limit;
        Length length;
    };
    const std::string l32(32, 'a');
    const Case cases[] = {
        {WithMethod(R"("parent": ")" + l32 + "\""), "parent", 31,
         [](const ClassDescription& d) { return d.parentName.size(); }},
        {R"({"class": "P", "methods": [{"name": ")" + l32 + R"("}]})", "methods[0].name", 31,
         [](const ClassDescription& d) { return d.methods[0].name.size(); }},
        {R"({"class": "P", "methods": [{"name": "M", "proto": ")" + std::string(64, 'p') + R"("}]})",
         "methods[0].proto", 63, [](const ClassDescription& d) { return d.methods[0].proto.size(); }},
        {R"({"class": "P", "methods": [{"name": "M", "description": ")" + std::string(128, 'd') + R"("}]})",
         "methods[0].description", 127, [](const ClassDescription& d) { return d.methods[0].description.size(); }},
        {WithVariable(R"({"name": ")" + l32 + R"(", "type": "DWORD", "value": "0"})"), "variables[0].name", 31,
         [](const ClassDescription& d) { return d.variables[0].name.size(); }},
        {WithVariable(R"({"name": "V", "type": "DWORD", "value": ")" + std::string(16, '9') + R"("})"),
         "variables[0].value", 15, [](const ClassDescription& d) { return d.variables[0].value.size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const LoadedDescription loaded = LoadDescription(c.json);
        ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
        ASSERT_EQ(loaded.warnings.size(), 1u);
        EXPECT_EQ(loaded.warnings[0].where, c.where);
        EXPECT_NE(loaded.warnings[0].message.find("longer than " + std::to_string(c.limit)), std::string::npos);
        EXPECT_EQ(c.length(*loaded.description), c.limit);
    }
}

// A message quotes at most 40 characters of a cut text, counted in the
// characters the description gave, not in bytes of either code page.
TEST(description_test, a_cut_text_is_quoted_by_its_first_40_characters) {
    // Takes a string rather than a char because é is two bytes in UTF-8.
    const auto repeated = [](const std::string& character, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += character;
        return text;
    };
    const std::string e = "\xC3\xA9";
    // The text is first cut to its field, then quoted. 130 é are cut to 127 and quoted as 40 and
    // an ellipsis; counting UTF-8 bytes would give just 20. The method name of 32 é is cut to 31,
    // which is under 40, so it is quoted whole and without an ellipsis.
    const struct {
        std::string json, where, quote;
    } cases[] = {
        {R"({"class": "P", "methods": [{"name": "M", "description": ")" + repeated(e, 130) + "\"}]}",
         "methods[0].description", repeated(e, 40) + "\u2026"},
        {WithProto(std::string(64, 'p')), "methods[0].proto", std::string(40, 'p') + "\u2026"},
        {R"({"class": ")" + std::string(130, 'C') + R"(", "methods": [{"name": "M"}]})", "class",
         std::string(40, 'C') + "\u2026"},
        {R"({"class": "P", "methods": [{"name": ")" + repeated(e, 32) + R"("}]})", "methods[0].name", repeated(e, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const LoadedDescription loaded = LoadDescription(c.json);
        ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
        // No exact count here, because the class name of 130 characters brings a second warning
        // after the one for the cut.
        ASSERT_FALSE(loaded.warnings.empty());
        EXPECT_EQ(loaded.warnings[0].where, c.where);
        EXPECT_TRUE(loaded.warnings[0].message.ends_with(" characters, cut to \"" + c.quote + "\""))
            << loaded.warnings[0].message;
    }
}

TEST(description_test, warnings_carry_their_codes) {
    // Each ", :DWORD" takes 8 characters, so eight of them take 64, one more than the field holds.
    // The cut leaves ":DWOR" at the end, a broken parameter, hence a code of its own.
    const std::string dwords = R"(, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD, :DWORD)";
    // Each ", :WORD" takes 7 characters, so ten take 70 and the cut at 63 falls exactly after the
    // ninth. What remains is a well-formed list, though one parameter short.
    const std::string words = R"(, :WORD, :WORD, :WORD, :WORD, :WORD, :WORD, :WORD, :WORD, :WORD, :WORD)";
    // Each json must give exactly one warning. The commented list is 71 characters long, but its
    // cut falls inside the comment and leaves the parameter whole. The class name of 32 characters
    // is not cut at all, being under 127, and is only warned about.
    const struct {
        const char* label;
        std::string json;
        std::string code;
    } cases[] = {
        {"a PROTO list cut inside its eighth DWORD", WithProto(dwords), "proto-cut"},
        {"ten WORDs lose the tenth whole", WithProto(words), "text-cut"},
        {"a list without the form is only cut", WithProto(std::string(64, 'p')), "text-cut"},
        {"a comment after the list is only cut", WithProto(", :DWORD ; " + std::string(60, 'c')), "text-cut"},
        {"a long description", R"({"class": "P", "methods": [{"name": "M", "description": ")" +
                                   std::string(128, 'd') + R"("}]})", "text-cut"},
        {"a class name longer than the file uses", R"({"class": ")" + std::string(32, 'C') +
                                                      R"(", "methods": [{"name": "M"}]})", "long-class-name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const LoadedDescription loaded = LoadDescription(c.json);
        ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
        ASSERT_EQ(loaded.warnings.size(), 1u);
        EXPECT_EQ(loaded.warnings[0].code, c.code);
    }
    // The advice follows from the 63 characters: 7 times 8 is 56, with no room for another 8, and
    // 9 times 7 is 63.
    const LoadedDescription cut = LoadDescription(WithProto(dwords));
    EXPECT_NE(cut.warnings[0].message.find("at most 7 DWORD, or 9 WORD or BYTE parameters"), std::string::npos)
        << cut.warnings[0].message;
}

TEST(description_test, texts_at_their_limit_are_kept_without_warning) {
    // The limits are inclusive. The class name stops at 31 although 127 would be kept, since a
    // 32nd character already brings the long-class-name warning.
    const LoadedDescription loaded = LoadDescription(
        R"({"class": ")" + std::string(31, 'C') + R"(", "methods": [{"name": ")" + std::string(31, 'm') +
        R"(", "proto": ")" + std::string(63, 'p') + R"(", "description": ")" + std::string(127, 'd') +
        R"("}], "variables": [{"name": ")" + std::string(28, 'v') + R"(", "type": "WORD", "value": ")" +
        std::string(15, '1') + R"(", "get": true, "set": true}]})");
    ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
    EXPECT_TRUE(loaded.warnings.empty());
    EXPECT_EQ(loaded.description->methods[0].description.size(), 127u);
}

TEST(description_test, class_name_keeps_127_characters_for_the_file_name) {
    // Of the 130 characters className keeps 127. The limit of 31 does not shorten it any further;
    // the second warning just quotes the part that will be used inside the file.
    const std::string name(130, 'N');
    const LoadedDescription loaded = LoadDescription(R"({"class": ")" + name + R"(", "methods": [{"name": "M"}]})");
    ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
    EXPECT_EQ(loaded.description->className, name.substr(0, 127));
    ASSERT_EQ(loaded.warnings.size(), 2u);  // cut for the file name, and only 31 inside the file
    EXPECT_EQ(loaded.warnings[0].where, "class");
    EXPECT_NE(loaded.warnings[1].message.find("only \"" + name.substr(0, 31) + "\""), std::string::npos);
}

TEST(description_test, accessors_alone_are_enough_to_build) {
    // There is no "methods" key at all, and "get": true makes up for it. A class with an empty
    // method list and a variable that has neither get nor set is refused with "no methods".
    const LoadedDescription loaded =
        LoadDescription(R"({"class": "P", "variables": [{"name": "V", "type": "DWORD", "value": "0", "get": true}]})");
    EXPECT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
}

TEST(description_test, loads_the_documentation_fields) {
    // The class description and the texts under "doc" may span lines, unlike author, date and the
    // "description" that stands directly in a method. The params are given here in the reverse
    // order of the proto, so that the order of the result means something.
    const LoadedDescription loaded = LoadDescription(R"({
        "class": "P", "version": "2", "author": "Ann B\u00e9e", "date": "May 1", "description": "One\ntwo",
        "methods": [
            {"name": "Move", "proto": ", dx:DWORD, :DWORD",
             "doc": {"description": "Moves", "params": {"B": "along y", "dx": "along\nx"}, "returns": "eax"}},
            {"name": "Stop", "doc": {"params": {}}},
            {"name": "Plain"}
        ]})");
    ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
    const ClassDescription& description = *loaded.description;
    EXPECT_EQ(description.documentation.version, "2");
    // The literal is split because a hex escape takes in every hex digit that follows, and would
    // read the last e as part of \xE9.
    EXPECT_EQ(description.documentation.author, "Ann B\xE9" "e");
    EXPECT_EQ(description.documentation.date, "May 1");
    EXPECT_EQ(description.documentation.description, "One\ntwo");
    const MethodDocumentation& move = description.methods[0].doc;
    EXPECT_EQ(move.description, "Moves");
    EXPECT_EQ(move.returns, "eax");
    ASSERT_TRUE(move.params);
    // In the order of the parameters, named as the stub's PROC line names them.
    ASSERT_EQ(move.params->size(), 2u);
    // A stub name is the written name, if there is one, with a letter after it: dx:DWORD gives
    // dxA, and the nameless second parameter is plain B. So the key "dx" was matched by written
    // name and "B" by stub name.
    EXPECT_EQ((*move.params)[0].name, "dxA");
    EXPECT_EQ((*move.params)[0].text, "along\nx");
    EXPECT_EQ((*move.params)[1].name, "B");
    EXPECT_EQ((*move.params)[1].text, "along y");
    // An empty "params" object is kept apart from none at all: for Stop the optional is set and
    // its list is empty, while Plain, which has no "doc", leaves it unset.
    ASSERT_TRUE(description.methods[1].doc.params);
    EXPECT_TRUE(description.methods[1].doc.params->empty());
    const MethodDocumentation& plain = description.methods[2].doc;
    EXPECT_FALSE(plain.description || plain.params || plain.returns);
    EXPECT_TRUE(loaded.warnings.empty());
}

// A key that is one parameter's stub name and another's written name names
// the first: in ", B:DWORD, :DWORD" the stub names are "BA" and "B".
TEST(description_test, a_params_key_names_the_parameter_of_that_stub_name_first) {
    struct Case {
        const char* params;
        std::vector<ParamDocumentation> loaded;
    };
    // In the first case "B" goes to the second parameter, whose stub name it is, although the
    // first is written B; the first can then be reached only as "BA". In the second case the
    // result follows the proto, not the JSON, so BA comes before B. In the third, "dx" is no stub
    // name and so is matched by written name.
    const std::vector<Case> cases = {
        {R"({"B": "second"})", {{"B", "second"}}},
        {R"({"B": "second", "BA": "first"})", {{"BA", "first"}, {"B", "second"}}},
        {R"({"dx": "third", "BA": "first"})", {{"BA", "first"}, {"dxD", "third"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        const LoadedDescription loaded = LoadDescription(
            std::string(R"({"class": "P", "methods": [{"name": "M", "proto": ", B:DWORD, :DWORD, dx:DWORD", "doc": {"params": )") +
            c.params + "}}]}");
        ASSERT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
        const std::optional<std::vector<ParamDocumentation>>& params = loaded.description->methods[0].doc.params;
        ASSERT_TRUE(params);
        // Must stop on a mismatch, because the loop indexes params by the length of the expected
        // list.
        ASSERT_EQ(params->size(), c.loaded.size());
        for (std::size_t i = 0; i < c.loaded.size(); ++i) {
            EXPECT_EQ((*params)[i].name, c.loaded[i].name);
            EXPECT_EQ((*params)[i].text, c.loaded[i].text);
        }
    }
}

// A refused text gives an error and nothing else. Characters are checked before a text is cut: a
// class name of 130 letters and a slash is refused for character 131, though only 127 would have
// been kept.
TEST(description_test, refuses_bad_descriptions_naming_the_field) {
    // Documentation texts are refused if reading them back would break them up. ".." would end a
    // text early, so "eax..." fails as well. A line that starts with a tag such as "#PARAM:" or
    // with "--=" fails even behind leading spaces. Lines and characters in these messages count
    // from 1: in "Stops here.. or not" the dots are characters 11 and 12.
    struct Case {
        // A std::string, because some inputs hold NUL bytes, which would end a C string early.
        // Those built from a literal with a NUL inside pass their length too.
        std::string json;
        // Compared whole. It is a path with indexes from 0, a line and column from 1 for most JSON
        // errors, or empty when no field can be named, as for an array at the top. A missing key
        // is named as if it were there. An unknown key is shortened and escaped like any quoted
        // input: U+001B and 1000 k's become \x1B, 39 k's and an ellipsis.
        std::string where;
        std::string message;  // a part of it
    };
    // The members a variable needs besides its name, for cases whose fault lies in another key.
    const std::string dword = R"("type": "DWORD", "value": "0")";
    // The nesting cases count from the top object: it is level 1, the methods array 2, the method
    // 3, doc 4 and params 5. Four arrays under "A" would reach level 9, so the error names
    // A[0][0], the level 8 array that holds the ninth. Three arrays end at level 8 and get the
    // ordinary type error instead. The million brackets are stopped at the same depth, before the
    // unknown key "x" or the missing end can be reported.
    const Case cases[] = {
        // JSON itself
        {"", "line 1, column 1", "invalid JSON"},
        {"{\n  \"class\": \"P\",\n  \"methods\": [}\n", "line 3, column 15", "invalid JSON"},
        {R"({"class": "P", "n": 1e999})", "", "invalid JSON: number overflow"},
        // a NUL byte is no end of input
        {WithMethod("") + std::string("\0junk{", 6), "line 1, column 43", "invalid JSON: a NUL byte"},
        {"{\n\"class\": \"P\"\n  " + std::string(1, '\0'), "line 3, column 3", "a NUL byte"},
        {WithMethod("") + "\n x", "line 2, column 2", "invalid JSON: syntax error"},
        {std::string("{\"class\": \"P\0\"}", 15), "line 1, column 13", "a NUL byte"},
        // input quoted in a message is cut short and escaped
        {R"({"class": ")" + std::string(100000, 'a') + "\xFF\"}", "line 1, column 100012",
         "ill-formed UTF-8 byte; last read: '\"" + std::string(39, 'a') + "\u2026'"},
        {"{\"class\": \"a\xFF\"}", "line 1, column 13", "last read: '\"a\\xFF'"},
        {"[]", "", "expected an object at the top, found an array"},
        {WithMethod(R"("class": "Q")"), "class", "key given twice"},
        {R"({"class": "P", "methods": [{"name": "A", "name": "B"}]})", "methods[0].name", "key given twice"},
        {WithVariable(R"({"name": "V", )" + dword + R"(, "get": true}, {"name": "W", )" + dword +
                      R"(, "set": true, "set": false})"),
         "variables[1].set", "key given twice"},
        // keys and JSON types
        {WithMethod(R"("Class": "P")"), "Class", "unknown key"},
        {R"({"class": "P", "methods": [{"name": "M", "descripton": "x"}]})", "methods[0].descripton",
         "unknown key (known here: name, proto, description, doc, override, abstract)"},
        {R"({"class": "P", "parent": "Q", "methods": [{"name": "M", "override": true, "abstract": true}]})",
         "methods[0].abstract", "an override cannot be abstract"},
        {R"({"class": "P", "methods": [{"name": "M", "abstract": 1}]})", "methods[0].abstract",
         "expected true or false, found a number"},
        {WithMethod(R"("abstract": "yes")"), "abstract", "expected true or false, found a string"},
        {WithVariable(R"({"name": "V", )" + dword + R"(, "gett": true})"), "variables[0].gett", "unknown key"},
        {WithMethod(R"("\u001b)" + std::string(1000, 'k') + "\": 1"), R"(\x1B)" + std::string(39, 'k') + "\u2026",
         "unknown key"},
        {R"({"class": 7, "methods": [{"name": "M"}]})", "class", "expected a string, found a number"},
        {WithMethod(R"("parent": null)"), "parent", "expected a string, found null"},
        {R"({"class": "P", "methods": {"name": "M"}})", "methods", "expected an array, found an object"},
        {R"({"class": "P", "methods": ["M"]})", "methods[0]", "expected an object, found a string"},
        {R"({"class": "P", "methods": [{"name": "M", "proto": [":DWORD"]}]})", "methods[0].proto",
         "expected a string"},
        {WithMethod(R"("variables": {})"), "variables", "expected an array"},
        {WithVariable("1"), "variables[0]", "expected an object, found a number"},
        {WithVariable(R"({"name": "V", "type": 4, "value": "0"})"), "variables[0].type", "expected a string"},
        {WithVariable(R"({"name": "V", "type": "DWORD", "value": 0})"), "variables[0].value", "expected a string"},
        {WithVariable(R"({"name": "V", )" + dword + R"(, "get": "yes"})"), "variables[0].get",
         "expected true or false, found a string"},
        {WithVariable(R"({"name": "V", )" + dword + R"(, "set": 1})"), "variables[0].set", "expected true or false"},
        // required texts
        {R"({"methods": [{"name": "M"}]})", "class", "missing"},
        {R"({"class": "", "methods": [{"name": "M"}]})", "class", "empty"},
        {R"({"class": "P", "methods": [{"proto": ", :DWORD"}]})", "methods[0].name", "missing"},
        {R"({"class": "P", "methods": [{"name": "M"}, {"name": ""}]})", "methods[1].name", "empty"},
        {WithVariable(R"({"type": "DWORD", "value": "0"})"), "variables[0].name", "missing"},
        {WithVariable(R"({"name": "", "type": "DWORD", "value": "0"})"), "variables[0].name", "empty"},
        {WithVariable(R"({"name": "V", "value": "0"})"), "variables[0].type", "missing"},
        {WithVariable(R"({"name": "V", "type": "QWORD", "value": "0"})"), "variables[0].type",
         "unknown type \"QWORD\" (known: DWORD, WORD, BYTE)"},
        {WithVariable(R"({"name": "V", "type": "dword", "value": "0"})"), "variables[0].type", "unknown type"},
        {WithVariable(R"({"name": "V", "type": ")" + std::string(1000, 'T') + R"(", "value": "0"})"),
         "variables[0].type", "unknown type \"" + std::string(40, 'T') + "\u2026\" (known"},
        {WithVariable(R"({"name": "V", "type": "DWORD"})"), "variables[0].value", "missing"},
        {WithVariable(R"({"name": "V", "type": "DWORD", "value": ""})"), "variables[0].value", "empty"},
        // characters
        {R"({"class": "P\u4e2d", "methods": [{"name": "M"}]})", "class", "character 2 (U+4E2D) has no place"},
        {R"({"class": "P", "methods": [{"name": "M\u0000"}]})", "methods[0].name", "character 2 is U+0000"},
        {R"({"class": "P", "methods": [{"name": "M", "description": "\u0080"}]})", "methods[0].description",
         "(U+0080) has no place in Windows-1252"},
        {WithVariable(R"({"name": "V", "type": "DWORD", "value": "0\u009f"})"), "variables[0].value", "(U+009F)"},
        {WithMethod(R"("parent": "\ud83d\ude00")"), "parent", "(U+1F600)"},
        {R"({"class": "P", "methods": [{"name": "M", "description": "two\nlines"}]})", "methods[0].description",
         "character 4 is the control character U+000A"},
        {R"({"class": "P", "methods": [{"name": "M", "proto": "\r"}]})", "methods[0].proto", "U+000D"},
        {WithVariable(R"({"name": "V\u007f", "type": "DWORD", "value": "0"})"), "variables[0].name", "U+007F"},
        // the class name as a file name
        {R"({"class": "P\tQ", "methods": [{"name": "M"}]})", "class", "control character U+0009"},
        {R"({"class": "a/b", "methods": [{"name": "M"}]})", "class", "character 2 ('/') cannot stand in a file name"},
        {R"({"class": "a\\b", "methods": [{"name": "M"}]})", "class", "('\\')"},
        {R"({"class": "C:", "methods": [{"name": "M"}]})", "class", "(':')"},
        {R"({"class": "a*", "methods": [{"name": "M"}]})", "class", "('*')"},
        {R"({"class": "a?", "methods": [{"name": "M"}]})", "class", "('?')"},
        {R"({"class": "a\"", "methods": [{"name": "M"}]})", "class", "('\"')"},
        {R"({"class": "<a>", "methods": [{"name": "M"}]})", "class", "('<')"},
        {R"({"class": "a|b", "methods": [{"name": "M"}]})", "class", "('|')"},
        {R"({"class": ".", "methods": [{"name": "M"}]})", "class", "\".\" is not a file name"},
        {R"({"class": "..", "methods": [{"name": "M"}]})", "class", "\"..\" is not a file name"},
        {R"({"class": ")" + std::string(130, 'a') + R"(/", "methods": [{"name": "M"}]})", "class", "character 131"},
        // names Windows keeps for devices, or changes
        {R"({"class": "CON", "methods": [{"name": "M"}]})", "class", "\"CON\" is a device on Windows"},
        {R"({"class": "nul", "methods": [{"name": "M"}]})", "class", "\"nul\" is a device"},
        {R"({"class": "Aux.Point", "methods": [{"name": "M"}]})", "class", "\"Aux\" is a device"},
        {R"({"class": "PRN .x", "methods": [{"name": "M"}]})", "class", "\"PRN\" is a device"},
        {R"({"class": "com1", "methods": [{"name": "M"}]})", "class", "\"com1\" is a device"},
        {R"({"class": "LPT9", "methods": [{"name": "M"}]})", "class", "\"LPT9\" is a device"},
        {R"({"class": "COM\u00b9", "methods": [{"name": "M"}]})", "class", "\"COM\u00b9\" is a device"},
        {R"({"class": "CONOUT$", "methods": [{"name": "M"}]})", "class", "is a device"},
        {R"({"class": "Point.", "methods": [{"name": "M"}]})", "class", "ends in a dot"},
        {R"({"class": "...", "methods": [{"name": "M"}]})", "class", "ends in a dot"},
        {R"({"class": "Point ", "methods": [{"name": "M"}]})", "class", "ends in a space"},
        // documentation
        {WithMethod(R"("author": "Ann\nBee")"), "author", "character 4 is a line break; this text takes one line"},
        {WithMethod(R"("date": "1 May\r")"), "date", "U+000D"},
        {WithMethod(R"("version": 2)"), "version", "expected a string, found a number"},
        {WithMethod(R"("description": "Stops here.. or not")"), "description",
         "characters 11 and 12 are \"..\", which would end the text early"},
        {WithMethod(R"("description": "a\u0007b")"), "description", "control character U+0007"},
        {WithMethod(R"("description": "see\n  #PARAM: A")"), "description",
         "line 2 starts with \"#PARAM:\", which would be read back as a tag of its own"},
        {R"({"class": "P", "methods": [{"name": "M", "doc": {"returns": "a\nb\n--=--"}}]})", "methods[0].doc.returns",
         "line 3 starts with \"--=\", which would be read back as a separator"},
        {WithMethod(R"("description": "#METHOD: Phantom")"), "description",
         "line 1 starts with \"#METHOD:\", which would be read back as a tag of its own"},
        {WithMethod(R"("description": "  --= rule")"), "description", "line 1 starts with \"--=\""},
        {R"({"class": "P", "methods": [{"name": "M", "doc": {"description": "#RETURN: x"}}]})",
         "methods[0].doc.description", "line 1 starts with \"#RETURN:\""},
        {WithMethod(R"("summary": "x")"), "summary", "unknown key"},
        {R"({"class": "P", "methods": [{"name": "M", "doc": "x"}]})", "methods[0].doc", "expected an object"},
        {R"({"class": "P", "methods": [{"name": "M", "doc": {"return": "x"}}]})", "methods[0].doc.return",
         "unknown key (known here: description, params, returns)"},
        {R"({"class": "P", "methods": [{"name": "M", "doc": {"returns": "eax..."}}]})", "methods[0].doc.returns",
         "\"..\""},
        {R"({"class": "P", "methods": [{"name": "Move", "proto": ", :DWORD, :DWORD", "doc": {"params": {"C": "x"}}}]})",
         "methods[0].doc.params.C", "not a parameter of Move (its parameters: A, B)"},
        {R"({"class": "P", "methods": [{"name": "M", "doc": {"params": {"A": "x"}}}]})", "methods[0].doc.params.A",
         "not a parameter of M (its parameters: none)"},
        {R"({"class": "P", "methods": [{"name": "M", "proto": ", n:DWORD", "doc": {"params": {"n": "x", "nA": "y"}}}]})",
         "methods[0].doc.params.nA", "documents the parameter nA a second time"},
        {R"({"class": "P", "methods": [{"name": "M", "proto": ", :DWORD", "doc": {"params": {"A": "x..y"}}}]})",
         "methods[0].doc.params.A", "\"..\""},
        {R"({"class": "P", "methods": [{"name": "M", "proto": ", :DWORD", "doc": {"params": ["A"]}}]})",
         "methods[0].doc.params", "expected an object, found an array"},
        // a nest deeper than a description's, refused before it is built
        {R"({"class": "P", "methods": [{"name": "M", "proto": ", :DWORD", "doc": {"params": {"A": [[[["x"]]]]}}}]})",
         "methods[0].doc.params.A[0][0]", "arrays and objects nested more than 8 deep; a description nests 5 deep at most"},
        {R"({"class": "P", "methods": [{"name": "M", "proto": ", :DWORD", "doc": {"params": {"A": [[["x"]]]}}}]})",
         "methods[0].doc.params.A", "expected a string, found an array"},
        {WithMethod(R"("x": )" + std::string(1000000, '[')), "x[0][0][0][0][0][0]", "nested more than 8 deep"},
        // nothing to build
        {R"({"class": "P"})", "methods", "no methods"},
        {R"({"class": "P", "methods": [], "variables": [{"name": "V", "type": "DWORD", "value": "0"}]})", "methods",
         "no methods"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const LoadedDescription loaded = LoadDescription(c.json);
        ASSERT_FALSE(loaded.description);
        EXPECT_EQ(loaded.error.where, c.where);
        // Only a part of the message is matched, so its wording may grow around that part, whereas
        // a changed path fails the line above.
        EXPECT_NE(loaded.error.message.find(c.message), std::string::npos) << loaded.error.message;
        // Holds even for the class name of 131 characters, which would have been cut with a
        // warning had the slash not been refused.
        EXPECT_TRUE(loaded.warnings.empty());
    }
}

TEST(description_test, names_near_the_device_names_and_dots_inside_are_fine) {
    // A name is a device only if the whole part before its first dot matches, in any case and
    // without trailing spaces: "Aux.Point" and "PRN .x" are refused, but CONSOLE, Nullable and
    // CON_ carry on past the match. COM and LPT count only with a single digit after them, so LPT,
    // COMa and COM10 pass. Dots are refused at the end of a name, not at its start or inside,
    // which lets "...P" and "a.b" through.
    for (const char* name : {"...P", "a.b", "CONSOLE", "Nullable", "COM10", "LPT", "COMa", " CON x", "CON_"}) {
        SCOPED_TRACE(name);
        const LoadedDescription loaded =
            LoadDescription(std::string(R"({"class": ")") + name + R"(", "methods": [{"name": "M"}]})");
        EXPECT_TRUE(loaded.description) << loaded.error.where << ": " << loaded.error.message;
    }
}

}  // namespace
}  // namespace quorvex
