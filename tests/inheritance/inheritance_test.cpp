// Finding a class's ancestors in their class files, what its overrides take
// from them, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "description/description.hpp"
#include "generate/generate_class.hpp"
#include "inheritance/abstract_methods.hpp"
#include "inheritance/ancestors.hpp"
#include "inheritance/overrides.hpp"
#include "inheritance/parent_members.hpp"

namespace quorvex::inheritance {
namespace {

namespace fs = std::filesystem;

// Three methods come of this, not two: "get" on Id adds the accessor getId after Area and Draw.
const std::string kShape = R"({"class": "Shape", "methods": [{"name": "Area"}, {"name": "Draw", "proto": ", :DWORD"}],
    "variables": [{"name": "Id", "type": "DWORD", "value": "0", "get": true}]})";
// Draw has no PROTO list here; ResolveOverrides takes it from Shape, so Shape's file has to be
// written before this one.
const std::string kCircle = R"({"class": "Circle", "parent": "Shape",
    "methods": [{"name": "Draw", "override": true}, {"name": "Grow", "proto": ", :WORD"}]})";

// A failed load is reported with EXPECT, since ASSERT can't be used in a function that returns a
// value. The caller then goes on with an empty description.
ClassDescription Loaded(const std::string& json) {
    LoadedDescription loaded = LoadDescription(json);
    EXPECT_TRUE(loaded.description) << json << ": " << loaded.error.message;
    return loaded.description ? *loaded.description : ClassDescription{};
}

class InheritanceTest : public ::testing::Test {
protected:
    // The folder bears the running test's name, so tests don't see one another's class files. It
    // is emptied first because files left by an earlier run would be found as ancestors.
    void SetUp() override {
        work_ = fs::path(QUORVEX_INHERITANCE_WORK) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(work_);
        fs::create_directories(work_ / "out");
        fs::create_directories(work_ / "inc");
    }

    fs::path Folder(const std::string& name) const { return work_ / name; }
    // The order is the search order: a class file in "out" is taken before one of the same name in
    // "inc".
    std::vector<fs::path> Folders() const { return {Folder("out"), Folder("inc")}; }

    // The class file of a description, its overrides resolved against the
    // folders, written into `folder`.
    void Write(const std::string& json, const std::string& folder) {
        // Write ancestors first when the description has overrides, as these are resolved against
        // the files already there. Without overrides the parent's file may be missing, or the
        // chain may even be a loop, and the class is still written; several tests build their
        // broken chains that way.
        ClassDescription description = Loaded(json);
        const Ancestors ancestors = FindAncestors(description.className, description.parentName, Folders());
        // A failure here leaves only Write, not the test that called it, so the test goes on
        // without this file.
        ASSERT_FALSE(ResolveOverrides(description, ancestors)) << json;
        NullTrace none;
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the next search reads it.
        std::ofstream(Folder(folder) / (description.className + ".asm"), std::ios::binary)
            << GenerateClassFile(description, none);
    }

    // The class itself needs no file: only its name and its parent's are given, and the search
    // starts at the parent.
    Ancestors Find(const std::string& className, const std::string& parent) const {
        return FindAncestors(className, parent, Folders());
    }

    fs::path work_;
};

// The chain is split over both folders on purpose: Circle is in "out" and its parent Shape in
// "inc", so the search has to go through the folders anew for the next ancestor.
TEST_F(InheritanceTest, finds_the_chain_in_the_output_folder_first_then_the_include_folders) {
    Write(kShape, "inc");
    Write(kCircle, "out");
    const Ancestors found = Find("Ring", "Circle");
    ASSERT_TRUE(found.Complete()) << found.missingReason;
    ASSERT_EQ(found.chain.size(), 2u);
    EXPECT_EQ(found.chain[0].className, "Circle");
    EXPECT_EQ(found.chain[1].className, "Shape");
    // The files are listed in the order they were read, the parent's first, as the chain is.
    EXPECT_EQ(found.filesRead, (std::vector<std::string>{(Folder("out") / "Circle.asm").string(),
                                                         (Folder("inc") / "Shape.asm").string()}));
    // Shape's own methods and its accessor; Circle's override is no method with a slot.
    EXPECT_EQ(found.chain[1].methods.size(), 3u);
    ASSERT_EQ(found.chain[0].overrides.size(), 1u);
    // Circle's description gave no PROTO list. This one was filled in from Shape when Circle was
    // written, and is read back from Circle's own file.
    EXPECT_EQ(found.chain[0].overrides[0].proto, ", :DWORD");

    // A class file in the output folder hides one of the same name further on.
    Write(R"({"class": "Shape", "methods": [{"name": "Paint"}]})", "out");
    // Until now this was Area, from the file in "inc"; Paint can only come from the new one in
    // "out".
    EXPECT_EQ(Find("Ring", "Circle").chain[1].methods[0].name, "Paint");
}

// The words "Pa_Init ENDP" reach the generated file inside comments, ahead of the real end of the
// constructor. A reader that stopped at the first place they occur would lose the method Late.
TEST_F(InheritanceTest, an_ancestor_is_read_past_comments_that_quote_the_end_of_its_constructor) {
    Write(R"({"class": "Pa", "methods": [{"name": "Early", "description": "see Pa_Init ENDP",
        "doc": {"description": "Runs before Pa_Init ENDP is reached"}}, {"name": "Late"}]})",
          "out");
    const Ancestors found = Find("Kid", "Pa");
    ASSERT_TRUE(found.Complete()) << found.missingReason;
    ASSERT_EQ(found.chain.size(), 1u);
    // The count is asserted before methods[1] is read, since a reader that stopped early would
    // leave that index out of range.
    ASSERT_EQ(found.chain[0].methods.size(), 2u);
    EXPECT_EQ(found.chain[0].methods[1].name, "Late");
}

TEST_F(InheritanceTest, a_loop_or_a_chain_too_deep_is_an_error_naming_the_files) {
    // A is written while B's file is still missing, and B once A's is there. Neither has an
    // override, so the loop does not keep them from being written.
    Write(R"({"class": "A", "parent": "B", "methods": [{"name": "Run"}]})", "out");
    Write(R"({"class": "B", "parent": "A", "methods": [{"name": "Go"}]})", "out");
    // The search starts at B, whose parent is A, the class asked about: the loop closes at the
    // class itself.
    const Ancestors loop = Find("A", "B");
    ASSERT_TRUE(loop.error);
    EXPECT_EQ(loop.error->where, "parent");
    EXPECT_EQ(loop.error->code, "parent-loop");
    EXPECT_NE(loop.error->message.find("loop"), std::string::npos) << loop.error->message;
    // The message gives the files along the loop, joined by arrows, so that a user can see which
    // ones to change.
    EXPECT_NE(loop.error->message.find("B.asm -> "), std::string::npos) << loop.error->message;

    // C0 to C63 each inherit from the next; C64 is the root.
    for (std::size_t i = 0; i <= kMostAncestors; ++i)
        Write(R"({"class": "C)" + std::to_string(i) + (i < kMostAncestors ? R"(", "parent": "C)" + std::to_string(i + 1) : "") +
                  R"(", "methods": [{"name": "M)" + std::to_string(i) + R"("}]})",
              "inc");
    // From C0 the chain would hold C0 to C64, 65 ancestors, one over the limit of 64.
    const Ancestors deep = Find("C", "C0");
    ASSERT_TRUE(deep.error);
    EXPECT_EQ(deep.error->where, "parent");
    EXPECT_EQ(deep.error->code, "deep-ancestry");
    EXPECT_NE(deep.error->message.find("deeper than 64"), std::string::npos) << deep.error->message;
    // From C1 it holds C1 to C64, exactly 64, which is still allowed: the limit itself is in
    // range.
    EXPECT_EQ(Find("C", "C1").chain.size(), kMostAncestors);
    EXPECT_FALSE(Find("C", "C1").error);
}

TEST_F(InheritanceTest, a_parent_not_found_or_not_a_class_file_leaves_a_note_and_no_warning) {
    // Found by name, but its first line is not what a class file begins with, hence the reason
    // with file and line, "Base.asm:1:".
    std::ofstream(Folder("inc") / "Base.asm") << "not a class file\n";
    // A folder that bears a class file's name: it exists, so "not found" would mislead, and it
    // must not be opened as a file.
    fs::create_directory(Folder("out") / "Folder.asm");
    std::error_code linked;
    // The error_code form does not throw where links can't be made, as on Windows without the
    // right to do so; the cases that need links are then skipped.
    fs::create_symlink("nowhere.asm", Folder("out") / "Dangling.asm", linked);
    // A link to itself. It is tried only if the first link was made, so "linked" keeps the failure
    // of whichever one failed.
    if (!linked) fs::create_symlink("Looping.asm", Folder("out") / "Looping.asm", linked);
    const std::string out = Folder("out").string() + "/";
    // Each reason is only a part of the note. For a file that exists but can't be used it begins
    // with the path or the file's name, telling it from one that was not found.
    const struct {
        std::string parent;
        std::string reason;
        bool needsLinks = false;
    } cases[] = {{"Shape", "Shape.asm was not found"},
                 {"Base", "Base.asm:1: expected"},
                 {"Folder", out + "Folder.asm: not a regular file"},
                 {"Dangling", out + "Dangling.asm is a link to nowhere.asm, which does not exist", true},
                 {"Looping", out + "Looping.asm is a link that leads nowhere: ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        if (c.needsLinks && linked) continue;
        const ClassDescription description = Loaded(R"({"class": "Circle", "parent": ")" + c.parent +
                                                    R"(", "methods": [{"name": "Draw"}]})");
        const Ancestors found = Find("Circle", c.parent);
        EXPECT_FALSE(found.Complete());
        // Nothing is compared while the chain is incomplete; the note below is what tells the user
        // that these checks were left out.
        EXPECT_TRUE(CheckParentMembers(description, found).empty());
        const auto note = SkippedChecksNote(description, found);
        ASSERT_TRUE(note);
        EXPECT_NE(note->find(c.reason), std::string::npos) << *note;
        // The folders are named in search order, so a user can see where a class file would have
        // been picked up.
        EXPECT_NE(note->find("looked in " + Folder("out").string() + ", " + Folder("inc").string()),
                  std::string::npos) << *note;
    }
}

// A parent is a class name: a path, absolute or not, or a name that no class
// file can have is refused before anything is read, and so is such a name
// in an ancestor's file.
TEST_F(InheritanceTest, a_parent_that_is_no_class_name_is_refused_unread) {
    // Shape is a real class file here and is copied to "sub" as well, so "sub/Shape" and the
    // absolute path both lead to a file that exists. They are refused for the name alone, not
    // because nothing was found.
    Write(kShape, "out");
    fs::create_directories(Folder("out") / "sub");
    fs::copy_file(Folder("out") / "Shape.asm", Folder("out") / "sub" / "Shape.asm");
    // Base can be written with such a parent since it has no override; the name is refused only
    // when the search reads Base's file and goes on to its parent.
    Write(R"({"class": "Base", "parent": "sub/Shape", "methods": [{"name": "Run"}]})", "inc");
    const std::string absolute = (Folder("out") / "Shape").string();
    // Characters are counted from 1: in "sub/Shape" the slash is the fourth. For the absolute path
    // the expected text stops before the number, as the first refused character depends on how
    // paths begin on the platform.
    const struct {
        std::string parent;
        std::string said;
        std::size_t read = 0;
    } cases[] = {
        {"sub/Shape", "the parent \"sub/Shape\" is not a class name: character 4 ('/') cannot stand in a file name"},
        {"sub\\Shape", "character 4 ('\\') cannot stand in a file name"},
        {absolute, "the parent \"" + absolute + "\" is not a class name: character "},
        {"C:Shape", "character 2 (':')"},
        {"..", "\"..\" is not a file name"},
        {"CON", "is a device on Windows"},
        {"Base", "the parent \"sub/Shape\" of Base (" + (Folder("inc") / "Base.asm").string() + ") is not a class name: ",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        const Ancestors found = Find("Circle", c.parent);
        ASSERT_TRUE(found.error);
        EXPECT_EQ(found.error->where, "parent");
        EXPECT_EQ(found.error->code, "parent-name");
        EXPECT_NE(found.error->message.find(c.said), std::string::npos) << found.error->message;
        // A name refused at once leaves nothing read. With Base one file is read, and Base stays
        // in the chain although its parent is refused.
        EXPECT_EQ(found.filesRead.size(), c.read);
        EXPECT_EQ(found.chain.size(), c.read);
    }
}

TEST_F(InheritanceTest, refuses_overrides_naming_the_method_and_the_files) {
    // Only Shape is complete. Square has no file at all and Ellipse lacks its own parent Oval,
    // which gives the two ways an ancestor can be missing.
    Write(kShape, "out");
    // A parent whose own parent's file is missing.
    Write(R"({"class": "Ellipse", "parent": "Oval", "methods": [{"name": "Grow"}]})", "inc");
    // An override without "proto" takes its ancestor's list, but an empty "proto" counts as given
    // and is compared, so it is refused against ", :DWORD". In the last case Draw has a single
    // parameter, which leaves nothing for "B" to describe.
    const struct {
        std::string json;
        std::string where;
        std::string code;
        std::string said;
    } cases[] = {
        {R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "Fill", "override": true}]})",
         "methods[0].override", "override-unknown", "no ancestor has a method \"Fill\" to override (files read: "},
        {R"({"class": "Circle", "parent": "Square", "methods": [{"name": "Draw", "override": true}]})",
         "methods[0].override", "missing-ancestor", "the class file of Square is needed; Square.asm was not found (looked in "},
        // Found in the parent, but the grandparent's file is missing.
        {R"({"class": "Ring", "parent": "Ellipse", "methods": [{"name": "Grow", "override": true}]})",
         "methods[0].override", "missing-ancestor", "the class file of Oval is needed; Oval.asm was not found (looked in "},
        {R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "proto": ", :WORD", "override": true}]})",
         "methods[0].proto", "override-proto", "has the PROTO list \", :WORD\", but Shape's method has \", :DWORD\" ("},
        {R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "proto": "", "override": true}]})",
         "methods[0].proto", "override-proto", "has the PROTO list \"\", but Shape's method has \", :DWORD\""},
        {R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "destructor", "override": true}]})",
         "methods[0].override", "override-destructor", "the destructor cannot be overridden"},
        {R"({"class": "Circle", "methods": [{"name": "Draw", "override": true}]})", "methods[0].override",
         "override-no-parent", "needs a parent"},
        {R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "override": true,
              "doc": {"params": {"B": "none such"}}}]})",
         "methods[0].doc.params", "doc-param", "\"B\" is not a parameter of Draw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ClassDescription description = Loaded(c.json);
        // Kept to show that a refusal changes nothing in the description.
        const ClassDescription before = description;
        const auto refused = ResolveOverrides(description, Find(description.className, description.parentName));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->where, c.where);
        EXPECT_EQ(refused->code, c.code);
        EXPECT_NE(refused->message.find(c.said), std::string::npos) << refused->message;
        // The case with the unknown parameter "B" matters most: Shape's PROTO list is needed to
        // judge it, yet must not be left behind in the refused description.
        EXPECT_EQ(description.methods[0].proto, before.methods[0].proto);
    }
}

// The classes are written from the root down, as each one's overrides are looked up in the files
// above it. Lower overrides B again after Middle, and C and M for the first time.
TEST_F(InheritanceTest, a_class_stores_the_nearest_override_of_each_inherited_slot_root_first) {
    Write(R"({"class": "Root", "methods": [{"name": "A"}, {"name": "B"}, {"name": "C", "proto": ", :BYTE"}]})", "out");
    Write(R"({"class": "Middle", "parent": "Root", "methods": [{"name": "A", "override": true},
              {"name": "B", "override": true}, {"name": "M"}]})", "out");
    Write(R"({"class": "Lower", "parent": "Middle", "methods": [{"name": "B", "override": true},
              {"name": "C", "override": true}, {"name": "M", "override": true}]})", "out");
    // Bottom is only loaded, never written, because it is the class being resolved. The parameter
    // A of its documentation can be checked only once the PROTO list is known.
    ClassDescription bottom = Loaded(R"({"class": "Bottom", "parent": "Lower", "methods": [{"name": "C",
        "override": true, "doc": {"params": {"A": "the byte"}}}]})");
    ASSERT_FALSE(ResolveOverrides(bottom, Find("Bottom", "Lower")));
    // The list was first declared in Root and comes down through Lower's override, two files
    // apart.
    EXPECT_EQ(bottom.methods[0].proto, ", :BYTE");
    ASSERT_TRUE(bottom.methods[0].doc.params);
    EXPECT_EQ((*bottom.methods[0].doc.params)[0].name, "A");
    ASSERT_TRUE(bottom.inherited.OverriddenBy("C"));
    // Lower, not Root: what Bottom replaces is the nearest definition, not the first declaration.
    EXPECT_EQ(bottom.inherited.OverriddenBy("C")->ancestor, "Lower");
    std::vector<std::string> stores;
    for (const InheritedSlot& slot : bottom.inherited.stores) stores.push_back(slot.member + "=" + slot.procedure);
    // A was last overridden by Middle; B by both Middle and Lower, so the nearer Lower wins; M by
    // Lower. C is missing because Bottom overrides it itself. The order is that of the slots,
    // Root's before Middle's M.
    EXPECT_EQ(stores, (std::vector<std::string>{"A=Midd_A_Funct", "B=Lowe_B_Funct", "M=Lowe_M_Funct"}));
}

TEST_F(InheritanceTest, lists_what_a_class_may_override_nearest_first) {
    Write(kShape, "out");
    Write(kCircle, "out");
    // The names the class already overrides; they are left out of the list.
    const std::string overridden[] = {"Area"};
    std::vector<std::string> listed;
    for (const Overridable& method : OverridableMethods(Find("Ring", "Circle"), overridden))
        listed.push_back(method.name + method.proto + " " + method.ancestor);
    // Draw stands once, under Circle, since Circle's override is nearer than Shape's declaration.
    // The accessor getId can be overridden like any other method.
    EXPECT_EQ(listed, (std::vector<std::string>{"Draw, :DWORD Circle", "Grow, :WORD Circle", "getId Shape"}));
}

TEST_F(InheritanceTest, warns_of_own_members_named_like_any_ancestors_member) {
    Write(kShape, "out");
    Write(kCircle, "out");
    // Names collide across kinds too: a variable Draw is warned of because Shape has a method
    // Draw. The near misses show that case counts ("draw"), that a declared override is no
    // accident, and that a longer name, Idx or its accessor getIdx, is a different one.
    const struct {
        std::string members;
        std::vector<std::string> where;  // empty: no warning
    } cases[] = {
        {R"("methods": [{"name": "Draw", "proto": ", :DWORD"}])", {"methods[0].name"}},
        {R"("methods": [{"name": "Grow", "proto": ", :WORD"}])", {"methods[0].name"}},
        {R"("methods": [{"name": "getId"}])", {"methods[0].name"}},
        {R"("methods": [{"name": "Run"}], "variables": [{"name": "Id", "type": "BYTE", "value": "1"}])",
         {"variables[0].name"}},
        {R"("methods": [{"name": "Area"}], "variables": [{"name": "Draw", "type": "BYTE", "value": "1", "set": true}])",
         {"methods[0].name", "variables[0].name"}},
        // near misses
        {R"("methods": [{"name": "draw"}, {"name": "Area", "override": true}, {"name": "Draw", "override": true}])", {}},
        {R"("methods": [{"name": "Run"}], "variables": [{"name": "Idx", "type": "BYTE", "value": "1", "get": true}])", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        ClassDescription description = Loaded(R"({"class": "Ring", "parent": "Circle", )" + c.members + "}");
        const Ancestors ancestors = Find("Ring", "Circle");
        // The overrides are resolved first, as the last checks include methods marked as
        // overrides; a refusal would mean the case itself is faulty.
        ASSERT_FALSE(ResolveOverrides(description, ancestors));
        std::vector<std::string> where;
        for (const Problem& warning : CheckParentMembers(description, ancestors)) {
            EXPECT_EQ(warning.code, "parent-member");
            where.push_back(warning.where);
        }
        // The order counts: the methods' warnings come before the variables'.
        EXPECT_EQ(where, c.where);
    }
}

// Shape declares Draw abstract; each case writes the classes between in
// turn and checks the last against the files of those above it: what is
// left unimplemented comes first, marked, among the methods it may
// override, and a class that is not abstract is warned of each.
TEST_F(InheritanceTest, a_class_not_abstract_that_leaves_an_abstract_method_unimplemented_warns) {
    // Area has a body and is overridden in none of the cases, so there is a method besides Draw to
    // show that the abstract ones are listed first.
    const std::string shape = R"({"class": "Shape", "methods": [{"name": "Area"},
        {"name": "Draw", "proto": ", :DWORD", "abstract": true}]})";
    // The array of methods is left open after Grow, so "more" has to close it. It may add a method
    // before the bracket, as overrideDraw does, or a key of the class after it, as abstractClass
    // does.
    const auto child = [](const std::string& name, const std::string& parent, const std::string& more) {
        return R"({"class": ")" + name + R"(", "parent": ")" + parent + R"(", "methods": [{"name": "Grow"})" + more + "}";
    };
    const std::string overrideDraw = R"(, {"name": "Draw", "override": true}])";
    const std::string nothing = "]";
    const std::string abstractClass = R"(], "abstract": true)";
    // One abstract method of its own makes a class abstract without the "abstract" key, so it is
    // not warned about Draw either.
    const std::string ownAbstract = R"(, {"name": "Spin", "abstract": true}])";
    // A method may be left unimplemented without a warning, when the checked class is abstract
    // itself; that is why "warned" is apart from the list.
    struct Case {
        std::vector<std::string> above;  // written in turn below Shape
        std::string checked;
        std::vector<std::string> unimplemented;  // "method of class", the parent's first
        bool warned;                             // of each of them
    };
    const Case cases[] = {
        {{}, child("Circle", "Shape", nothing), {"Draw of Shape"}, true},
        {{}, child("Circle", "Shape", overrideDraw), {}, false},
        {{}, child("Circle", "Shape", abstractClass), {"Draw of Shape"}, false},
        {{}, child("Circle", "Shape", ownAbstract), {"Draw of Shape"}, false},
        // An abstract class between: it draws nothing, the concrete class below does.
        {{child("Circle", "Shape", abstractClass)}, child("Ring", "Circle", nothing), {"Draw of Shape"}, true},
        {{child("Circle", "Shape", ownAbstract)}, child("Ring", "Circle", nothing), {"Spin of Circle", "Draw of Shape"},
         true},
        {{child("Circle", "Shape", ownAbstract)}, child("Ring", "Circle", R"(, {"name": "Spin", "override": true}])"),
         {"Draw of Shape"}, true},
        // An override between fills the slot for every class below.
        {{child("Circle", "Shape", overrideDraw)}, child("Ring", "Circle", nothing), {}, false},
        {{child("Circle", "Shape", overrideDraw), child("Ring", "Circle", abstractClass)}, child("Disc", "Ring", nothing),
         {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        // Class files of the case before would otherwise be found: a Circle that overrides Draw
        // would fill the slot for a later Ring.
        fs::remove_all(Folder("out"));
        fs::create_directories(Folder("out"));
        // Shape goes first, since an override of Draw in the classes below is resolved against its
        // file.
        Write(shape, "out");
        for (const std::string& json : c.above) Write(json, "out");
        ClassDescription description = Loaded(c.checked);
        const Ancestors ancestors = Find(description.className, description.parentName);
        ASSERT_FALSE(ResolveOverrides(description, ancestors));
        // The names the class itself overrides are collected first, because OverridableMethods
        // leaves them out; the others are then parted by whether they are abstract.
        std::vector<std::string> overridden, marked, unmarked;
        for (const MethodDescription& method : description.methods)
            if (method.overrides) overridden.push_back(method.name);
        for (const Overridable& method : OverridableMethods(ancestors, overridden)) {
            // Once a method with a body has been seen no abstract one may follow. The message is
            // built only on failure, when "unmarked" holds something, so back() is not called on
            // an empty list.
            EXPECT_FALSE(method.abstract && !unmarked.empty()) << method.name << " comes after " << unmarked.back();
            (method.abstract ? marked : unmarked).push_back(method.name + " of " + method.ancestor);
        }
        EXPECT_EQ(marked, c.unimplemented);
        EXPECT_FALSE(unmarked.empty());
        const std::vector<Problem> warnings = CheckAbstractMethods(description, ancestors);
        // The count is asserted because the loop below uses the same index for c.unimplemented,
        // which also fixes the order of the warnings: the parent's first.
        ASSERT_EQ(warnings.size(), c.warned ? c.unimplemented.size() : 0u);
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            // "Draw of Shape" is cut at the first and the last blank: "Draw" is the method and
            // "Shape" the class that declares it, whose file the warning has to name.
            const std::string method = c.unimplemented[i].substr(0, c.unimplemented[i].find(' '));
            const std::string declarer = c.unimplemented[i].substr(c.unimplemented[i].rfind(' ') + 1);
            EXPECT_EQ(warnings[i].code, "abstract-unimplemented");
            EXPECT_NE(warnings[i].message.find("abstract method \"" + method + "\" of " + declarer + " (" +
                                               (Folder("out") / (declarer + ".asm")).string() + ")"),
                      std::string::npos)
                << warnings[i].message;
        }
    }
    // Without the whole chain nothing is said: the note that the checks were skipped says why.
    fs::remove(Folder("out") / "Shape.asm");
    // Circle's file from the last case is still there, so the search gets past the parent and
    // stops at the missing Shape.
    ClassDescription orphan = Loaded(child("Ring", "Circle", nothing));
    EXPECT_TRUE(CheckAbstractMethods(orphan, Find("Ring", "Circle")).empty());
}

}  // namespace
// The rule over a plain chain, root first, the class last: "method of
// link" for each method left, the parent's first.
TEST(unimplemented_abstract_methods, follow_the_nearest_definition) {
    // Makes one link of a chain from three lists of names: abstract methods, methods with a body,
    // and overrides. The views point to string literals, so they stay valid after the call.
    const auto link = [](std::vector<std::string_view> abstract, std::vector<std::string_view> withBody = {},
                         std::vector<std::string_view> overrides = {}) {
        ChainLink made{.methods = {}, .overrides = std::move(overrides)};
        // Abstract methods are entered before those with a body, whatever the order of the
        // arguments; within a list the given order is kept, and the result follows it.
        for (const std::string_view name : abstract) made.methods.push_back({name, true});
        for (const std::string_view name : withBody) made.methods.push_back({name, false});
        return made;
    };
    // The number is the link's index, 0 for the root. The last link is the class: its overrides
    // fill a slot, but its own methods are not looked at. So in "the class's own methods" Draw of
    // 0 stays although the class has a Draw with a body, and its abstract Spin is not listed. A
    // chain of one link has no ancestors and leaves nothing.
    const struct {
        const char* what;
        std::vector<ChainLink> chain;
        std::vector<std::string> left;
    } cases[] = {
        {"left", {link({"Draw"}), link({}), link({})}, {"Draw of 0"}},
        {"filled in the middle", {link({"Draw"}), link({}, {}, {"Draw"}), link({})}, {}},
        {"filled only below", {link({"Draw"}), link({}), link({}, {}, {"Draw"})}, {}},
        {"an abstract class in the middle", {link({"Area", "Draw"}), link({"Spin"}), link({})},
         {"Spin of 1", "Area of 0", "Draw of 0"}},
        {"declared abstract twice", {link({"Draw", "Area"}), link({"Draw"}), link({})}, {"Draw of 1", "Area of 0"}},
        {"declared anew with a body", {link({"Draw"}), link({}, {"Draw"}), link({})}, {}},
        {"with a body above, abstract below", {link({}, {"Draw"}), link({"Draw"}), link({})}, {"Draw of 1"}},
        {"filled, then abstract again", {link({"Draw"}), link({}, {}, {"Draw"}), link({"Draw"}), link({})},
         {"Draw of 2"}},
        {"the destructor", {link({"destructor", "Draw"}), link({})}, {"Draw of 0"}},
        {"the class's own methods", {link({"Draw"}), link({"Spin"}, {"Draw"})}, {"Draw of 0"}},
        {"no ancestor", {link({"Draw"})}, {}},
        {"no chain", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> left;
        // Compared as a list, so the order is tested too: nearer links first, and within a link
        // the order of declaration, as in "Spin of 1", "Area of 0", "Draw of 0".
        for (const UnimplementedMethod& method : UnimplementedAbstractMethods(c.chain))
            left.push_back(std::string(method.name) + " of " + std::to_string(method.link));
        EXPECT_EQ(left, c.left);
    }
}

}  // namespace quorvex::inheritance
