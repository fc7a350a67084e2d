// Random classes through the assembler: a class that draws no warning
// assembles, with its parent's file when it has one; a class that draws a
// warning whose code always keeps a file from assembling does not.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "assembler.hpp"
#include "checks/class_checks.hpp"
#include "checks/reserved_words_table.hpp"
#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "generate/generate_class.hpp"

namespace quorvex::testing {
namespace {

const std::set<std::string> kAlwaysFailing = {"reserved-word",  "not-identifier", "duplicate-member", "shared-prefix",
                                              "parameter-name", "accessor-field", "proto-cut",        "proto-form",
                                              "proto-vararg",   "proto-type",     "empty-string",     "macro-name",
                                              "predefined-name"};

// Where JWasm and MASM answer differently, the checks follow MASM, and such
// words would be listed here as known differences. None is known: JWasm
// refuses every word of the reserved-word list as a class, parent, member,
// PROTO parameter and stub parameter name, and accepts the words of its own
// tables that the list leaves out, such as the 64-bit registers. A line that
// starts with COMMENT, such as the member line of a variable "Comment", it
// reads as a comment block, as MASM does; the member vanishes, and the
// stand-in macros find the initialisation data longer than its slots.
// JWasm takes a name as a type once PTR has named it, even when nothing
// defines it: ", :PTR FOO, :FOO" assembles. The checks do not follow that,
// and the types after PTR are named apart from the unknown ones.

// A number from 0 to count - 1, each as likely as the others: inRange
// alone favours small numbers in the early runs.
int Pick(std::size_t count) {
    return static_cast<int>(*rc::gen::resize(100, rc::gen::inRange<std::size_t>(0, count)));
}

template <typename T>
T OneOf(std::initializer_list<T> choices) {
    return choices.begin()[Pick(choices.size())];
}

bool Coin() { return Pick(2) == 0; }

std::string RandomFrom(const std::string& alphabet, std::size_t shortest, std::size_t longest) {
    const std::size_t length = shortest + static_cast<std::size_t>(Pick(longest - shortest + 1));
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[Pick(alphabet.size())];
    return text;
}

const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string Identifier(std::size_t shortest, std::size_t longest) {
    return RandomFrom(kLetters + "_", 1, 1) + RandomFrom(kLetters + "_0123456789", shortest - 1, longest - 1);
}

std::string ReservedWord() {
    const auto& words = checks::kReservedWords;
    std::string word(words[Pick(words.size())].word);
    for (char& c : word)
        if (Coin()) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

std::string NotIdentifier() {
    return OneOf<std::string>({"3D", "Do It", "Gr\xF6\xDF" "e", "My-Name", "?", "x.y", "9"});
}

// The object macros, the assembler's predefined symbols, and names just
// beside them. @CurSeg is left out: a member of that name takes the name of
// the segment open where the file is included, so its file assembles after
// a parent's file that ends in .code, and alone it does not.
std::string TakenName() {
    return OneOf<std::string>({"CMETHOD", "CLASS", "SetObject", "ReleaseObject", "SET_CLASS", "BEGIN_INIT", "END_INIT",
                               "setObject", "cmethod", "@Version", "@Date", "@Time", "@data", "@stack", "@FileCur",
                               "@FileName", "@code", "@Cpu", "@Line", "@Model", "@WordSize", "@CatStr", "@F", "@B",
                               "@version", "@ProcName", "@@", "$"});
}

// Mostly plain identifiers, some of them alike; now and then a reserved
// word, a name that is no identifier, a name of the worked example, a name
// the file or the assembler takes, or one too long for an accessor to name
// its field.
std::string MemberName() {
    switch (Pick(40)) {
        case 0: return ReservedWord();
        case 1: return NotIdentifier();
        case 2: return OneOf<std::string>({"Move", "getX", "setX", "X", "destructor", "Comment", "elseif"});
        case 3: return Identifier(29, 31);
        case 4: return TakenName();
        default: return Identifier(1, 8);
    }
}

std::string ClassName() {
    switch (Pick(30)) {
        case 0: return ReservedWord();
        case 1: return OneOf<std::string>({"3DPoint", "Do It", "Gr\xF6\xDF" "e"});
        case 2: return OneOf<std::string>({"A", "B", "D", "G", "DATA", "lpTHIS"});
        case 3: return Identifier(32, 40);
        case 4: return TakenName();
        default: return RandomFrom(kLetters, 1, 1) + Identifier(1, 9);
    }
}

std::string ParentName(const std::string& className) {
    switch (Pick(8)) {
        case 0: return className.substr(0, 4) + Identifier(1, 4);  // the same prefix
        case 1: return ReservedWord();
        case 2: return NotIdentifier();
        case 3: return TakenName();
        default: return "Base" + Identifier(1, 6);
    }
}

std::string TypeName() { return OneOf<std::string>({"DWORD", "WORD", "BYTE"}); }

// The assembler's own types, and types it does not know.
std::string AnyTypeName() {
    return OneOf<std::string>({"VARARG", "FOO", "QWORD", "REAL4", "PTR", "TBYTE", "PTR BYTE", "HWND", "EAX",
                               "DWORD DWORD", "NEAR PTR DWORD", "PTR VARARG", "PTR BAR", "vararg", "sdword"});
}

std::string ParameterName() {
    switch (Pick(3)) {
        case 0: return ReservedWord();
        case 1: return TakenName();
        default: return Identifier(1, 6);
    }
}

std::string ProtoParameters() {
    std::string proto;
    switch (Pick(20)) {
        case 0: return "";
        case 1:
            for (int i = 1 + Pick(3); i > 0; --i) {
                const bool named = Coin();
                proto += ", " + (named ? ParameterName() : "") + ":" + (Pick(3) == 0 ? AnyTypeName() : TypeName());
            }
            return proto;
        case 2:  // at times longer than its field, cut inside an entry or between two
            for (int i = 8 + Pick(3); i > 0; --i) proto += ", :" + TypeName();
            return proto;
        case 3: return OneOf<std::string>({":DWORD", ", :DWORD,", ", :", "DWORD", ", ,:WORD", ", :BYTE :WORD"});
        default:
            for (int i = Pick(6); i > 0; --i) proto += ", :" + TypeName();
            return proto;
    }
}

// At times followed by a comment, which may look like more parameters.
std::string Proto() {
    std::string proto = ProtoParameters();
    if (Pick(10) == 0) proto += OneOf<std::string>({" ; a comment", "; :VARARG", " ; set:FOO, :", ";"});
    return proto;
}

std::string Value(TypeCode type) {
    switch (Pick(10)) {
        case 0: return OneOf<std::string>({"300", "-129", "70000", "'ABC'", "'AB'", "4294967296", "''", "\"\"", "' '"});
        case 1: return "?";
        case 2: return "'" + RandomFrom(kLetters, 1, 1) + "'";
        case 3: return type == TypeCode::Byte ? "7Fh" : "0FFFFh";
        default: return std::to_string(Pick(256) - 128);
    }
}

std::string Description() {
    const std::string text = kLetters + "0123456789 ,.:;()<>";
    return Pick(20) == 0 ? RandomFrom(text, 128, 140) : RandomFrom(text, 0, 30);
}

ClassDescription RandomClass() {
    ClassDescription description;
    description.className = ClassName();
    if (Pick(3) == 0) description.parentName = ParentName(description.className);
    for (int i = Pick(4); i > 0; --i) description.methods.push_back({MemberName(), Proto(), Description()});
    for (int i = Pick(4); i > 0; --i) {
        const auto type = OneOf({TypeCode::Dword, TypeCode::Word, TypeCode::Byte});
        description.variables.push_back({MemberName(), type, Value(type), Coin(), Coin()});
    }
    if (description.methods.empty()) description.methods.push_back({MemberName(), Proto(), Description()});
    return description;
}

// The parent's members have a "$" in their names, which no name of the
// class has: the checks do not see the parent's members.
ClassDescription ParentClass(const std::string& name) {
    ClassDescription parent{name, "", {}, {}};
    for (int i = 1 + Pick(2); i > 0; --i) {
        std::string proto;
        for (int j = Pick(3); j > 0; --j) proto += ", :" + TypeName();
        parent.methods.push_back({"p$" + std::to_string(i), proto, ""});
    }
    for (int i = Pick(3); i > 0; --i) {
        const auto type = OneOf({TypeCode::Dword, TypeCode::Word, TypeCode::Byte});
        parent.variables.push_back({"v$" + std::to_string(i), type, "1", Coin(), false});
    }
    return parent;
}

std::vector<Problem> Warnings(const LoadedDescription& loaded) {
    std::vector<Problem> warnings = loaded.warnings;
    for (Problem& found : checks::CheckClass(*loaded.description, {}, loaded.warnings))
        warnings.push_back(std::move(found));
    return warnings;
}

std::string Generated(const ClassDescription& description) {
    NullTrace none;
    return GenerateClassFile(description, none);
}

struct Tally {
    int classes = 0;
    int withoutWarning = 0;
    int alwaysFailing = 0;
    int otherWarnings = 0;
    std::map<std::string, int> codes;     // classes that drew each code
    std::vector<std::string> falseAlarms;  // what the class and the assembler said
    std::vector<std::string> misses;
};

std::string Shown(const ClassDescription& description, const std::vector<Problem>& warnings,
                  const Assembly& assembly) {
    std::string shown = DescriptionToJson(description) + "\n";
    for (const Problem& warning : warnings) shown += "  warning: " + warning.where + ": " + warning.message + "\n";
    return shown + "  assembler: " + (assembly.assembled ? "assembled" : FirstError(assembly.messages)) + "\n";
}

void CheckOneClass(Tally& tally) {
    const ClassDescription random = RandomClass();
    const LoadedDescription loaded = LoadDescription(DescriptionToJson(random));
    RC_PRE(loaded.description.has_value());  // such as a class named after a device
    const ClassDescription& description = *loaded.description;
    const std::vector<Problem> warnings = Warnings(loaded);

    std::vector<SourceFile> files;
    if (!description.parentName.empty()) {
        const ClassDescription parent = ParentClass(description.parentName);
        const LoadedDescription parentLoaded = LoadDescription(DescriptionToJson(parent));
        // A parent name that draws a warning has no file to give.
        if (parentLoaded.description && Warnings(parentLoaded).empty())
            files.push_back({"Parent.asm", Generated(*parentLoaded.description)});
    }
    files.push_back({"Class.asm", Generated(description)});
    const Assembly assembly = AssembleClasses(files);

    std::set<std::string> codes;
    for (const Problem& warning : warnings) codes.insert(warning.code);
    for (const std::string& code : codes) ++tally.codes[code];
    const bool alwaysFailing = std::any_of(codes.begin(), codes.end(),
                                           [](const std::string& code) { return kAlwaysFailing.contains(code); });
    ++tally.classes;
    if (codes.empty()) {
        ++tally.withoutWarning;
        if (!assembly.assembled) tally.misses.push_back(Shown(description, warnings, assembly));
    } else if (alwaysFailing) {
        ++tally.alwaysFailing;
        if (assembly.assembled) tally.falseAlarms.push_back(Shown(description, warnings, assembly));
    } else {
        ++tally.otherWarnings;
    }
}

void Print(const Tally& tally) {
    std::cout << tally.classes << " random classes: " << tally.withoutWarning << " without a warning, "
              << tally.alwaysFailing << " with a code that always fails, " << tally.otherWarnings
              << " with other warnings only\n";
    for (const auto& [code, count] : tally.codes) std::cout << "  " << code << ": " << count << " classes\n";
    std::cout << "false alarms: " << tally.falseAlarms.size() << ", misses: " << tally.misses.size() << "\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(3, tally.falseAlarms.size()); ++i)
        std::cout << "false alarm:\n" << tally.falseAlarms[i];
    for (std::size_t i = 0; i < std::min<std::size_t>(3, tally.misses.size()); ++i)
        std::cout << "miss:\n" << tally.misses[i];
}

TEST(random_classes_test, a_class_without_a_warning_assembles_and_one_with_a_failing_code_does_not) {
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    params.maxSuccess = std::max(params.maxSuccess, 500);
    Tally tally;
    const auto result = rc::detail::checkTestable([&] { CheckOneClass(tally); }, rc::detail::TestMetadata{}, params);
    ASSERT_TRUE(result.is<rc::detail::SuccessResult>());
    Print(tally);
    EXPECT_GE(tally.classes, 500);
    EXPECT_GE(tally.withoutWarning, 100);
    EXPECT_GE(tally.alwaysFailing, 100);
    EXPECT_EQ(tally.falseAlarms.size(), 0u);
    EXPECT_EQ(tally.misses.size(), 0u);
}

}  // namespace
}  // namespace quorvex::testing
