// Random hierarchies of two and three classes with overrides at each level,
// some methods and classes abstract: every class file assembles with its
// ancestors', and after each class's constructor every slot of its object
// holds the nearest definition of its method: the last store of the
// constructor, or else the initialisation data of the class that declares
// the method, which for an abstract method is its _Abstract procedure.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "assembler.hpp"
#include "checks/class_checks.hpp"
#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "generate/generate_class.hpp"
#include "inheritance/abstract_methods.hpp"
#include "inheritance/ancestors.hpp"
#include "inheritance/overrides.hpp"
#include "inheritance/parent_members.hpp"
#include "inheritance/symbol_clashes.hpp"
#include "support/test_text.hpp"
#include "update/class_update.hpp"
#include "update/member_rename.hpp"
#include "writer/class_file_layout.hpp"

namespace quorvex::testing {
namespace {

namespace fs = std::filesystem;

// The index is the level: each class's parent is the one before it, and Root has none.
const std::vector<std::string> kClassNames = {"Root", "Midl", "Leaf"};

// The description is kept with its overrides resolved, beside the class file generated from it, so
// that expected and actual slots can be compared.
struct Level {
    ClassDescription description;
    std::string file;
};

// A class of the level: a few methods of its own (one may have a variable
// with accessors), and overrides of some of its ancestors' methods. With
// `clash`, also a method or variable named like one of the ancestors'
// members, the parent's or a grandparent's.
ClassDescription RandomClass(std::size_t level, const std::vector<std::string>& inherited,
                             const std::vector<std::string>& members, bool clash) {
    ClassDescription description;
    description.className = kClassNames[level];
    if (level > 0) description.parentName = kClassNames[level - 1];
    const std::size_t own = *rc::gen::inRange<std::size_t>(level == 0 ? 1 : 0, 4);
    for (std::size_t i = 0; i < own; ++i) {
        description.methods.push_back({"M" + std::to_string(level) + std::to_string(i),
                                       *rc::gen::element<std::string>("", ", :DWORD", ", :WORD, :BYTE"), ""});
        description.methods.back().abstract = *rc::gen::inRange(0, 4) == 0;
    }
    description.abstract = *rc::gen::inRange(0, 4) == 0;
    if (*rc::gen::arbitrary<bool>())
        description.variables.push_back({"V" + std::to_string(level), TypeCode::Dword, "0", true, true});
    for (const std::string& name : inherited)
        if (*rc::gen::inRange(0, 3) == 0) {
            MethodDescription method{name, "", "Overrides " + name};
            method.overrides = true;
            method.protoGiven = false;
            description.methods.push_back(std::move(method));
        }
    if (description.methods.empty() && description.variables.empty()) description.methods.push_back({"Own" + std::to_string(level), "", ""});
    if (clash) {
        const std::string name = *rc::gen::elementOf(members);
        if (*rc::gen::arbitrary<bool>())
            description.methods.push_back({name, "", ""});
        else
            description.variables.push_back({name, TypeCode::Byte, "1", false, false});
    }
    return description;
}

// The methods with slots that the class adds to what it inherits.
std::vector<std::string> SlotsOf(const ClassDescription& description) {
    // An override is left out because it reuses the slot its ancestor declared. A variable "V0"
    // with both accessors adds "getV0" and "setV0"; the variable itself is no slot.
    std::vector<std::string> slots;
    for (const MethodDescription& method : description.methods)
        if (!method.overrides) slots.push_back(method.name);
    for (const VariableDescription& variable : description.variables) {
        if (variable.get) slots.push_back("get" + variable.name);
        if (variable.set) slots.push_back("set" + variable.name);
    }
    return slots;
}

// The procedure that a class's initialisation data puts in its own slot.
std::string SlotProcedure(const std::vector<Level>& levels, std::size_t level, const std::string& name) {
    for (const MethodDescription& method : levels[level].description.methods)
        if (method.name == name && method.abstract) return AbstractProcedureName(ClassPrefix(kClassNames[level]), name);
    return ProcedureName(ClassPrefix(kClassNames[level]), name);
}

// The procedure that ends up in each slot of the class's object.
std::map<std::string, std::string> SlotsAfterConstructor(const std::vector<Level>& levels, std::size_t level) {
    std::map<std::string, std::string> slots;
    for (std::size_t l = 0; l <= level; ++l)
        for (const std::string& name : SlotsOf(levels[l].description)) slots[name] = SlotProcedure(levels, l, name);
    const std::string& file = levels[level].file;
    const std::size_t begin = file.find(kClassNames[level] + "_Init  PROC");
    const std::size_t end = file.find("_Init ENDP", begin);
    for (std::size_t at = file.find("   mov [edi].", begin); at < end; at = file.find("   mov [edi].", at + 1)) {
        const std::size_t comma = file.find(',', at);
        const std::string member = file.substr(at + 13, comma - at - 13);
        const std::size_t procedure = file.find("offset ", comma) + 7;
        slots[member] = file.substr(procedure, file.find(' ', procedure) - procedure);
    }
    return slots;
}

// The nearest definition in the chain from the class up.
std::string Nearest(const std::vector<Level>& levels, std::size_t level, const std::string& method) {
    for (std::size_t l = level + 1; l-- > 0;)
        for (const MethodDescription& own : levels[l].description.methods)
            if (own.name == method) return SlotProcedure(levels, l, method);
    for (std::size_t l = level + 1; l-- > 0;)
        for (const std::string& name : SlotsOf(levels[l].description))
            if (name == method) return SlotProcedure(levels, l, method);
    return "none";
}

// Whether a class that is not abstract has a slot whose nearest definition
// is still an abstract method's procedure.
bool LeavesAnAbstractSlot(const std::vector<Level>& levels, std::size_t level) {
    if (levels[level].description.IsAbstract()) return false;
    for (std::size_t l = 0; l <= level; ++l)
        for (const std::string& name : SlotsOf(levels[l].description))
            if (Nearest(levels, level, name).ends_with(kAbstractTail)) return true;
    return false;
}

// Half the hierarchies have one class with a member named like an
// ancestor's: that class, and it alone, draws parent-member, and the program
// does not assemble; the others draw none and assemble. A class that is not
// abstract and leaves a slot to an abstract method draws
// abstract-unimplemented, and assembles all the same.
TEST(hierarchies_test, every_slot_of_every_object_reaches_the_nearest_definition) {
    const fs::path folder = fs::path(QUORVEX_HIERARCHY_WORK) / "random";
    const bool passed = rc::check([&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::size_t depth = *rc::gen::inRange<std::size_t>(2, 4);
        const std::size_t clashing = *rc::gen::arbitrary<bool>() ? *rc::gen::inRange<std::size_t>(1, depth) : 0;
        std::vector<Level> levels;
        std::vector<std::string> inherited, members;
        for (std::size_t level = 0; level < depth; ++level) {
            // Through JSON, as a user's description comes.
            ClassDescription description = *LoadDescription(
                DescriptionToJson(RandomClass(level, inherited, members, level == clashing && clashing > 0))).description;
            const fs::path search[] = {folder};
            const inheritance::Ancestors ancestors =
                inheritance::FindAncestors(description.className, description.parentName, search);
            const auto refused = inheritance::ResolveOverrides(description, ancestors);
            if (refused) RC_FAIL(refused->where + ": " + refused->message);
            RC_ASSERT(inheritance::CheckParentMembers(description, ancestors).empty() == (level != clashing || !clashing));
            const std::size_t abstractWarnings = inheritance::CheckAbstractMethods(description, ancestors).size();
            NullTrace none;
            const std::string file = GenerateClassFile(description, none);
            std::ofstream(folder / (description.className + ".asm"), std::ios::binary) << file;
            for (const std::string& name : SlotsOf(description)) {
                inherited.push_back(name);
                members.push_back(name);
            }
            for (const VariableDescription& variable : description.variables) members.push_back(variable.name);
            levels.push_back({std::move(description), file});
            if (!clashing) RC_ASSERT((abstractWarnings > 0) == LeavesAnAbstractSlot(levels, level));
        }
        std::vector<SourceFile> files;
        for (const Level& level : levels) files.push_back({level.description.className + ".asm", level.file});
        const Assembly assembly = AssembleClasses(files);
        if (clashing) {
            RC_ASSERT(!assembly.assembled);
            return;
        }
        if (!assembly.assembled) RC_FAIL(FirstError(assembly.messages));
        for (std::size_t level = 0; level < depth; ++level)
            for (const auto& [member, procedure] : SlotsAfterConstructor(levels, level))
                RC_ASSERT(procedure == Nearest(levels, level, member));
    });
    EXPECT_TRUE(passed);
}

// The class of the level resolved against the class files in the folder and generated there.
Level WriteLevel(const fs::path& folder, ClassDescription description) {
    const fs::path search[] = {folder};
    const auto refused = inheritance::ResolveOverrides(
        description, inheritance::FindAncestors(description.className, description.parentName, search));
    if (refused) RC_FAIL(refused->where + ": " + refused->message);
    NullTrace none;
    std::string file = GenerateClassFile(description, none);
    std::ofstream(folder / (description.className + ".asm"), std::ios::binary) << file;
    return {std::move(description), std::move(file)};
}

constexpr const char* kHandEdit = "   nop    ; by hand\n";

// The file with a line of the user's in the procedure, if it has one with a body.
std::string EditedBy(std::string file, const std::string& procedure, const std::string& className) {
    const std::size_t proc = file.find("\n" + procedure + "  PROC");
    const std::string body = "   SetObject edi, " + className + "\n";
    const std::size_t at = proc == std::string::npos ? proc : file.find(body, proc);
    if (at != std::string::npos) file.insert(at + body.size(), kHandEdit);
    return file;
}

// A method of its own of a random class, renamed with --update across the
// hierarchy: each class file that declares or overrides it takes the new
// name, keeps the hand edit in its procedure, and is otherwise the file
// generated from the renamed descriptions; the hierarchy assembles and every
// slot still reaches the nearest definition.
TEST(hierarchies_test, a_method_renamed_across_the_hierarchy_keeps_its_bodies_and_dispatches_as_before) {
    const fs::path folder = fs::path(QUORVEX_HIERARCHY_WORK) / "renamed";
    const bool passed = rc::check([&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::size_t depth = *rc::gen::inRange<std::size_t>(2, 4);
        std::vector<Level> levels;
        std::vector<std::string> inherited;
        for (std::size_t level = 0; level < depth; ++level) {
            levels.push_back(WriteLevel(folder, *LoadDescription(DescriptionToJson(
                                                    RandomClass(level, inherited, {}, false))).description));
            for (const std::string& name : SlotsOf(levels.back().description)) inherited.push_back(name);
        }
        std::vector<std::string> own;
        for (const Level& level : levels)
            for (const MethodDescription& method : level.description.methods)
                if (!method.overrides && method.name.starts_with("M")) own.push_back(method.name);
        const std::string from = *rc::gen::elementOf(own);
        const std::string to = *rc::gen::element<std::string>("A", "Z") + from;
        const std::vector<update::MemberRename> renames = {{from, to}};
        std::vector<std::string> edited;
        for (const Level& level : levels) {
            const std::string className = level.description.className;
            edited.push_back(EditedBy(level.file, ProcedureName(ClassPrefix(className), from), className));
        }
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::vector<Level> renamed;
        std::vector<SourceFile> files;
        for (std::size_t level = 0; level < depth; ++level) {
            ClassDescription wanted = levels[level].description;
            for (MethodDescription& method : wanted.methods)
                if (method.name == from) method.name = to;
            wanted.inherited = {};
            renamed.push_back(WriteLevel(folder, std::move(wanted)));
            const std::vector<update::MemberRename> reaching = update::RenamesOfFile(edited[level], renames);
            update::RenamedFile file{edited[level], {}, {}, {}};
            if (!reaching.empty()) file = update::RenameMembers(edited[level], reaching, renamed.back().description);
            if (!file.text) RC_FAIL(file.error);
            const update::UpdateResult updated = update::UpdateClassFile(
                *file.text, renamed.back().description, renamed.back().file, file.procedures);
            RC_ASSERT(updated.bytes.has_value());
            RC_ASSERT(updated.conflicts.empty());
            const std::string procedure = ProcedureName(ClassPrefix(kClassNames[level]), to);
            RC_ASSERT(*updated.bytes == EditedBy(renamed.back().file, procedure, kClassNames[level]));
            RC_ASSERT(updated.bytes->find(kHandEdit) != std::string::npos ||
                      edited[level].find(kHandEdit) == std::string::npos);
            files.push_back({kClassNames[level] + ".asm", *updated.bytes});
        }
        const Assembly assembly = AssembleClasses(files);
        if (!assembly.assembled) RC_FAIL(FirstError(assembly.messages));
        for (std::size_t level = 0; level < depth; ++level)
            for (const auto& [member, procedure] : SlotsAfterConstructor(renamed, level))
                RC_ASSERT(procedure == Nearest(renamed, level, member));
    });
    EXPECT_TRUE(passed);
}

// A class's class file beside its ancestors' in the folder, with the
// warnings of its checks against them.
struct Built {
    // The default state, no codes and not assembled, is what BuildBeside returns when the
    // overrides cannot be resolved.
    std::vector<std::string> codes;
    Assembly assembly;
};

// The files of `beside`, its ancestors' and others, are in the folder and
// are assembled with it, in order.
Built BuildBeside(const fs::path& folder, const std::string& json, const std::vector<std::string>& beside) {
    ClassDescription description = *LoadDescription(json).description;
    const fs::path search[] = {folder};
    const inheritance::Ancestors found =
        inheritance::FindAncestors(description.className, description.parentName, search);
    Built built;
    if (inheritance::ResolveOverrides(description, found)) return built;
    std::vector<class_file::ClassFileInFolder> neighbours;
    for (const std::string& name : beside)
        neighbours.push_back({(folder / name).string(), fs::path(name).stem().string()});
    for (const auto& warnings : {checks::CheckClass(description, neighbours, {}),
                                 inheritance::CheckParentMembers(description, found),
                                 inheritance::CheckSymbolClashes(description, found, neighbours)})
        for (const Problem& warning : warnings) built.codes.push_back(warning.code);
    std::vector<SourceFile> files;
    for (const std::string& name : beside) files.push_back({name, ReadBytes(folder / name)});
    NullTrace none;
    files.push_back({"Class.asm", GenerateClassFile(description, none)});
    built.assembly = AssembleClasses(files);
    return built;
}

// The class files of the descriptions in a folder of their own, each
// written beside those before it.
void WriteClassFiles(const fs::path& folder, std::initializer_list<std::string> jsons) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    NullTrace none;
    for (const std::string& json : jsons) {
        ClassDescription description = *LoadDescription(json).description;
        const fs::path search[] = {folder};
        ASSERT_FALSE(inheritance::ResolveOverrides(
            description, inheritance::FindAncestors(description.className, description.parentName, search)));
        std::ofstream(folder / (description.className + ".asm"), std::ios::binary) << GenerateClassFile(description, none);
    }
}

// A description that draws `code` and does not assemble beside the files,
// the assembler saying `said`, and its near miss, which draws nothing and
// assembles.
struct NearMiss {
    std::string json, nearMiss;
    std::vector<std::string> beside;
    std::string said;
};

void ExpectEachFailsAndItsNearMissAssembles(const fs::path& folder, std::span<const NearMiss> cases,
                                            const std::string& code) {
    for (const NearMiss& c : cases) {
        SCOPED_TRACE(c.json);
        const Built built = BuildBeside(folder, c.json, c.beside);
        EXPECT_EQ(built.codes, std::vector<std::string>{code});
        EXPECT_FALSE(built.assembly.assembled);
        EXPECT_NE(built.assembly.messages.find(c.said), std::string::npos) << built.assembly.messages;
        const Built nearMiss = BuildBeside(folder, c.nearMiss, c.beside);
        EXPECT_TRUE(nearMiss.codes.empty()) << c.nearMiss;
        EXPECT_TRUE(nearMiss.assembly.assembled) << c.nearMiss << "\n" << nearMiss.assembly.messages;
    }
}

TEST(hierarchies_test, a_member_named_like_an_ancestors_warns_and_fails_and_its_near_miss_assembles) {
    const fs::path folder = fs::path(QUORVEX_HIERARCHY_WORK) / "members";
    WriteClassFiles(folder, {ReadBytes(fs::path(QUORVEX_EXAMPLES) / "shape.json"),
                             ReadBytes(fs::path(QUORVEX_EXAMPLES) / "circle.json")});
    const std::vector<std::string> shape = {"Shape.asm"}, circle = {"Shape.asm", "Circle.asm"};
    const auto child = [](const std::string& parent, const std::string& members) {
        return R"({"class": "Ring", "parent": ")" + parent + R"(", )" + members + "}";
    };
    const NearMiss cases[] = {
        {child("Shape", R"("methods": [{"name": "Draw", "proto": ", :DWORD"}])"),
         child("Shape", R"("methods": [{"name": "Draw", "override": true}])"), shape, "Symbol already defined: Draw"},
        {child("Shape", R"("methods": [{"name": "Run"}], "variables": [{"name": "Id", "type": "DWORD", "value": "0"}])"),
         child("Shape", R"("methods": [{"name": "Run"}], "variables": [{"name": "Ids", "type": "DWORD", "value": "0"}])"),
         shape, "Symbol already defined: Id"},
        {child("Shape", R"("methods": [{"name": "getId"}])"), child("Shape", R"("methods": [{"name": "getid"}])"), shape,
         "Symbol already defined: getId"},
        {child("Shape", R"("methods": [{"name": "Run"}], "variables": [{"name": "Draw", "type": "BYTE", "value": "0"}])"),
         child("Shape", R"("methods": [{"name": "Run"}], "variables": [{"name": "Drawn", "type": "BYTE", "value": "0"}])"),
         shape, "Symbol already defined: Draw"},
        // A grandparent's member, and the parent's own.
        {child("Circle", R"("methods": [{"name": "Area", "proto": ""}])"),
         child("Circle", R"("methods": [{"name": "Area", "override": true}])"), circle, "Symbol already defined: Area"},
        {child("Circle", R"("methods": [{"name": "Run"}], "variables": [{"name": "Radius", "type": "DWORD", "value": "0"}])"),
         child("Circle", R"("methods": [{"name": "Run"}], "variables": [{"name": "Radii", "type": "DWORD", "value": "0", "get": true}])"),
         circle, "Symbol already defined: Radius"},
    };
    ExpectEachFailsAndItsNearMissAssembles(folder, cases, "parent-member");
}

// Abc, a name too short for shared-prefix to see what follows it, and its
// child Mid: a class named like a symbol of their files, or with a method
// whose symbols are, does not assemble beside them, as their child or not.
TEST(hierarchies_test, a_symbol_of_an_ancestors_or_a_neighbours_file_warns_and_fails_and_its_near_miss_assembles) {
    const fs::path folder = fs::path(QUORVEX_HIERARCHY_WORK) / "symbols";
    WriteClassFiles(folder, {R"({"class": "Abc", "methods": [{"name": "Draw", "proto": ", :DWORD"}, {"name": "D_Run"},
                                 {"name": "Spin", "abstract": true}]})",
                             R"({"class": "Mid", "parent": "Abc", "methods": [{"name": "Turn"}]})"});
    const auto json = [](const std::string& name, const std::string& more) {
        return R"({"class": ")" + name + R"(", )" + more + "}";
    };
    const std::string child = R"("parent": "Abc", "methods": [{"name": "Go"}])";
    const std::string alone = R"("methods": [{"name": "Go"}])";
    const std::vector<std::string> abc = {"Abc.asm"}, mid = {"Abc.asm", "Mid.asm"};
    const NearMiss cases[] = {
        {json("Abc_Init", child), json("Abc_Inits", child), abc, "Abc_Init"},
        {json("AbcDraw_Funct", child), json("AbcDraw_Func", child), abc, "AbcDraw_Funct"},
        {json("AbcDrawPto", child), json("AbcDrawPt", child), abc, "AbcDrawPto"},
        {json("AbcdestructorPto", child), json("AbcdestructorPt", child), abc, "AbcdestructorPto"},
        {json("Abcdestructor_Funct", child), json("Abcdestructor_Func", child), abc, "Abcdestructor_Funct"},
        {json("_Abc_", child), json("_Abc", child), abc, "_Abc_"},
        // The procedure in an abstract method's slot.
        {json("AbcSpin_Abstract", child), json("AbcSpin_Abstrac", child), abc, "AbcSpin_Abstract"},
        // A grandparent's symbol; a class file beside it, not an ancestor.
        {json("Abc_Init", R"("parent": "Mid", "methods": [{"name": "Go"}])"),
         json("Abc_Inits", R"("parent": "Mid", "methods": [{"name": "Go"}])"), mid, "Abc_Init"},
        {json("Abc_Init", alone), json("Abc_Inits", alone), abc, "Abc_Init"},
        // A method's symbols: AbcD_Run_Funct is also Abc's D_Run; AbcDraw_Funct Abc's Draw.
        {json("AbcD", R"("parent": "Abc", "methods": [{"name": "Run"}])"),
         json("AbcD", R"("parent": "Abc", "methods": [{"name": "Runs"}])"), abc, "AbcD_Run"},
        {json("Ab", R"("methods": [{"name": "cDraw"}])"), json("Ab", R"("methods": [{"name": "cDrawn"}])"), abc,
         "AbcDraw"},
    };
    ExpectEachFailsAndItsNearMissAssembles(folder, cases, "symbol-clash");
}

// The names a class's file defines, as the assembler sees them.
std::vector<std::string> SymbolsOf(const ClassDescription& description) {
    const std::string& name = description.className;
    const std::string prefix = ClassPrefix(name);
    std::vector<std::string> symbols = {name + "_Init", "_" + name + "_", prefix + "destructorPto",
                                        prefix + "destructor_Funct"};
    for (const MethodDescription& method : description.methods)
        for (const char* end : {"Pto", "_Funct"}) symbols.push_back(prefix + method.name + end);
    return symbols;
}

std::string FewLetters(std::size_t shortest, std::size_t longest) {
    std::string text(*rc::gen::inRange(shortest, longest + 1), 'Q');
    for (char& c : text) c = *rc::gen::element('Q', 'X', 'Z');
    return text;
}

// A name of the class: a fresh one, now and then one of the symbols of an
// earlier class's file, or a near miss of one, or one that starts as such a
// symbol does, so that the class prefixes meet.
std::string NameBeside(const std::vector<std::string>& symbols) {
    if (symbols.empty() || *rc::gen::inRange(0, 4) == 0) return FewLetters(1, 5);
    const std::string symbol = *rc::gen::elementOf(symbols);
    switch (*rc::gen::inRange(0, 3)) {
        case 0: return symbol;
        case 1: return symbol + FewLetters(1, 1);
        default: return symbol.substr(0, *rc::gen::inRange<std::size_t>(1, 6)) + FewLetters(0, 3);
    }
}

// A few methods, and at times one whose symbols are an earlier class's:
// the rest of such a symbol past the class prefix.
std::vector<MethodDescription> MethodsBeside(const std::string& prefix, const std::vector<std::string>& symbols) {
    std::vector<MethodDescription> methods;
    for (int i = *rc::gen::inRange(1, 3); i > 0; --i) methods.push_back({FewLetters(1, 4), "", ""});
    if (symbols.empty() || !*rc::gen::arbitrary<bool>()) return methods;
    const std::string symbol = *rc::gen::elementOf(symbols);
    for (const std::string_view end : {"Pto", "_Funct"})
        if (symbol.starts_with(prefix) && symbol.ends_with(end) && symbol.size() > prefix.size() + end.size())
            methods.push_back({symbol.substr(prefix.size(), symbol.size() - prefix.size() - end.size()), "", ""});
    return methods;
}

// Two or three classes of a folder, each the child of the one before or
// none's: with no warning they assemble together; with a symbol-clash they
// do not.
TEST(hierarchies_test, classes_named_like_each_others_symbols_assemble_unless_they_warn) {
    const fs::path folder = fs::path(QUORVEX_HIERARCHY_WORK) / "random-names";
    int clashing = 0, clean = 0;
    const bool passed = rc::check([&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::vector<std::string> symbols;
        std::vector<class_file::ClassFileInFolder> neighbours;
        std::vector<SourceFile> files;
        bool warned = false, clash = false;
        for (std::size_t level = 0, depth = *rc::gen::inRange(2, 4); level < depth; ++level) {
            ClassDescription random;
            random.className = NameBeside(symbols);
            for (const auto& neighbour : neighbours) RC_PRE(neighbour.className != random.className);
            if (level > 0 && *rc::gen::arbitrary<bool>()) random.parentName = neighbours.back().className;
            random.methods = MethodsBeside(ClassPrefix(random.className), symbols);
            const LoadedDescription loaded = LoadDescription(DescriptionToJson(random));
            RC_ASSERT(loaded.description.has_value());
            ClassDescription description = *loaded.description;
            const fs::path search[] = {folder};
            const inheritance::Ancestors ancestors =
                inheritance::FindAncestors(description.className, description.parentName, search);
            RC_ASSERT(!inheritance::ResolveOverrides(description, ancestors));
            for (const auto& warnings : {loaded.warnings, checks::CheckClass(description, neighbours, loaded.warnings),
                                         inheritance::CheckParentMembers(description, ancestors),
                                         inheritance::CheckSymbolClashes(description, ancestors, neighbours)})
                for (const Problem& warning : warnings) {
                    warned = true;
                    clash |= warning.code == "symbol-clash";
                }
            NullTrace none;
            const std::string file = GenerateClassFile(description, none);
            std::ofstream(folder / (description.className + ".asm"), std::ios::binary) << file;
            files.push_back({description.className + ".asm", file});
            neighbours.push_back({(folder / (description.className + ".asm")).string(), description.className});
            for (std::string& symbol : SymbolsOf(description)) symbols.push_back(std::move(symbol));
        }
        const Assembly assembly = AssembleClasses(files);
        if (clash) {
            ++clashing;
            RC_ASSERT(!assembly.assembled);
        } else if (!warned) {
            ++clean;
            if (!assembly.assembled) RC_FAIL(FirstError(assembly.messages));
        }
    });
    EXPECT_TRUE(passed);
    EXPECT_GE(clashing, 10);
    EXPECT_GE(clean, 10);
}

}  // namespace
}  // namespace quorvex::testing
