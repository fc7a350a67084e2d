/*
 * Deletes and replaces entries of the method and variable lists and checks what follows for the
 * accessors derived from a variable, for the order of the lists and for the trace. The lists are
 * filled through AddRecord and AddVariable, one edit is made, and the names left are compared in
 * list order. An expected trace is built from record pointers before the edit, because the edit
 * removes those records. Fixture empties its trace after filling the lists, so that what it holds
 * afterwards comes from the edit alone.
 */
#include <gtest/gtest.h>

#include "support/fakes.hpp"
#include "window/entry_edit.hpp"

namespace quorvex::testing {
namespace {

// Keeps list order and repeated names, so one comparison checks the sorting, the number of entries
// and their names together.
template <typename List>
std::vector<std::string> Names(const List& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list.TextAt(i));
    return names;
}

// Gives the first match, so with two entries "getX" the later one has to be reached by its index.
// A missing name gives Count(), which is one past the last entry and no valid index for RecordAt.
template <typename List>
std::size_t IndexOf(const List& list, std::string_view name) {
    for (std::size_t i = 0; i < list.Count(); ++i)
        if (list.TextAt(i) == name) return i;
    return list.Count();
}

// Goes through TraceLine and TraceValue, so the expected lines follow the real trace format. The
// records must be named in the order in which the edit deletes them.
std::string DeletedTrace(std::initializer_list<const void*> records) {
    MemoryTrace trace;
    for (const void* record : records) TraceLine(trace, trace_label::kDeleted, TraceValue(record));
    return trace.bytes;
}

// Move, a plain getX of the user's own, and the variables X (get and set,
// WORD) and Y (set only, BYTE).
struct Fixture {
    Fixture() {
        AddRecord(methods, NewMethod("Move", ", :DWORD", "Moves"));
        AddRecord(methods, NewMethod("getX", "", "the user's own"));
        AddVariable(methods, variables, "X", TypeCode::Word, "0", kMakeGetter | kMakeSetter, trace);
        AddVariable(methods, variables, "Y", TypeCode::Byte, "1", kMakeSetter, trace);
        // Without this the lines traced by AddVariable would stand before those of the edit, and
        // the exact comparisons of the trace would fail.
        trace.bytes.clear();
    }
    // The name must be in the list. The reference points into the list's own record and must not
    // be used once that entry is deleted.
    VariableRecord& Variable(std::string_view name) { return *variables.RecordAt(IndexOf(variables, name)); }
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
};

TEST(entry_edit_test, deleting_a_variable_removes_its_derived_accessors_only) {
    Fixture f;
    // The order ignores case: by bytes "Move" would come before "getX". The user's own getX was
    // added first and stands at 0, the derived getter at 1.
    ASSERT_EQ(Names(f.methods), (std::vector<std::string>{"getX", "getX", "Move", "setX", "setY"}));
    const VariableRecord* x = &f.Variable("X");
    const MethodRecord* getter = f.methods.RecordAt(1);
    const MethodRecord* setter = f.methods.RecordAt(3);
    ASSERT_EQ(getter->kind, MethodKind::Getter);
    // The variable goes first, then its getter, then its setter.
    const std::string expected = DeletedTrace({x, getter, setter});
    DeleteVariableEntry(f.variables, IndexOf(f.variables, "X"), f.methods, f.trace);
    EXPECT_EQ(Names(f.variables), std::vector<std::string>{"Y"});
    // Name alone cannot tell the two getX apart, so the description below shows that the one left
    // is the user's.
    EXPECT_EQ(Names(f.methods), (std::vector<std::string>{"getX", "Move", "setY"}));
    EXPECT_EQ(FieldText(f.methods.RecordAt(0)->description), "the user's own");
    EXPECT_EQ(f.trace.bytes, expected);
}

// A name of 29 to 31 characters gives cut accessor names; they are found.
TEST(entry_edit_test, accessors_of_a_long_name_are_found_by_their_cut_names) {
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
    // With "get" or "set" before it the name has 33 characters, so a search for the uncut accessor
    // name would find nothing.
    const std::string name(30, 'L');
    AddVariable(methods, variables, name, TypeCode::Dword, "0", kMakeGetter | kMakeSetter, trace);
    EXPECT_EQ(DerivedAccessorIndexes(methods, *variables.RecordAt(0)), (std::vector<std::size_t>{0, 1}));
    DeleteVariableEntry(variables, 0, methods, trace);
    EXPECT_EQ(methods.Count(), 0u);
}

// Two variables of one name: deleting one takes one getter and one setter.
TEST(entry_edit_test, a_variable_of_a_repeated_name_takes_one_accessor_of_each_kind) {
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
    AddVariable(methods, variables, "X", TypeCode::Dword, "0", kMakeGetter, trace);
    // The methods are now getX, getX and setX. Accessors are matched by name and kind, so deleting
    // either X takes one getX and the setX.
    AddVariable(methods, variables, "X", TypeCode::Dword, "1", kMakeGetter | kMakeSetter, trace);
    DeleteVariableEntry(variables, 0, methods, trace);
    EXPECT_EQ(Names(methods), std::vector<std::string>{"getX"});
    EXPECT_EQ(Names(variables), std::vector<std::string>{"X"});
}

TEST(entry_edit_test, the_current_choice_gives_the_ticks_and_the_type) {
    Fixture f;
    const AccessorChoice x = CurrentAccessorChoice(f.methods, f.Variable("X"));
    EXPECT_EQ(x.AccessorFlags, kMakeGetter | kMakeSetter);
    EXPECT_EQ(x.LastVarType, TypeCode::Word);
    const AccessorChoice y = CurrentAccessorChoice(f.methods, f.Variable("Y"));
    EXPECT_EQ(y.AccessorFlags, kMakeSetter);
    EXPECT_EQ(y.LastVarType, TypeCode::Byte);
}

// Move stands at index 2 and Area sorts to 0. The index returned is the new place, not the old
// one, and the deletion of the old record is the one line traced.
TEST(entry_edit_test, replacing_a_method_places_it_by_its_new_name) {
    Fixture f;
    const std::size_t move = IndexOf(f.methods, "Move");
    const MethodRecord* old = f.methods.RecordAt(move);
    const std::string expected = DeletedTrace({old});
    const auto index = ReplaceEntry(f.methods, move, NewMethod("Area", ", :WORD", "Gives the area"), f.trace);
    EXPECT_EQ(index, std::optional<std::size_t>{0});
    EXPECT_EQ(Names(f.methods), (std::vector<std::string>{"Area", "getX", "getX", "setX", "setY"}));
    EXPECT_EQ(FieldText(f.methods.RecordAt(0)->protoList), ", :WORD");
    EXPECT_EQ(f.trace.bytes, expected);
}

// Renamed from X to Z, DWORD, getter only: setX and getX go, getZ comes.
TEST(entry_edit_test, replacing_a_variable_derives_its_accessors_anew) {
    Fixture f;
    const AccessorChoice choice{kMakeGetter, TypeCode::Dword};
    const auto index = ReplaceVariableEntry(f.variables, IndexOf(f.variables, "X"),
                                            NewVariable("Z", TypeCode::Dword, "5"), choice, f.methods, f.trace);
    // X was at 0 and Y at 1. With X gone Y moves up to 0, and Z comes after it.
    EXPECT_EQ(index, std::optional<std::size_t>{1});
    EXPECT_EQ(Names(f.variables), (std::vector<std::string>{"Y", "Z"}));
    // The fixture had two getX, so one is still there after the derived one went.
    EXPECT_EQ(Names(f.methods), (std::vector<std::string>{"getX", "getZ", "Move", "setY"}));
    const MethodRecord* getZ = f.methods.RecordAt(1);
    EXPECT_EQ(getZ->kind, MethodKind::Getter);
    EXPECT_EQ(getZ->type, TypeCode::Dword);
    EXPECT_NE(f.trace.bytes.find("GHeap>:  "), std::string::npos);
}

}  // namespace
}  // namespace quorvex::testing
