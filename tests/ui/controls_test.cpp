// The window's interfaces over real controls: list boxes, fields, the status
// line and the standard output handle, and BUILD running over all of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/hex.hpp"
#include "files/class_file_name.hpp"
#include "model/accessors.hpp"
#include "model/free_records.hpp"
#include "resource.h"
#include "support/fakes.hpp"
#include "test_window.hpp"
#include "ui/control_texts.hpp"
#include "ui/list_box_records.hpp"
#include "ui/std_handle_trace.hpp"
#include "ui/win32_class_file.hpp"
#include "window/build_command.hpp"

namespace quorvex::ui {
namespace {

using quorvex::testing::NewMethod;
using quorvex::testing::NewVariable;
using quorvex::testing::ReadFixture;

// Builds the line expected for one freed record. The digits are computed, not written as a
// literal, because records are made on the heap and their addresses differ from run to run.
std::string TraceLineText(std::string_view label, const void* record) {
    char digits[kHexTextSize];
    FormatHexH(TraceValue(record), digits);
    return std::string(label) + digits + "\r\n";
}

TEST(list_box_records_test, entries_sort_by_name_and_own_their_records) {
    TestWindow window;
    ListBoxRecordList<MethodRecord> methods(window.Control(IDL_MAIN_METHODS));
    std::vector<const MethodRecord*> added;
    for (const char* name : {"Move", "setX", "getX"}) {
        auto record = NewMethod(name, "", "");
        // The raw pointer is taken before the move empties the unique_ptr, so that later checks
        // can tell which record sits at which entry: added[0] is Move, added[1] setX, added[2]
        // getX.
        added.push_back(record.get());
        ASSERT_TRUE(AddRecord(methods, std::move(record)));
    }
    ASSERT_EQ(methods.Count(), 3u);
    // Sorted without regard to case: getX, Move, setX.
    const struct {
        const char* text;
        const MethodRecord* record;
    } expected[] = {{"getX", added[2]}, {"Move", added[0]}, {"setX", added[1]}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(window.ListText(IDL_MAIN_METHODS, static_cast<int>(i)), expected[i].text);
        EXPECT_EQ(methods.RecordAt(i), expected[i].record);
    }

    // With nothing selected the index is an empty optional, which keeps that case apart from a
    // selected entry 0.
    EXPECT_FALSE(methods.SelectedIndex());
    SendMessageA(window.Control(IDL_MAIN_METHODS), LB_SETCURSEL, 1, 0);
    EXPECT_EQ(methods.SelectedIndex(), std::optional<std::size_t>(1));

    // Detach hands the record to the caller but leaves the entry in the list, so the count stays 3
    // until RemoveEntry. Entry 1 is Move; once it is removed, setX moves up from index 2 to 1.
    std::unique_ptr<MethodRecord> taken = methods.Detach(1);
    EXPECT_EQ(taken.get(), added[0]);
    EXPECT_EQ(methods.RecordAt(1), nullptr);  // the entry no longer owns it
    EXPECT_EQ(methods.Count(), 3u);
    methods.RemoveEntry(1);
    ASSERT_EQ(methods.Count(), 2u);
    EXPECT_EQ(window.ListText(IDL_MAIN_METHODS, 1), "setX");
    EXPECT_EQ(methods.RecordAt(1), added[1]);
    EXPECT_EQ(methods.RecordAt(5), nullptr);
}

TEST(list_box_records_test, entry_text_stops_at_the_end_of_an_unterminated_name) {
    TestWindow window;
    ListBoxRecordList<VariableRecord> variables(window.Control(IDL_MAIN_VARIABLES));
    auto record = NewVariable("", TypeCode::Byte, "1");
    std::memset(record->name, 'N', sizeof record->name);  // no terminator; the directive follows
    ASSERT_TRUE(AddRecord(variables, std::move(record)));
    // The text must end with the name array, at 32 characters; a copy that ran on to the next zero
    // byte would take in the directive too.
    EXPECT_EQ(window.ListText(IDL_MAIN_VARIABLES, 0), std::string(32, 'N'));
}

TEST(control_fields_test, reads_cut_at_the_byte_limit_and_writes_set_the_control) {
    TestWindow window;
    ControlFields fields(window.Window());
    window.SetText(IDE_MAIN_CLASS_NAME, std::string(200, 'c'));
    window.SetText(IDE_MAIN_PARENT_NAME, "Shape");
    window.SetText(IDT_MAIN_SAVE_PATH, "C:\\Work\\");

    char buffer[128];
    std::memset(buffer, 'x', sizeof buffer);
    // Of the 200 characters, 127 fit into 128 bytes beside the terminator, and the returned length
    // leaves the terminator out. The buffer was filled with x, so the zero in its last byte must
    // come from Read.
    EXPECT_EQ(fields.Read(Field::ClassName, buffer), 127u);
    EXPECT_EQ(std::string(buffer, 128), std::string(127, 'c') + '\0');
    EXPECT_EQ(fields.Read(Field::ParentName, buffer), 5u);
    EXPECT_STREQ(buffer, "Shape");
    EXPECT_EQ(fields.Read(Field::SavePath, buffer), 8u);
    EXPECT_STREQ(buffer, "C:\\Work\\");

    window.SetText(IDE_MAIN_CLASS_NAME, "");
    EXPECT_EQ(fields.Read(Field::ClassName, buffer), 0u);
    // An empty span has no room even for a terminator, and gives 0 as well.
    EXPECT_EQ(fields.Read(Field::ClassName, std::span<char>()), 0u);

    fields.Write(Field::ClassName, kClassNameWarning);
    EXPECT_EQ(window.Text(IDE_MAIN_CLASS_NAME), kClassNameWarning);
    EXPECT_EQ(window.Text(IDE_MAIN_PARENT_NAME), "Shape");
}

TEST(control_status_line_test, shows_the_whole_text) {
    TestWindow window;
    ControlStatusLine status(window.Control(IDT_MAIN_STATUS));
    const std::string longest = "Writing: " + std::string(259, 'p') + "...";  // 271 characters
    status.Show(longest);
    EXPECT_EQ(window.Text(IDT_MAIN_STATUS), longest);
    status.Show("");
    EXPECT_EQ(window.Text(IDT_MAIN_STATUS), "");
}

TEST(std_handle_trace_test, fetches_the_handle_at_every_write) {
    TempFolder folder;
    StdHandleTrace trace;
    {
        CapturedStdout first(folder.Path() + "\\first.txt");
        EXPECT_EQ(trace.Write("one"), 3u);
        // One trace object writes under both captures. A handle kept from the first write would
        // send the second text to first.txt too.
        CapturedStdout second(folder.Path() + "\\second.txt");
        EXPECT_EQ(trace.Write("two\r\n"), 5u);
        EXPECT_EQ(first.Bytes(), "one");
        EXPECT_EQ(second.Bytes(), "two\r\n");
    }
    // The real handle is kept and put back, so that the null one does not outlast this test.
    const HANDLE previous = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, nullptr);  // as when started from the desktop
    EXPECT_EQ(trace.Write("lost"), 0u);
    SetStdHandle(STD_OUTPUT_HANDLE, previous);
}

TEST(free_records_test, traces_every_record_in_list_order_then_frees_it) {
    TestWindow window;
    ListBoxRecordList<MethodRecord> methods(window.Control(IDL_MAIN_METHODS));
    ListBoxRecordList<VariableRecord> variables(window.Control(IDL_MAIN_VARIABLES));
    for (const char* name : {"Zap", "alpha", "Move"}) AddRecord(methods, NewMethod(name, "", ""));
    for (const char* name : {"Y", "X"}) AddRecord(variables, NewVariable(name, TypeCode::Dword, "0"));

    // The expected text is built before anything is freed, since RecordAt gives null afterwards.
    // It goes by index, so the order is alpha, Move, Zap, then X, Y, and not the order of adding.
    std::string expected;
    for (std::size_t i = 0; i < 3; ++i) expected += TraceLineText(trace_label::kMethodFreed, methods.RecordAt(i));
    for (std::size_t i = 0; i < 2; ++i) expected += TraceLineText(trace_label::kVariableFreed, variables.RecordAt(i));

    quorvex::testing::MemoryTrace trace;
    FreeRecords(methods, trace_label::kMethodFreed, trace);
    FreeRecords(variables, trace_label::kVariableFreed, trace);
    EXPECT_EQ(trace.bytes, expected);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(methods.RecordAt(i), nullptr);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(variables.RecordAt(i), nullptr);

    // A second pass meets entries whose records are gone and must write no line for them.
    quorvex::testing::MemoryTrace again;
    FreeRecords(methods, trace_label::kMethodFreed, again);
    EXPECT_EQ(again.bytes, "");  // nothing is freed twice
}

// BUILD as the window runs it: fields, status line, lists, file and trace
// all real.
class BuildInWindow : public ::testing::Test {
protected:
    // The path ends in a backslash, so the class name Point leads to Point.asm inside the
    // temporary folder.
    void SetUp() override {
        window_.SetText(IDE_MAIN_CLASS_NAME, "Point");
        window_.SetText(IDT_MAIN_SAVE_PATH, folder_.Path() + "\\");
    }
    // Move is added by hand and DeriveAccessors adds getX and setX for the variable X, which makes
    // three methods.
    void AddPointExample() {
        AddRecord(methods_, NewMethod("Move", ", :DWORD, :DWORD", "Moves the point"));
        auto x = NewVariable("X", TypeCode::Dword, "0");
        // The reference is taken while x still points to the record. Moving a unique_ptr changes
        // the owner and not the record's address, so it stays good while the list holds the
        // record.
        const VariableRecord& added = *x;
        AddRecord(variables_, std::move(x));
        quorvex::testing::MemoryTrace accessorTrace;
        DeriveAccessors(added, AccessorChoice{kMakeGetter | kMakeSetter, TypeCode::Dword}, methods_, accessorTrace);
    }
    // The capture is in place before the command runs, and trace_ looks up the output handle at
    // every write, so the text returned is what this one BUILD wrote.
    std::string Build() {
        CapturedStdout output(folder_.Path() + "\\stdout.txt");
        BuildContext context{fields_, status_, trace_, files_, methods_, variables_, files::ClassFileNameProblem};
        BuildCommand(context);
        return output.Bytes();
    }

    // The order matters: window_ must be constructed before fields_, status_ and the two lists,
    // which take their handles from it. Destruction runs backwards, so the window outlives them.
    TestWindow window_;
    TempFolder folder_;
    ControlFields fields_{window_.Window()};
    ControlStatusLine status_{window_.Control(IDT_MAIN_STATUS)};
    StdHandleTrace trace_;
    Win32ClassFileCreator files_;
    ListBoxRecordList<MethodRecord> methods_{window_.Control(IDL_MAIN_METHODS)};
    ListBoxRecordList<VariableRecord> variables_{window_.Control(IDL_MAIN_VARIABLES)};
};

TEST_F(BuildInWindow, writes_the_worked_example_and_says_so) {
    AddPointExample();
    ASSERT_EQ(methods_.Count(), 3u);
    EXPECT_EQ(window_.ListText(IDL_MAIN_METHODS, 0), "getX");
    EXPECT_EQ(window_.ListText(IDL_MAIN_METHODS, 1), "Move");
    EXPECT_EQ(window_.ListText(IDL_MAIN_METHODS, 2), "setX");

    EXPECT_EQ(Build(), "Meth COunt:  00000003H\r\n");
    EXPECT_EQ(ReadFileBytes(folder_.Path() + "\\Point.asm"), ReadFixture("point.asm"));
    EXPECT_EQ(window_.Text(IDT_MAIN_STATUS), "File Written! " + folder_.Path() + "\\Point.asm");
    EXPECT_EQ(window_.Text(IDE_MAIN_CLASS_NAME), "Point");
    EXPECT_EQ(methods_.Count(), 3u);
}

TEST_F(BuildInWindow, without_methods_traces_the_count_and_says_nothing_was_written) {
    auto y = NewVariable("Y", TypeCode::Word, "1");
    AddRecord(variables_, std::move(y));
    // An old success text is set first, to show that BUILD replaces it.
    window_.SetText(IDT_MAIN_STATUS, "File Written!");
    EXPECT_EQ(Build(), "Meth COunt:  00000000H\r\n");
    EXPECT_EQ(GetFileAttributesA((folder_.Path() + "\\Point.asm").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(window_.Text(IDT_MAIN_STATUS), "Not Written! No Methods Listed");
}

// The warning goes into the field selected, so that typing replaces it.
TEST_F(BuildInWindow, empty_class_name_gets_the_warning_selected_and_the_warning_stays_no_name) {
    // Methods are present, so only the name can stop BUILD. The empty output shows that the name
    // is checked before the count is traced.
    AddPointExample();
    window_.SetText(IDE_MAIN_CLASS_NAME, "");
    EXPECT_EQ(Build(), "");
    const std::string warning = "  [ You Must Provide A Class Name Before Build ]";
    EXPECT_EQ(window_.Text(IDE_MAIN_CLASS_NAME), warning);
    const HWND field = window_.Control(IDE_MAIN_CLASS_NAME);
    EXPECT_EQ(GetFocus(), field);
    // EM_GETSEL packs the start into the low word and the end into the high word; 0 and 48, the
    // warning's length, mean that the whole text is selected.
    EXPECT_EQ(SendMessageA(field, EM_GETSEL, 0, 0), MAKELONG(0, warning.size()));
    EXPECT_EQ(window_.Text(IDT_MAIN_STATUS), "Not Written! No Class Name");
    // The warning in another case, or with text typed behind it, still counts as no name, and the
    // field gets the exact warning back.
    for (const char* text : {"  [ you must provide a class name before build ]",
                             "  [ You Must Provide A Class Name Before Build ]Shape"}) {
        window_.SetText(IDE_MAIN_CLASS_NAME, text);
        EXPECT_EQ(Build(), "");
        EXPECT_EQ(window_.Text(IDE_MAIN_CLASS_NAME), warning);
    }
}

TEST_F(BuildInWindow, a_missing_folder_shows_write_failed_and_makes_no_file) {
    AddPointExample();
    const std::string folder = folder_.Path() + "\\missing";
    window_.SetText(IDT_MAIN_SAVE_PATH, folder);
    // The count is traced before the file is tried, so its line appears although the write fails.
    EXPECT_EQ(Build(), "Meth COunt:  00000003H\r\n");
    const std::string status = window_.Text(IDT_MAIN_STATUS);
    // The prefix has 14 characters, so a size above 15 asks for at least two more that give the
    // reason.
    EXPECT_TRUE(status.starts_with("Write Failed! ") && status.size() > 15) << status;
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(window_.Text(IDE_MAIN_CLASS_NAME), "Point");
    EXPECT_EQ(window_.Text(IDT_MAIN_SAVE_PATH), folder);
}

}  // namespace
}  // namespace quorvex::ui
