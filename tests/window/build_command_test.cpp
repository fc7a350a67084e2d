/*
 * Runs the BUILD command on in-memory fields, files, status line and trace, and checks what each
 * of them holds afterwards. The tests pin down the order of the steps: a missing class name stops
 * the command before the method count is traced, the guard is asked before anything is shown, the
 * status line announces the path before its length is judged, and the file is closed before the
 * guard is asked for its closing words. Most tests go through the Build helper; those that need a
 * guard, other fields or another method list put together their own BuildContext.
 */
#include <gtest/gtest.h>

#include "files/class_file_name.hpp"
#include "support/fakes.hpp"
#include "window/build_command.hpp"
#include "window/fields_read_once.hpp"
#include "window/window_class.hpp"

namespace quorvex::testing {
namespace {

// Holds a fresh status line, trace and file store for one test and keeps only a reference to the
// example, which must therefore outlive it. Status texts and created paths add up over several
// runs of the same Build.
struct Build {
    explicit Build(PointExample& point) : point(point) {}
    void Run() {
        // The context is made anew for each run, so a test can change the example or the fakes in
        // between. Passing ClassFileNameProblem turns the check of file names on, and no guard is
        // given.
        BuildContext context{point.fields, status, trace, files, point.methods, point.variables,
                             files::ClassFileNameProblem};
        BuildCommand(context);
    }
    PointExample& point;
    RecordingStatus status;
    MemoryTrace trace;
    MemoryFiles files;
};

// An empty field, the warning itself in any case, and text typed behind a
// warning left in the field: each is no name, and the warning is put back.
TEST(build_command_test, no_class_name_puts_the_warning_into_the_field_and_says_so) {
    for (const char* text : {"", "  [ You Must Provide A Class Name Before Build ]",
                             "  [ you must provide a class name before build ]",
                             "  [ You Must Provide A Class Name Before Build ]Shape"}) {
        SCOPED_TRACE(text);
        PointExample point;
        point.fields.Write(Field::ClassName, text);
        Build build(point);
        // An earlier success stands in the status line first, so the test shows that it gets
        // replaced and does not linger beside a build that wrote nothing.
        build.status.Show("File Written! C:\\Earlier.asm");
        build.Run();
        EXPECT_EQ(point.fields.Text(Field::ClassName), "  [ You Must Provide A Class Name Before Build ]");
        EXPECT_EQ(point.fields.warned, std::vector<Field>{Field::ClassName});
        EXPECT_EQ(build.status.Last(), "Not Written! No Class Name");
        // The empty trace shows that the command stopped before it counted the methods, unlike the
        // build without methods, which does write its count.
        EXPECT_EQ(build.trace.bytes, "");
        EXPECT_TRUE(build.files.created.empty());
    }
}

TEST(build_command_test, names_that_merely_contain_the_warning_are_built) {
    // The warning counts only at the very start of the text, so an x in front makes it an ordinary
    // name. Leading blanks are kept as well: the second name gives \" Point.asm\" with its blank.
    for (const char* text : {"x  [ You Must Provide A Class Name Before Build ]", " Point"}) {
        SCOPED_TRACE(text);
        PointExample point;
        point.fields.Write(Field::ClassName, text);
        Build build(point);
        build.Run();
        EXPECT_EQ(build.files.created, std::vector<std::string>{std::string("C:\\") + text + ".asm"});
    }
}

TEST(build_command_test, no_methods_writes_only_the_count_trace) {
    PointExample point;
    Build build(point);
    // The example's own method list already holds three methods, so the test needs an empty list
    // and its own context. The fields hold no save path, which does not matter because the command
    // stops before it would write.
    MemoryFields fields;
    fields.Write(Field::ClassName, "Point");
    TestMethodList methods;
    AddRecord(point.variables, NewVariable("Y", TypeCode::Dword, "1"));  // variables alone don't count
    BuildContext context{fields, build.status, build.trace, build.files, methods, point.variables};
    BuildCommand(context);
    // The count is written as eight hexadecimal digits with an H behind them, here for zero
    // methods; the example's three give 00000003H.
    EXPECT_EQ(build.trace.bytes, "Meth COunt:  00000000H\r\n");
    EXPECT_EQ(build.status.shown, std::vector<std::string>{"Not Written! No Methods Listed"});
    EXPECT_TRUE(build.files.created.empty());
}

TEST(build_command_test, builds_the_worked_example) {
    PointExample point;
    Build build(point);
    build.Run();
    EXPECT_EQ(build.trace.bytes, "Meth COunt:  00000003H\r\n");
    // A successful build shows three texts in turn: the path before writing, a plain success, and
    // the success with the path, which is the one that stays.
    EXPECT_EQ(build.status.shown, (std::vector<std::string>{"Writing: C:\\Point.asm...", "File Written!",
                                                        "File Written! C:\\Point.asm"}));
    ASSERT_EQ(build.files.created, std::vector<std::string>{"C:\\Point.asm"});
    EXPECT_EQ(build.files.contents["C:\\Point.asm"], ReadFixture("point.asm"));
    EXPECT_EQ(build.files.closed, 1);
}

TEST(build_command_test, path_from_folder_and_class_name) {
    // A backslash is added only when the folder does not end in one. Two at the end are both kept,
    // and an empty folder still gets one, which gives \\Point.asm.
    const struct {
        std::string folder;
        std::string path;
    } cases[] = {
        {"C:\\", "C:\\Point.asm"},
        {"C:\\Projects\\Classes", "C:\\Projects\\Classes\\Point.asm"},
        {"C:\\Projects\\\\", "C:\\Projects\\\\Point.asm"},
        {"", "\\Point.asm"},
        {std::string(200, 'f'), std::string(200, 'f') + "\\Point.asm"},
        {std::string(200, 'f') + "\\", std::string(200, 'f') + "\\Point.asm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        PointExample point;
        point.fields.Write(Field::SavePath, c.folder);
        Build build(point);
        build.Run();
        EXPECT_EQ(build.files.created, std::vector<std::string>{c.path});
        EXPECT_EQ(build.status.shown.front(), "Writing: " + c.path + "...");
    }
}

TEST(build_command_test, long_class_name_names_the_file_with_up_to_127_characters) {
    PointExample point;
    const std::string name = "ExtraordinarilyLongClassNameForTesting";
    point.fields.Write(Field::ClassName, name + std::string(100, 'x'));
    Build build(point);
    build.Run();
    // The name has 38 + 100 = 138 characters, and the file name keeps the first 127 of them, which
    // are the 38 letters and 89 of the x.
    const std::string expected = "C:\\" + (name + std::string(100, 'x')).substr(0, 127) + ".asm";
    ASSERT_EQ(build.files.created, std::vector<std::string>{expected});
    // Inside the file the name is cut shorter, to 31 characters, so the text in the guard ends in
    // the middle of the full name, after \"For\".
    EXPECT_TRUE(build.files.contents[expected].starts_with("IFNDEF _ExtraordinarilyLongClassNameFor_\n"));
}

// MAX_PATH counts the terminator: a path of 259 characters is created, one
// of 260 is not even tried.
TEST(build_command_test, a_path_fits_with_up_to_259_characters) {
    // The length is folder + backslash + class name + 4 for \".asm\": 200 + 1 + 54 + 4 = 259 fits,
    // and one more P makes 260. A folder that ends in a backslash gets no second one, so 255 + 1 +
    // 4 = 260. The name of 130 characters counts only as 127, which gives 122 + 1 + 127 + 4 = 254.
    const struct {
        std::string folder;
        std::string className;
        std::size_t pathLength;
    } cases[] = {
        {std::string(200, 'f'), std::string(54, 'P'), 259},
        {std::string(200, 'f'), std::string(55, 'P'), 260},
        {std::string(253, 'f'), "P", 259},
        {std::string(254, 'f') + "\\", "P", 260},
        {std::string(254, 'f'), "P", 260},
        {std::string(122, 'f'), std::string(127, 'P') + "cut", 254},
        {std::string(127, 'f'), std::string(127, 'P'), 259},
        {std::string(128, 'f'), std::string(127, 'P'), 260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.folder.size()) + " + " + std::to_string(c.className.size()));
        PointExample point;
        point.fields.Write(Field::SavePath, c.folder);
        point.fields.Write(Field::ClassName, c.className);
        Build build(point);
        build.Run();
        const std::string path = ClassFilePath(c.folder, c.className.substr(0, 127));
        // Checks the table itself first, since a wrong length there would send the case into the
        // wrong branch below.
        ASSERT_EQ(path.size(), c.pathLength);
        // The count is traced for a path that is too long as well, because the length is judged
        // only after the methods are counted.
        EXPECT_EQ(build.trace.bytes, "Meth COunt:  00000003H\r\n");
        EXPECT_EQ(point.fields.Text(Field::ClassName), c.className);
        if (c.pathLength <= 259) {
            EXPECT_EQ(build.files.created, std::vector<std::string>{path});
            EXPECT_EQ(build.status.Last(), "File Written! " + path);
        } else {
            EXPECT_TRUE(build.files.created.empty());
            EXPECT_EQ(build.status.shown,
                      (std::vector<std::string>{"Writing: " + path + "...",
                                                "Write Failed! The path is longer than 259 characters."}));
        }
    }
}

// The folder is read through the whole path buffer: up to 259 characters,
// the longest that Browse Path shows, and too long for any file.
TEST(build_command_test, a_folder_longer_than_the_path_buffer_is_cut_to_259_characters) {
    PointExample point;
    point.fields.Write(Field::SavePath, std::string(300, 'f'));
    Build build(point);
    build.Run();
    // The 300 characters are cut to 259, and \"\\Point.asm\" adds 10, so the path has 269
    // characters and is refused.
    EXPECT_EQ(build.status.shown,
              (std::vector<std::string>{"Writing: " + std::string(259, 'f') + "\\Point.asm...",
                                        "Write Failed! The path is longer than 259 characters."}));
    EXPECT_TRUE(build.files.created.empty());
}

TEST(build_command_test, a_file_that_cannot_be_created_shows_write_failed_and_the_reason) {
    PointExample point;
    Build build(point);
    build.files.refuse = true;
    build.files.reason = "Access denied.";
    build.Run();
    EXPECT_EQ(build.status.shown,
              (std::vector<std::string>{"Writing: C:\\Point.asm...", "Write Failed! Access denied."}));
    // The fake lists a path in created even when it refuses it, so an empty list in the other
    // tests means that creating was not even tried.
    EXPECT_EQ(build.files.created, std::vector<std::string>{"C:\\Point.asm"});
    EXPECT_TRUE(build.files.contents.empty());
    EXPECT_EQ(build.trace.bytes, "Meth COunt:  00000003H\r\n");
    // A failed build must leave the user's entries as they were, so that it can be tried again.
    EXPECT_EQ(point.fields.Text(Field::ClassName), "Point");
    EXPECT_EQ(point.methods.Count(), 3u);
}

TEST(build_command_test, failed_writes_show_write_failed_and_close_the_file) {
    PointExample point;
    Build build(point);
    build.files.failWrites = true;
    build.Run();
    // The failure is shown twice, where a successful build shows its two success texts. The file
    // was created before the writes failed, so it still has to be closed, exactly once.
    EXPECT_EQ(build.status.shown, (std::vector<std::string>{"Writing: C:\\Point.asm...", "Write Failed!", "Write Failed!"}));
    EXPECT_EQ(build.files.closed, 1);
}

// The names a Windows file name cannot be, refused before any file is made.
TEST(build_command_test, a_class_name_that_cannot_name_a_file_is_refused) {
    // Positions in the messages count from 1, so the colon in a:b is character 2. A device name is
    // refused in any case and with an extension behind it, and the message quotes only the part
    // before the dot. A name of blanks is not an empty field: it gets the message about its last
    // character, not the warning. The name \"..\" has a message of its own, although it ends in a
    // dot too.
    const struct {
        const char* name;
        const char* status;
    } cases[] = {
        {"a:b", "Not Written! Class Name: character 2 (':') cannot stand in a file name"},
        {"a?b", "Not Written! Class Name: character 2 ('?') cannot stand in a file name"},
        {"a\\b", "Not Written! Class Name: character 2 ('\\') cannot stand in a file name"},
        {"CON", "Not Written! Class Name: \"CON\" is a device on Windows and cannot name a file"},
        {"com\xB9.x", "Not Written! Class Name: \"com\xB9\" is a device on Windows and cannot name a file"},
        {"Point.", "Not Written! Class Name: ends in a dot, which Windows drops from a file name"},
        {"   ", "Not Written! Class Name: ends in a space, which Windows drops from a file name"},
        {"..", "Not Written! Class Name: \"..\" is not a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointExample point;
        point.fields.Write(Field::ClassName, c.name);
        Build build(point);
        build.Run();
        EXPECT_EQ(build.status.shown, std::vector<std::string>{c.status});
        EXPECT_TRUE(build.files.created.empty());
        // Unlike a missing name, a refused one stays in the field, so the user can correct it.
        EXPECT_EQ(point.fields.Text(Field::ClassName), c.name);
    }
}

TEST(build_command_test, building_twice_replaces_the_file_with_the_same_bytes) {
    PointExample point;
    Build build(point);
    build.Run();
    const std::string first = build.files.contents["C:\\Point.asm"];
    build.Run();
    // The second build creates the path again, and its contents must equal the first ones, so
    // nothing may be carried over from one run to the next.
    EXPECT_EQ(build.files.created.size(), 2u);
    EXPECT_EQ(build.files.contents["C:\\Point.asm"], first);
}

TEST(build_command_test, a_guard_that_says_no_stops_build_before_anything_is_shown_or_made) {
    class Refusing final : public BuildGuard {
    public:
        // The guard gets the full path, so the folder and the class name have been read and joined
        // by the time it is asked.
        bool MayWrite(const std::string& path) override {
            asked = path;
            return false;
        }
        std::string asked;
    } refusing;
    PointExample point;
    RecordingStatus status;
    MemoryFiles files;
    BuildContext context{point.fields, status, point.trace, files, point.methods, point.variables, nullptr, &refusing};
    BuildCommand(context);
    EXPECT_EQ(refusing.asked, "C:\\Point.asm");
    EXPECT_TRUE(status.shown.empty());
    EXPECT_TRUE(files.created.empty());
}

// Once the file is written whole and closed, the guard may add to the
// status line; after a failed write it is not asked.
TEST(build_command_test, the_guard_adds_to_the_status_line_once_the_file_is_written_and_closed) {
    class Adding final : public BuildGuard {
    public:
        // Keeps a reference to the file store, so AfterWrite can note how many files were closed
        // at the moment it was called.
        explicit Adding(const MemoryFiles& files) : files_(files) {}
        bool MayWrite(const std::string&) override { return true; }
        std::string WrittenNote() const override { return ", note"; }
        std::string AfterWrite() override {
            closedWhenAsked.push_back(files_.closed);
            return words;
        }
        std::string words;
        std::vector<int> closedWhenAsked;

    private:
        const MemoryFiles& files_;
    };
    for (const bool fails : {false, true})
        for (const std::string words : {"", ", 2 classes below are out of date"}) {
            SCOPED_TRACE(words + (fails ? " failing" : ""));
            PointExample point;
            RecordingStatus status;
            MemoryFiles files;
            files.failWrites = fails;
            Adding adding(files);
            adding.words = words;
            BuildContext context{point.fields, status, point.trace, files, point.methods, point.variables, nullptr, &adding};
            BuildCommand(context);
            // One entry of 1 means that the guard was asked once and after the close; no entry
            // means that it was not asked at all.
            EXPECT_EQ(adding.closedWhenAsked, fails ? std::vector<int>{} : std::vector<int>{1});
            if (fails) {
                EXPECT_TRUE(status.Last().starts_with("Write Failed!")) << status.Last();
                continue;
            }
            // Words from AfterWrite bring one more status text, so the text with the note alone is
            // then the last but one. With empty words no further text is shown, and it is the last
            // itself.
            EXPECT_EQ(status.shown[status.shown.size() - (words.empty() ? 1 : 2)], "File Written! C:\\Point.asm, note");
            EXPECT_EQ(status.Last(), "File Written! C:\\Point.asm, note" + words);
        }
}

// Counts the reads of each field, as a window lookup costs one each.
class CountingFields final : public FieldTexts {
public:
    // Passes reads and writes on to the wrapped fields, which must outlive it. Read is const in
    // the interface, so the counts have to be mutable.
    explicit CountingFields(FieldTexts& fields) : fields_(fields) {}
    std::size_t Read(Field field, std::span<char> buffer) const override {
        ++reads[field];
        return fields_.Read(field, buffer);
    }
    void Write(Field field, std::string_view text) override { fields_.Write(field, text); }
    mutable std::map<Field, int> reads;

private:
    FieldTexts& fields_;
};

// Describes the class from the fields, as the window's guard does.
class DescribingGuard final : public BuildGuard {
public:
    DescribingGuard(const FieldTexts& fields, const MethodList& methods, const VariableList& variables)
        : fields_(fields), methods_(methods), variables_(variables) {}
    // Reads the fields in the middle of a build. Without fields shared with the command, these
    // reads would add to BUILD's own and raise the counts.
    bool MayWrite(const std::string&) override {
        described = DescribeWindowClass(fields_, methods_, variables_);
        return true;
    }
    ClassDescription described;

private:
    const FieldTexts& fields_;
    const MethodList& methods_;
    const VariableList& variables_;
};

// BUILD alone, and with the window's guard sharing BUILD's reads as the
// window has it.
TEST(build_command_test, build_reads_each_field_once_whatever_the_number_of_methods) {
    for (const bool guarded : {false, true})
        for (const int count : {1, 1000}) {
            SCOPED_TRACE(std::to_string(count) + (guarded ? " guarded" : ""));
            PointExample point;
            point.fields.Write(Field::ParentName, "Shape");
            for (int i = 0; i < count; ++i)
                AddRecord(point.methods, NewMethod("M" + std::to_string(i), ", :DWORD", "d"));
            // The counter sits below FieldsReadOnce, so it sees only the reads that the shared
            // layer does not answer from what it has kept.
            CountingFields counting(point.fields);
            FieldsReadOnce shared(counting);
            // The two wrappers are different types, so one branch is cast to their common base to
            // let the conditional give a reference to either.
            FieldTexts& fields = guarded ? static_cast<FieldTexts&>(shared) : counting;
            RecordingStatus status;
            MemoryFiles files;
            DescribingGuard guard(fields, point.methods, point.variables);
            BuildContext context{fields, status, point.trace, files, point.methods, point.variables,
                                 files::ClassFileNameProblem, guarded ? &guard : nullptr};
            BuildCommand(context);
            EXPECT_EQ(status.Last(), "File Written! C:\\Point.asm");
            EXPECT_EQ(guard.described.parentName, guarded ? "Shape" : "");
            // Comparing the whole map also shows that no other field was read. The count stays at
            // 1 for 1000 added methods, so no read happens per method.
            EXPECT_EQ(counting.reads,
                      (std::map<Field, int>{{Field::ClassName, 1}, {Field::ParentName, 1}, {Field::SavePath, 1}}));
        }
}

// A read that asks for more than the first one could give reads again, and
// so does any read after the field was written.
TEST(build_command_test, fields_read_once_give_each_read_its_own_cut) {
    MemoryFields memory;
    memory.Write(Field::ClassName, std::string(400, 'n'));
    CountingFields counting(memory);
    FieldsReadOnce fields(counting);
    std::string small(32, '\0'), large(1000, '\0');
    // A buffer of 32 holds 31 characters and the terminator, and the result counts only the
    // characters.
    EXPECT_EQ(fields.Read(Field::ClassName, small), 31u);
    EXPECT_EQ(fields.Read(Field::ClassName, small), 31u);
    EXPECT_EQ(counting.reads[Field::ClassName], 1);
    // The first read could give no more than 31 characters, so the larger buffer cannot be served
    // from it and causes a second lookup, which gives all 400.
    EXPECT_EQ(fields.Read(Field::ClassName, large), 400u);
    EXPECT_EQ(counting.reads[Field::ClassName], 2);
    fields.Write(Field::ClassName, "Point");
    EXPECT_EQ(fields.Read(Field::ClassName, small), 5u);
    // The buffer may still hold characters of the longer text behind the terminator, so c_str cuts
    // the comparison off there.
    EXPECT_EQ(std::string(small.c_str()), "Point");
    EXPECT_EQ(counting.reads[Field::ClassName], 3);
}

}  // namespace
}  // namespace quorvex::testing
