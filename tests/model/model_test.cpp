/*
 * Checks the sorted record lists, the accessor records derived from a variable, and the building
 * of a type list in a fixed buffer. The tests put records into lists through AddRecord or
 * AddVariable, then read back the entry texts, the attached records and the trace bytes. No test
 * shares a list or a trace with another. Where names are equal, descriptions or kinds tell the
 * records apart.
 */
#include <gtest/gtest.h>

#include "common/hex.hpp"
#include "model/accessors.hpp"
#include "model/proto_list.hpp"
#include "model/record_vector.hpp"
#include "support/fakes.hpp"

namespace quorvex::testing {
namespace {

// Reads the texts of the entries, not the records attached to them, so a test can check the order
// of the list apart from its records.
std::vector<std::string> Names(const TestMethodList& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list.TextAt(i));
    return names;
}

TEST(model_test, list_sorts_without_regard_to_case_and_puts_equal_names_behind) {
    TestMethodList methods;
    for (const char* name : {"Move", "getX", "alpha", "MOVE", "Beta", "move"})
        AddRecord(methods, NewMethod(name, "", name));
    EXPECT_EQ(Names(methods), (std::vector<std::string>{"alpha", "Beta", "getX", "Move", "MOVE", "move"}));
    // The description repeats the name given at adding, so this finds a record attached at another
    // index than its entry, which the names alone would not show.
    for (std::size_t i = 0; i < methods.Count(); ++i)
        EXPECT_EQ(FieldText(methods.RecordAt(i)->description), methods.TextAt(i)) << "record attached at " << i;
}

TEST(model_test, one_sort_gives_the_order_of_adding_one_by_one) {
    // Repeated names and names that differ just in case give ties. "[" and "_x" lie between the
    // upper and lower case letters in ASCII, so their place depends on which way case is folded.
    // Bytes above 0x7F are negative where char is signed, which can change a comparison.
    const char* const names[] = {"Move", "getX", "MOVE", "alpha", "Mov", "move", "Move", "\xE9t\xE9", "\xC9T\xC9",
                                 "_x",   "ALPHA", "Move2", "mOVE", "zeta", "a\x80", "a", "A", "[", "Z"};
    TestMethodList oneByOne;
    RecordVector<MethodRecord> sortedOnce;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // The index serves as the description, since equal names cannot show which record came
        // first: "Move" is added at 0 and again at 6.
        const std::string tag = std::to_string(i);
        AddRecord(oneByOne, NewMethod(names[i], "", tag));
        AddRecord(sortedOnce, NewMethod(names[i], "", tag));
    }
    // For the tags to match, this sort has to leave equal names in the order of adding, as the
    // sorted list does.
    sortedOnce.SortByName();
    ASSERT_EQ(sortedOnce.Count(), oneByOne.Count());
    for (std::size_t i = 0; i < oneByOne.Count(); ++i)
        EXPECT_EQ(FieldText(sortedOnce.RecordAt(i)->description), FieldText(oneByOne.RecordAt(i)->description))
            << "at " << i;
}

TEST(model_test, accessors_follow_the_flags_getter_first) {
    const struct {
        std::uint32_t flags;
        std::vector<std::string> names;
    } cases[] = {
        {0, {}},
        {kMakeGetter, {"getCount"}},
        {kMakeSetter, {"setCount"}},
        {kMakeGetter | kMakeSetter, {"getCount", "setCount"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        TestMethodList methods;
        TestVariableList variables;
        MemoryTrace trace;
        AddVariable(methods, variables, "Count", TypeCode::Dword, "0", c.flags, trace);
        EXPECT_EQ(Names(methods), c.names);
        // One trace line is due for each accessor, in the order of deriving. Building them in list
        // order tests that order: getCount sorts before setCount, so a setter derived first would
        // give the two lines the other way round. Flags of 0 must leave the trace empty.
        std::string expectedTrace;
        for (std::size_t i = 0; i < methods.Count(); ++i) {
            char digits[kHexTextSize];
            FormatHexH(TraceValue(methods.RecordAt(i)), digits);
            expectedTrace += std::string("GHeap>:  ") + digits + "\r\n";
        }
        EXPECT_EQ(trace.bytes, expectedTrace);
    }
}

TEST(model_test, accessor_records_carry_kind_type_list_and_description) {
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
    AddVariable(methods, variables, "Flags", TypeCode::Word, "0", kMakeGetter | kMakeSetter, trace);
    // The references below need both records, so the test stops here when one is absent.
    ASSERT_EQ(methods.Count(), 2u);
    const MethodRecord& getter = *methods.RecordAt(0);
    const MethodRecord& setter = *methods.RecordAt(1);
    EXPECT_EQ(getter.kind, MethodKind::Getter);
    EXPECT_EQ(getter.type, TypeCode::Word);
    EXPECT_EQ(FieldText(getter.protoList), "");
    EXPECT_EQ(FieldText(getter.description), "Method: get the value of Flags in eax");
    EXPECT_EQ(setter.kind, MethodKind::Setter);
    EXPECT_EQ(setter.type, TypeCode::Word);
    // The entry keeps its leading comma and blank, the same form in which AppendProtoEntry adds
    // types to a list.
    EXPECT_EQ(FieldText(setter.protoList), ", :WORD");
    EXPECT_EQ(FieldText(setter.description), "Method: set the value of Flags");
    EXPECT_EQ(FieldText(variables.RecordAt(0)->name), "Flags");
}

TEST(model_test, long_variable_names_give_terminated_accessor_names_of_at_most_31) {
    // With "get" in front these lengths give 31, 32 and 34 characters: the first just fits, the
    // others lose 1 and 3.
    for (const std::size_t length : {28u, 29u, 31u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'v');
        TestMethodList methods;
        TestVariableList variables;
        MemoryTrace trace;
        AddVariable(methods, variables, name, TypeCode::Byte, "0", kMakeGetter, trace);
        const MethodRecord& getter = *methods.RecordAt(0);
        // The conversion reads up to the terminator, so a name without one would come out longer
        // than 31 characters.
        EXPECT_EQ(std::string(getter.name), ("get" + name).substr(0, 31));
        // The description is not cut: for 31 characters it takes 25 + 31 + 7 = 63.
        EXPECT_EQ(FieldText(getter.description), "Method: get the value of " + name + " in eax");
    }
}

TEST(model_test, a_user_method_named_like_an_accessor_stays_beside_it) {
    TestMethodList methods;
    TestVariableList variables;
    MemoryTrace trace;
    AddRecord(methods, NewMethod("getX", "", "typed by the user"));
    AddVariable(methods, variables, "X", TypeCode::Dword, "0", kMakeGetter, trace);
    ASSERT_EQ(methods.Count(), 2u);
    // Equal names keep the order of adding, so the user's method stays first and the kind shows
    // which is which.
    EXPECT_EQ(methods.RecordAt(0)->kind, MethodKind::Plain);
    EXPECT_EQ(methods.RecordAt(1)->kind, MethodKind::Getter);
}

// A list that refuses every entry, as a full list control would.
class RefusingList final : public RecordList<MethodRecord> {
public:
    // The empty result tells the caller that there is no index to attach a record to.
    std::optional<std::size_t> AddEntry(const MethodRecord&) override { return std::nullopt; }
    void Attach(std::size_t, std::unique_ptr<MethodRecord>) override { ++attached; }
    std::size_t Count() const override { return 0; }
    MethodRecord* RecordAt(std::size_t) const override { return nullptr; }
    std::optional<std::size_t> SelectedIndex() const override { return std::nullopt; }
    std::unique_ptr<MethodRecord> Detach(std::size_t) override { return nullptr; }
    void RemoveEntry(std::size_t) override {}
    // Stays 0 as long as callers stop after a refused entry.
    int attached = 0;
};

// The sanitizer build reports a record that a refused add loses.
TEST(model_test, a_refused_add_attaches_nothing_and_frees_the_record) {
    RefusingList methods;
    MemoryTrace trace;
    auto variable = NewVariable("X", TypeCode::Dword, "0");
    // Called directly, because AddVariable takes a TestMethodList. Both flags are set, so a getter
    // and a setter are each refused.
    DeriveAccessors(*variable, AccessorChoice{kMakeGetter | kMakeSetter, TypeCode::Dword}, methods, trace);
    EXPECT_FALSE(AddRecord(methods, NewMethod("Move", "", "")).has_value());
    EXPECT_EQ(methods.attached, 0);
}

TEST(model_test, detach_and_remove_leave_the_other_entries_in_order) {
    TestMethodList methods;
    for (const char* name : {"a", "b", "c"}) AddRecord(methods, NewMethod(name, "", ""));
    // Detach hands over the record but leaves its entry in place. If it dropped the entry too, the
    // RemoveEntry(1) that follows would take "c".
    std::unique_ptr<MethodRecord> taken = methods.Detach(1);
    methods.RemoveEntry(1);
    EXPECT_EQ(FieldText(taken->name), "b");
    EXPECT_EQ(Names(methods), (std::vector<std::string>{"a", "c"}));
    // "c" has moved from index 2 to 1, and its record must have moved along with its text.
    EXPECT_EQ(FieldText(methods.RecordAt(1)->name), "c");
}

TEST(model_test, type_entries_append_in_turn) {
    char buffer[kProtoWorkingSize] = "";
    std::size_t length = 0;
    for (const TypeCode type : {TypeCode::Dword, TypeCode::Word, TypeCode::Byte}) {
        ASSERT_TRUE(AppendProtoEntry(buffer, length, ProtoEntryText(type)));
        // AppendProtoEntry takes the length by value, so the caller moves it on: 0, 8, 15, then
        // 22.
        length += ProtoEntryText(type).size();
    }
    EXPECT_STREQ(buffer, ", :DWORD, :WORD, :BYTE");
}

// The working buffer sits between guard bytes that nothing may touch.
TEST(model_test, a_type_entry_that_does_not_fit_leaves_the_list_unchanged) {
    const struct {
        // An entry fits when the length, its own size and 1 for the terminator come to at most
        // 128: 120 + 7 + 1 does, 121 + 7 + 1 does not.
        std::size_t length;
        TypeCode type;
        bool appended;
    } cases[] = {
        {119, TypeCode::Dword, true},   // 127 characters and the terminator
        {120, TypeCode::Dword, false},
        {120, TypeCode::Word, true},
        {121, TypeCode::Word, false},
        {121, TypeCode::Byte, false},
        {127, TypeCode::Byte, false},   // what a read of a longer field gives
        {128, TypeCode::Byte, false},   // no terminator inside the buffer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " + " + std::string(ProtoEntryText(c.type)));
        std::string storage(8 + kProtoWorkingSize + 8, 'G');
        const std::span<char> buffer(storage.data() + 8, kProtoWorkingSize);
        std::fill_n(buffer.begin(), std::min(c.length, kProtoWorkingSize), 'p');
        // At length 128 the text fills the buffer and a terminator would land in the guard bytes,
        // so none is written.
        if (c.length < kProtoWorkingSize) buffer[c.length] = '\0';
        const std::string before = storage;

        EXPECT_EQ(AppendProtoEntry(buffer, c.length, ProtoEntryText(c.type)), c.appended);
        std::string expected = before;
        // The entry starts on the old terminator and brings a new one. For 119 + DWORD this
        // replaces bytes 127 to 135 of the storage, the last before the rear guard at 136. A
        // refused entry must leave all bytes as they were, so even a partial write fails the
        // comparison.
        if (c.appended) expected.replace(8 + c.length, ProtoEntryText(c.type).size() + 1,
                                         std::string(ProtoEntryText(c.type)) + '\0');
        EXPECT_EQ(storage, expected);
    }
}

}  // namespace
}  // namespace quorvex::testing
