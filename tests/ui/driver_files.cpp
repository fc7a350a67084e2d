// The file commands, driven from outside through window messages only.
#include "driver_files.hpp"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver_session.hpp"

#ifndef QUORVEX_COMMAND_LINE_PROGRAM
#error "the driver needs quorvex.exe"
#endif

namespace quorvex::driver {
namespace {

// Sent to the main window in two places: CheckScenario takes from it the bytes that BUILD writes
// with nothing in the way, and MeasureLargeClass takes the time without checks. The driver talks
// to another process, so this number has to be the one the window handles.
constexpr UINT kBuildWithoutChecks = WM_APP + 1;
// Point with a Move of one parameter, written by the driver.
constexpr char kMovedJson[] = "point_moved.json";
// CheckScenario searches for this as one unbroken piece of a box's text, so every blank and full
// stop counts. A change of the wording in the window has to be made here too.
constexpr char kKeepQuestion[] =
    "Point.asm holds changes made by hand. Yes: keep them (update the file). No: replace the file. Cancel: write "
    "nothing.";

// The expected file when the Move stub of `generated` carries the lines
// that point_filled.asm adds to point.asm.
std::string WithFilledMove(std::string generated) {
    // The two fixtures have to be equal up to the anchor and differ by one insertion just before
    // it. The extra lines then start in `filled` where the anchor starts in `plain`, and are as
    // long as the two files differ in size: with the anchor at 900 and 40 bytes more, they are
    // bytes 900 to 939.
    const std::string plain = ReadBytes(Fixture("point.asm"));
    const std::string filled = ReadBytes(Fixture("point_filled.asm"));
    // The end of Move, told from the same two lines in other methods by the name that follows. It
    // has to occur in both `plain` and `generated`, since substr and insert throw for a position
    // of npos.
    const std::string anchor = "   ReleaseObject edi\n   ret\nPoin_Move_Funct";
    const std::string lines = filled.substr(plain.find(anchor), filled.size() - plain.size());
    generated.insert(generated.find(anchor), lines);
    return generated;
}

bool RunCommandLine(const std::string& arguments) {
    // CreateProcessA gets no program name of its own and takes the first word of this line
    // instead, so the path is quoted to survive blanks. Callers quote the paths inside `arguments`
    // themselves.
    std::string line = "\"" + WindowsPath(QUORVEX_COMMAND_LINE_PROGRAM) + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return false;
    // A program still running after 30 seconds has the exit code STILL_ACTIVE, which is 259, so a
    // hang counts as a failure just as an error code does.
    WaitForSingleObject(process.hProcess, 30000);
    // Starts as a failure, so that a GetExitCodeProcess that fails does not pass for success.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    // CreateProcessA hands both handles to the caller, the thread's too, although it is not used
    // here.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

// What the user sees of the window's class.
struct View {
    std::string className, parentName, savePath, status;
    std::vector<std::string> methods, variables;
    // Compares the six fields one by one, the status line included, so one == shows that a refused
    // command changed nothing the driver can see.
    bool operator==(const View&) const = default;
};

// One run of the program: the constructor starts it and finds its main window, the destructor
// clicks Quit, so the scope of a Window is the life of the process. main_ stays null if either
// step of the start fails, and the other methods need it, so callers ask Ready() first.
class Window {
public:
    Window(Checks& checks, const std::string& program) : checks_(checks), app_(program) {
        if (!checks.Expect(app_.Started(), "Quorvex.exe starts")) return;
        main_ = WaitForMainWindow(app_.Id());
        checks.Expect(main_ != nullptr, "the main window appears");
    }
    // Passes IDNO as the answer for boxes that quitting may open, because the checks leave unsaved
    // work in the window. Without a main window there is no Quit button to click.
    ~Window() {
        if (!main_) return;
        DWORD code = 0;
        CloseAnswering(app_, Item(kQuit), BM_CLICK, 0, IDNO, code);
    }

    bool Ready() const { return main_ != nullptr; }
    HWND Main() const { return main_; }
    // Looks among the direct children of the main window only; controls inside a dialog are
    // fetched with GetDlgItem on that dialog.
    HWND Item(int id) const { return GetDlgItem(main_, id); }
    std::string Output() const { return app_.Output(); }
    DWORD Id() const { return app_.Id(); }

    // The values are matched to View's fields by position alone. Four of them are strings, so a
    // swapped pair would still compile and show up only as failing checks.
    View Look() const {
        return {TextOf(Item(kClassName)), TextOf(Item(kParentName)), TextOf(Item(kSavePath)), TextOf(Item(kStatus)),
                ListTexts(Item(kMethodList)), ListTexts(Item(kVariableList))};
    }

    // The file dialog that the menu command opens, given the path; then the
    // message boxes that follow, answered by `answer`. Gives their texts.
    std::vector<std::string> ThroughFileDialog(WPARAM command, const std::string& path,
                                               const std::function<int(HWND)>& answer = {}) {
        return ThroughFileDialogs(app_.Id(), main_, command, {path}, answer);
    }

    // BUILD into the folder, answering its boxes in turn; gives their texts.
    std::vector<std::string> Build(const std::string& folder, std::vector<int> answers, const char* screenshot = "") {
        // Set anew for each BUILD, because opening a class file moves the save folder to that
        // file's folder.
        SetTextOf(Item(kSavePath), folder);
        // Counts the boxes across calls of the lambda, so that the first box gets answers[0], the
        // second answers[1] and so on.
        std::size_t next = 0;
        return SendAnswering(app_.Id(), Item(kBuild), BM_CLICK, 0, 0, [&](HWND box) {
            if (*screenshot) SaveScreenshot(box, screenshot);
            // Cleared for each box, so that after several boxes LastDefault() speaks of the last
            // one, and gives 0 if none of the four buttons in that box is the default.
            lastDefault_ = 0;
            // The low four bits of a button's style hold its type. They are masked out before the
            // comparison because the other bits, such as visible or tab stop, would spoil it.
            for (const int id : {IDYES, IDNO, IDCANCEL, IDOK})
                if (GetDlgItem(box, id) && (GetWindowLongA(GetDlgItem(box, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
                    lastDefault_ = id;
            // A box beyond the given answers gets IDOK rather than stopping the run. Its text is
            // still returned, so a caller that expected no box sees it: with {} as answers, one
            // unexpected box gives a list of one text.
            return next < answers.size() ? answers[next++] : IDOK;
        });
    }
    int LastDefault() const { return lastDefault_; }

    // Sent, so it returns once the command has: gives the seconds it took.
    double TimedSend(HWND window, UINT message) {
        // SendMessageA to a window of another process returns only when that window has handled
        // the message, so the two readings enclose the whole command. Nothing here answers a
        // message box, so use it only for commands that open none. 5,000,000 ticks at 10,000,000 a
        // second give 0.5.
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        SendMessageA(window, message, 0, 0);
        QueryPerformanceCounter(&end);
        return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    }
    // Open through its dialog, timed until the status names the file.
    double TimedOpen(const std::string& path) {
        // Posted, not sent: the command stays inside its file dialog until that closes, and a sent
        // message would block the driver before it could fill the dialog.
        PostMessageA(main_, WM_COMMAND, kOpen, 0);
        HWND dialog = nullptr;
        WaitUntil(10000, [&] { return (dialog = FindFileDialog(app_.Id())) != nullptr; });
        // With no dialog within 10 seconds there is nothing to time, and the result is 0.
        if (!dialog) return 0;
        SetTextOf(FileNameField(dialog), path);
        // Emptied before the dialog is confirmed, because an "Opened: " left by an earlier Open
        // would end the wait below at once and give a time near zero.
        SetTextOf(Item(kStatus), "");
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Timed from the moment the dialog has gone and the command reads the file.
        while (IsWindow(dialog)) Sleep(0);
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        // Each WM_GETTEXT waits while the command runs.
        WaitUntil(60000, [&] { return TextOf(Item(kStatus)).rfind("Opened: ", 0) == 0; });
        // If the status never names the file, the wait gives up after 60 seconds and the result is
        // about 60.
        QueryPerformanceCounter(&end);
        return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    }

private:
    Checks& checks_;
    AppProcess app_;
    // Null until the constructor has found the window; Ready() and the destructor go by this.
    HWND main_ = nullptr;
    // Written while a box is being answered. A BUILD that opens no box leaves the value of an
    // earlier one here, so read it only after a BUILD that asked something.
    int lastDefault_ = 0;
};

// For the messages of the checks: the first box's text is cut to 200 characters before it is
// escaped, so the result may be longer than that.
std::string FirstOf(const std::vector<std::string>& texts) {
    return texts.empty() ? "(no box)" : Checks::Escaped(texts.front().substr(0, 200));
}

// The search goes on one character after each find, so overlapping finds count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

void CheckOpen(Checks& checks, Window& w, const std::string& folder) {
    // No answer is given, as opening a good description should ask nothing; the check below wants
    // this list empty.
    const std::vector<std::string> boxes = w.ThroughFileDialog(kOpen, Example("point.json"));
    const View opened = w.Look();
    // The description's variable X has get and set, so the list shows getX and setX along with
    // Move, sorted without regard to case.
    checks.Expect(boxes.empty() && opened.className == "Point" && opened.parentName.empty() &&
                      opened.methods == std::vector<std::string>{"getX", "Move", "setX"} &&
                      opened.variables == std::vector<std::string>{"X"},
                  "Open examples/point.json fills the window with Point, getX, Move, setX and X " +
                      Joined(opened.methods) + " " + Joined(opened.variables));
    checks.ExpectText(opened.status, "Opened: " + Example("point.json"), "the status line names the file");
    checks.ExpectText(opened.savePath, "C:\\", "a description leaves the save folder as it was");
    // Kept for the end of this check, where its length marks off the trace of the first Open from
    // that of the later one.
    const std::string trace = w.Output();
    // The eight digits differ from run to run, so the length is compared instead of the text: one
    // line is 20 characters with its line end, and two accessors make 40.
    checks.Expect(trace.size() == 2 * std::string("GHeap>:  00000000H\r\n").size() && trace.rfind("GHeap>:  ", 0) == 0,
                  "the trace shows the two accessors made (\"" + Checks::Escaped(trace) + "\")");

    const std::string notes = folder + "\\notes.asm";
    WriteBytes(notes, "; my notes\nhello\n");
    const std::vector<std::string> refused = w.ThroughFileDialog(kOpen, notes);
    // One box has to say both that this is no class file and at which line the reader gave up.
    checks.Expect(refused.size() == 1 && refused[0].find("is not a class file") != std::string::npos &&
                      refused[0].find("line ") != std::string::npos,
                  "a file that is not a class file is refused with the reader's message (" + FirstOf(refused) + ")");
    // `opened` was taken right after the good Open, so the refusal may not touch the status line
    // or the save folder either.
    checks.Expect(w.Look() == opened, "and the window keeps exactly what it had");

    const std::string edited = folder + "\\Point.asm";
    // The copy goes into the output folder because the save folder is expected to follow the
    // opened file; opening the fixture itself would move it to the fixtures.
    WriteBytes(edited, ReadBytes(Fixture("point_filled.asm")));
    // The parent was empty already, so without this text an Open that ignored the field would look
    // the same as one that empties it.
    SetTextOf(w.Item(kParentName), "Old");
    w.ThroughFileDialog(kOpen, edited);
    const View reopened = w.Look();
    checks.Expect(reopened.className == "Point" && reopened.parentName.empty() && reopened.methods == opened.methods &&
                      reopened.variables == opened.variables,
                  "Open of a hand-edited Point.asm gives the same class, the parent emptied");
    checks.ExpectText(reopened.savePath, folder, "and the save folder is the file's folder");
    // The program's output only grows, so what follows the length of the first trace belongs to
    // the refused Open and this one.
    const std::string replaced = w.Output().substr(trace.size());
    // The class held three methods, getX, Move and setX, and one variable, X, which gives three
    // MFree lines and one VFree line. The two GHeap lines are for the new getX and setX.
    checks.Expect(Count(replaced, "MFree>:  ") == 3 && Count(replaced, "VFree>:  ") == 1 &&
                      Count(replaced, "GHeap>:  ") == 2,
                  "the records it held are freed and traced, the new accessors traced (\"" +
                      Checks::Escaped(replaced) + "\")");
}

// The file in the way, the class, the answers, and what BUILD leaves.
struct Scenario {
    const char* name;
    const char* onDisk;      // fixture, "" for none, "notes" for a text file
    const char* open;        // example or fixture opened first
    const char* parent;      // then typed into the parent field
    // Used up in order by Window::Build, which answers IDOK to a box beyond the last.
    std::vector<int> answers;
    // Has to have one entry for each box expected, since the number of boxes is compared as well
    // as their texts.
    std::vector<const char*> asked;  // a part of each box's text, in turn
    int defaultButton;                // of the last box, 0 for none
    const char* status;               // the start of the status line afterwards
    const char* expected;  // "window": the window's bytes; "kept": as before; "filled": the merge; "none": no file
    // Empty for none. The same name is used for each box of the scenario.
    const char* screenshot;
};

// Runs in two passes over the same class: first BUILD without checks into an empty place, to learn
// the bytes the window stands for, then the real BUILD with the scenario's file in the way. Each
// scenario sets the file, the class and the parent itself, so one window can serve them in turn.
void CheckScenario(Checks& checks, Window& w, const std::string& folder, const Scenario& c) {
    std::printf("# BUILD: %s\n", c.name);
    const std::string target = folder + "\\Point.asm";
    const std::string name = c.open;
    // Names ending in .asm are fixtures, the moved description lies in the output folder because
    // CheckFileCommands writes it there, and other names are examples.
    const std::string open = name.ends_with(".asm") ? Fixture(name) : name == kMovedJson ? folder + "\\" + name : Example(name);
    DeleteFileA(target.c_str());
    w.ThroughFileDialog(kOpen, open);
    // Typed after Open, since Open replaces the parent field with what the file says.
    SetTextOf(w.Item(kParentName), c.parent);
    // The window's own bytes: BUILD as it was, with nothing in the way.
    SetTextOf(w.Item(kSavePath), folder);
    // Sent, so the file is complete when the next line reads it.
    SendMessageA(GetParent(w.Item(kBuild)), kBuildWithoutChecks, 0, 0);
    const std::string windowBytes = ReadBytes(target);
    // Taken away again, so that the BUILD under test meets the scenario's file or none, and not
    // the output of the first pass.
    DeleteFileA(target.c_str());

    std::string before;
    if (std::string(c.onDisk) == "notes") before = "; my notes\nhello\n";
    else if (*c.onDisk) before = ReadBytes(Fixture(c.onDisk));
    // With "" as onDisk, `before` stays empty and no file is put in the way.
    if (!before.empty()) WriteBytes(target, before);

    const std::vector<std::string> asked = w.Build(folder, c.answers, c.screenshot);
    // Equal sizes come first: the loop indexes c.asked by the number of boxes that really appeared
    // and does not run at all when the counts differ.
    bool askedRight = asked.size() == c.asked.size();
    for (std::size_t i = 0; askedRight && i < asked.size(); ++i)
        askedRight = asked[i].find(c.asked[i]) != std::string::npos;
    checks.Expect(askedRight, std::to_string(c.asked.size()) + " boxes as expected (" + std::to_string(asked.size()) +
                                  ": " + FirstOf(asked) + ")");
    // Passed over for 0, as some of those scenarios open no box and LastDefault() would then still
    // hold the value of an earlier one.
    if (c.defaultButton) checks.Expect(w.LastDefault() == c.defaultButton, "the default button of the last box");
    const std::string status = TextOf(w.Item(kStatus));
    // rfind with position 0 can match only at the very start, so this tests a prefix; the rest of
    // the status, such as the path, may be anything.
    checks.Expect(status.rfind(c.status, 0) == 0, std::string("the status line starts \"") + c.status + "\" (\"" +
                                                      status + "\")");
    const std::string after = ReadBytes(target);
    const std::string what = c.expected;
    // Asks for the file itself rather than its bytes, so that an empty file does not pass for
    // none.
    if (what == "none") {
        checks.Expect(GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES, "no Point.asm is written");
        return;
    }
    // Anything but "window" and "kept" is taken as "filled". That merge is built on windowBytes,
    // not on the fixture, so it also carries the parent typed in the scenario.
    std::string expected = what == "window" ? windowBytes : what == "kept" ? before : WithFilledMove(windowBytes);
    // An empty expectation fails, since otherwise two texts that were both empty would pass as a
    // match.
    checks.Expect(!expected.empty() && after == expected,
                  "Point.asm afterwards: " + what + " (" + std::to_string(after.size()) + " of " +
                      std::to_string(expected.size()) + " bytes)");
}

// A child with overrides opened beside its parent's class file: BUILD writes
// the command line's bytes; without the parent's file it writes nothing.
void CheckChildBuild(Checks& checks, Window& w, const std::string& folder) {
    std::printf("# BUILD of a child with overrides beside its parent's class file\n");
    const std::string description = Fixture("../cli/inputs/circle_nodoc.json");
    const std::string parent = folder + "\\Shape.asm", target = folder + "\\Circle.asm";
    // BUILD looks for the parent's class file in the save folder, so Shape.asm has to lie there
    // before the first BUILD.
    WriteBytes(parent, ReadBytes(Fixture("../cli/inputs/ancestors/Shape.asm")));
    DeleteFileA(target.c_str());
    w.ThroughFileDialog(kOpen, description);
    const std::vector<std::string> methods = ListTexts(w.Item(kMethodList));
    checks.Expect(std::find(methods.begin(), methods.end(), "Draw  (override)") != methods.end(),
                  "the method list marks the override " + Joined(methods));
    const std::vector<std::string> asked = w.Build(folder, {});
    checks.Expect(asked.empty(), "no box (" + FirstOf(asked) + ")");
    // "File Written!" is 13 characters long; the path after it is cut off before the comparison.
    checks.ExpectText(TextOf(w.Item(kStatus)).substr(0, 13), "File Written!", "BUILD writes Circle.asm");
    const std::string cliFolder = folder + "\\cli";
    // The output goes to a folder of its own so that it does not overwrite the window's file. -I
    // names the save folder, because Shape.asm lies there and not beside the output.
    const bool ran = RunCommandLine("\"" + description + "\" -o \"" + cliFolder + "\" -I \"" + folder + "\"");
    const std::string cli = ReadBytes(cliFolder + "\\Circle.asm");
    checks.Expect(ran && !cli.empty() && ReadBytes(target) == cli,
                  "the window's Circle.asm is the command line's (" + std::to_string(ReadBytes(target).size()) + " and " +
                      std::to_string(cli.size()) + " bytes)");
    // The class stays open in the window while its parent's file goes. Circle.asm is deleted too,
    // so that its absence after the next BUILD shows that nothing was written.
    DeleteFileA(parent.c_str());
    DeleteFileA(target.c_str());
    w.Build(folder, {});
    const std::string status = TextOf(w.Item(kStatus));
    checks.Expect(status.rfind("Not Written!", 0) == 0 && status.find("Shape.asm was not found") != std::string::npos,
                  "without Shape.asm BUILD says why it writes nothing (\"" + status + "\")");
    checks.Expect(GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES, "and no Circle.asm is written");
}

// Circle built with a new override beside Shape.asm and a hand-edited
// Ring.asm below it: the box names Ring.asm; Yes refreshes it as
// quorvex.exe refresh does, keeping the hand edit; No leaves it, and the
// status line counts it.
void CheckClassesBelow(Checks& checks, Window& w, const std::string& folder) {
    std::printf("# BUILD of a class whose class files below no longer match it\n");
    const std::string cliFolder = folder + "\\cli";
    CreateDirectoryA(cliFolder.c_str(), nullptr);
    const std::string shape = folder + "\\shape.json", circle = folder + "\\circle.json";
    const std::string ring = folder + "\\ring.json", circleMove = folder + "\\circle_move.json";
    // Shape has Draw and Move, Circle overrides only Draw and Ring stands below Circle. The second
    // Circle description adds an override of Move, which is what makes an existing Ring.asm out of
    // date.
    WriteBytes(shape, R"({"class": "Shape", "methods": [{"name": "Draw", "proto": ", :DWORD"}, {"name": "Move", "proto": ""}]})");
    WriteBytes(circle, R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "override": true}]})");
    WriteBytes(ring, R"({"class": "Ring", "parent": "Circle", "methods": [{"name": "Spin", "proto": ", :DWORD"}]})");
    WriteBytes(circleMove, R"({"class": "Circle", "parent": "Shape", "methods": [{"name": "Draw", "override": true},)"
                           R"( {"name": "Move", "override": true}]})");
    const std::string edit = "   inc eax    ; Spin by hand\n";
    std::string stale;
    // Both folders get the same three files and the same hand edit: `folder` is for the window,
    // and the one below it is where quorvex.exe makes the result to compare with.
    for (const std::string& out : {folder, cliFolder}) {
        const bool ran = RunCommandLine("\"" + shape + "\" \"" + circle + "\" \"" + ring + "\" -o \"" + out + "\"");
        stale = ReadBytes(out + "\\Ring.asm");
        const std::size_t spin = stale.find("Ring_Spin_Funct  PROC");
        checks.Expect(ran && spin != std::string::npos, "quorvex.exe writes Shape, Circle and Ring into " + out);
        // The edit is placed relative to this procedure, so without it there is nothing further to
        // check.
        if (spin == std::string::npos) return;
        // The inner find gives the end of the PROC line and the outer one the end of the line
        // after it, so the edit becomes the third line. In "A PROC\nB\nC" the line ends are at 6
        // and 8 and the text goes in at 9, before C.
        stale.insert(stale.find('\n', stale.find('\n', spin) + 1) + 1, edit);
        WriteBytes(out + "\\Ring.asm", stale);
    }
    // The order matters: refresh brings Ring.asm in line with the Circle.asm beside it, so the new
    // Circle has to be written first. If that fails, && skips the refresh.
    checks.Expect(RunCommandLine("\"" + circleMove + "\" -o \"" + cliFolder + "\"") &&
                      RunCommandLine("refresh \"" + cliFolder + "\\Ring.asm\""),
                  "quorvex.exe writes the new Circle and refreshes Ring beside it");
    const std::string refreshed = ReadBytes(cliFolder + "\\Ring.asm");

    // One Open serves both rows, since BUILD leaves the class in the window.
    w.ThroughFileDialog(kOpen, circleMove);
    const std::string written = "File Written! " + folder + "\\Circle.asm";
    // ringAfter refers to `refreshed` or `stale` and copies neither, so both have to stay
    // unchanged while the rows are used.
    const struct {
        int answer;
        std::string status;
        const std::string& ringAfter;
        const char* screenshot;
    } rows[] = {{IDYES, written + ", 1 class below updated", refreshed, "classes-below.bmp"},
                {IDNO, written + ", 1 class below is out of date", stale, ""}};
    for (const auto& row : rows) {
        // Put back for each row, because the Yes of the first one rewrites the file. Circle.asm
        // needs no such care: it has no edits by hand, so BUILD replaces it without a question and
        // the only box is the one about Ring.asm.
        WriteBytes(folder + "\\Ring.asm", stale);
        const std::vector<std::string> asked = w.Build(folder, {row.answer}, row.screenshot);
        checks.Expect(asked.size() == 1 && asked[0].find("1 class below Circle is out of date") != std::string::npos &&
                          asked[0].find("Ring.asm") != std::string::npos,
                      "one box names Ring.asm (" + FirstOf(asked) + ")");
        checks.Expect(w.LastDefault() == IDYES, "Yes is its default button");
        checks.ExpectText(TextOf(w.Item(kStatus)), row.status, "the status line after BUILD");
        const std::string after = ReadBytes(folder + "\\Ring.asm");
        checks.Expect(!row.ringAfter.empty() && after == row.ringAfter,
                      std::string(row.answer == IDYES ? "Ring.asm is quorvex.exe refresh's" : "Ring.asm is left as it was") +
                          " (" + std::to_string(after.size()) + " of " + std::to_string(row.ringAfter.size()) + " bytes)");
    }
    // Looks into the reference itself. The rows only show that the window and quorvex.exe agree,
    // which they would also do if both lost the edit.
    checks.Expect(refreshed.find(edit) != std::string::npos &&
                      refreshed.find("   mov [edi].Move, offset Circ_Move_Funct    ; override of Circle") != std::string::npos,
                  "the refreshed Ring.asm keeps the hand edit and stores Circle's new override");
}

// BUILD writes, with no box, what quorvex.exe writes for the description.
void ExpectCommandLineBytes(Checks& checks, Window& w, const std::string& folder, const std::string& className,
                            const std::string& json) {
    // The class has to be in the window already, and `json` has to describe the same one; the two
    // are joined only by the comparison at the end. A parent's class file, if there is one, has to
    // lie in `folder`.
    const std::string target = folder + "\\" + className + ".asm";
    DeleteFileA(target.c_str());
    const std::vector<std::string> asked = w.Build(folder, {});
    const std::string described = folder + "\\" + className + "_described.json";
    WriteBytes(described, json);
    const std::string cliFolder = folder + "\\cli";
    CreateDirectoryA(cliFolder.c_str(), nullptr);
    // Deleted so that a run that writes nothing cannot be covered by the file of an earlier call;
    // the window's own file is removed above for the same reason.
    DeleteFileA((cliFolder + "\\" + className + ".asm").c_str());
    const bool ran = RunCommandLine("\"" + described + "\" -o \"" + cliFolder + "\" -I \"" + folder + "\"");
    const std::string built = ReadBytes(target), cli = ReadBytes(cliFolder + "\\" + className + ".asm");
    checks.Expect(asked.empty() && ran && !built.empty() && built == cli,
                  "BUILD of " + className + " asks nothing and writes quorvex.exe's bytes for " + json + " (" +
                      std::to_string(built.size()) + " and " + std::to_string(cli.size()) + " bytes; " +
                      FirstOf(asked) + ")");
}

// Edit > Override Method... opened by the menu:
// gives the dialog's list, then picks `choice` with the description and
// confirms. Null choice: the dialog is cancelled.
std::vector<std::string> OverrideThroughDialog(Checks& checks, Window& w, const std::string& choice,
                                               const std::string& description, const char* screenshot = "") {
    // Posted, because the command does not return before its dialog closes, and the driver has to
    // work that dialog in the meantime.
    PostMessageA(w.Main(), WM_COMMAND, kOverrideMethod, 0);
    HWND dialog = nullptr;
    WaitUntil(10000, [&] { return (dialog = FindProcessDialog(w.Id(), "Override Method")) != nullptr; });
    // The empty list returned here also fails the callers' comparison with the methods they
    // expect.
    if (!checks.Expect(dialog != nullptr, "Edit > Override Method... opens its dialog (status \"" +
                                              TextOf(w.Item(kStatus)) + "\")"))
        return {};
    const HWND list = GetDlgItem(dialog, kOverrideList);
    const std::vector<std::string> listed = ListTexts(list);
    // The blank and bracket after the name keep a longer name from matching: "Draw" finds "Draw
    // (:DWORD)  from Shape" but would not find "DrawAll ()  from Shape".
    const auto chosen = std::find_if(listed.begin(), listed.end(),
                                     [&](const std::string& text) { return text.rfind(choice + " (", 0) == 0; });
    // The place in the vector serves as the index in the list box. A choice that is not listed
    // falls back to the first entry, so the dialog can still be confirmed and the caller's checks
    // report the difference.
    SendMessageA(list, LB_SETCURSEL, chosen == listed.end() ? 0 : chosen - listed.begin(), 0);
    SetTextOf(GetDlgItem(dialog, kOverrideDescription), description);
    if (*screenshot) SaveScreenshot(dialog, screenshot);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kOverrideOk, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOverrideOk)));
    // Both conditions are needed: the main window is disabled while the dialog is open, and
    // commands that follow have to find it enabled.
    checks.Expect(WaitUntil(10000, [&] { return !IsWindow(dialog) && IsWindowEnabled(w.Main()); }),
                  "OK closes the dialog and the main window is enabled again");
    return listed;
}

// A child of the example Shape, its overrides chosen in the window: BUILD
// writes what the command line writes for the same description.
void CheckOverrideMethod(Checks& checks, Window& w, const std::string& folder) {
    std::printf("# Edit > Override Method... beside the example Shape.asm\n");
    const std::string parent = folder + "\\Shape.asm", target = folder + "\\Circle.asm";
    DeleteFileA(parent.c_str());
    DeleteFileA(target.c_str());
    // Shape.asm has to be written before the dialog is opened, as the methods it offers come from
    // the parent's class file.
    checks.Expect(RunCommandLine("\"" + Example("shape.json") + "\" -o \"" + folder + "\"") &&
                      GetFileAttributesA(parent.c_str()) != INVALID_FILE_ATTRIBUTES,
                  "quorvex.exe writes Shape.asm from examples/shape.json into the save folder");
    // Typed into a fresh window rather than opened from a file, so the overrides chosen below are
    // the class's only methods.
    SetTextOf(w.Item(kClassName), "Circle");
    SetTextOf(w.Item(kParentName), "Shape");
    SetTextOf(w.Item(kSavePath), folder);
    const std::vector<std::string> first = OverrideThroughDialog(checks, w, "Area", "Gives the circle's area in eax");
    checks.Expect(first == std::vector<std::string>{"Area ()  from Shape", "Draw (:DWORD)  from Shape",
                                                    "getId ()  from Shape"},
                  "the dialog lists Shape's methods and accessor with their PROTO lists and class " + Joined(first));
    checks.Expect(ListTexts(w.Item(kMethodList)) == std::vector<std::string>{"Area  (override)"},
                  "the chosen Area joins the Methods list as an override " + Joined(ListTexts(w.Item(kMethodList))));
    const std::vector<std::string> second =
        OverrideThroughDialog(checks, w, "Draw", "Draws the circle", "override-method.bmp");
    checks.Expect(second == std::vector<std::string>{"Draw (:DWORD)  from Shape", "getId ()  from Shape"},
                  "opened again, it leaves out Area, overridden already " + Joined(second));
    const std::vector<std::string> methods = ListTexts(w.Item(kMethodList));
    checks.Expect(methods == std::vector<std::string>{"Area  (override)", "Draw  (override)"},
                  "both overrides are in the Methods list, marked " + Joined(methods));
    // Written by hand to match what was chosen: the same two overrides, in the order of the
    // Methods list and with the descriptions typed into the dialog.
    ExpectCommandLineBytes(checks, w, folder, "Circle",
                           R"({"class": "Circle", "parent": "Shape", "methods": [)"
                           R"({"name": "Area", "override": true, "description": "Gives the circle's area in eax"},)"
                           R"({"name": "Draw", "override": true, "description": "Draws the circle"}]})");
    // Compares the whole status line, so a note added after the path would fail it.
    checks.ExpectText(TextOf(w.Item(kStatus)), "File Written! " + target, "BUILD writes Circle.asm, with no note");
}

// A child without overrides whose parent's file is not in the save folder:
// written as before, no warning box, and the status line says once that the
// checks against the ancestors were skipped and where it looked.
void CheckSkippedAncestorChecks(Checks& checks, Window& w, const std::string& folder) {
    std::printf("# BUILD of a child beside no parent's file\n");
    const std::string target = folder + "\\Point.asm";
    // Both files may be left from an earlier run. A Shape.asm in the save folder would let the
    // checks run, and the note would not appear.
    DeleteFileA((folder + "\\Shape.asm").c_str());
    DeleteFileA(target.c_str());
    w.ThroughFileDialog(kOpen, Example("point_shape.json"));
    const std::vector<std::string> asked = w.Build(folder, {});
    checks.Expect(asked.empty(), "BUILD opens no box (" + FirstOf(asked) + ")");
    const std::string status = TextOf(w.Item(kStatus));
    // Compared whole, so a note that came twice or stood before the path would fail. Unlike the
    // child with overrides in CheckChildBuild, this one is still written when the parent's file is
    // not found.
    checks.ExpectText(status,
                      "File Written! " + target +
                          ", note: the checks against the members of the ancestors were skipped: Shape.asm was not "
                          "found (looked in " + folder + ")",
                      "the status line adds the note, once, after the path");
    checks.Expect(ReadBytes(target) == ReadBytes(Fixture("point_shape.asm")), "and the file is written as before");
}

void CheckSaveDescription(Checks& checks, Window& w, const std::string& folder) {
    std::printf("# Save Description, then the command-line generator on it\n");
    w.ThroughFileDialog(kOpen, Example("point_shape.json"));
    const std::string saved = folder + "\\saved.json";
    // Deleted so that the description read further down can only come from this run.
    DeleteFileA(saved.c_str());
    w.ThroughFileDialog(kSaveDescriptionAs, saved);
    checks.ExpectText(TextOf(w.Item(kStatus)), "Description Written: " + saved, "the status line names the file");
    const std::string target = folder + "\\Point.asm";
    DeleteFileA(target.c_str());
    w.Build(folder, {});
    const std::string built = ReadBytes(target);
    const std::string cliFolder = OutputFolder("files\\cli");
    DeleteFileA((cliFolder + "\\Point.asm").c_str());
    checks.Expect(RunCommandLine("\"" + saved + "\" -o \"" + cliFolder + "\""), "quorvex.exe reads the saved description");
    const std::string fromCli = ReadBytes(cliFolder + "\\Point.asm");
    // Ties three texts together: the window's file, the one quorvex.exe makes from the saved
    // description, and the fixture. A loss that Save Description and BUILD shared would still
    // differ from the fixture.
    checks.Expect(!built.empty() && fromCli == built && built == ReadBytes(Fixture("point_shape.asm")),
                  "and writes BUILD's bytes, byte for byte (" + std::to_string(fromCli.size()) + " of " +
                      std::to_string(built.size()) + ")");
}

// An abstract class opened, saved and built: the class's flag, which no
// control shows, and an abstract method's come back, and BUILD writes what
// quorvex.exe writes for the saved description.
void CheckAbstractRoundTrip(Checks& checks, Window& w, const std::string& folder) {
    std::printf("# An abstract class through Open, Save Description and BUILD\n");
    const std::string original = folder + "\\animal_abstract.json";
    // One plain method stands beside the abstract one, so the list has to mark the right entry and
    // not simply every method.
    WriteBytes(original, R"({"class": "Animal", "abstract": true, "methods": [)"
                         R"({"name": "Legs", "proto": "", "description": "Counts the legs"},)"
                         R"({"name": "Speak", "proto": ", :DWORD", "description": "Speaks", "abstract": true}]})");
    w.ThroughFileDialog(kOpen, original);
    const std::vector<std::string> methods = ListTexts(w.Item(kMethodList));
    checks.Expect(methods == std::vector<std::string>{"Legs", "Speak  (abstract)"},
                  "the abstract method is marked in the Methods list " + Joined(methods));
    const std::string saved = folder + "\\animal_saved.json";
    DeleteFileA(saved.c_str());
    w.ThroughFileDialog(kSaveDescriptionAs, saved);
    const std::string json = ReadBytes(saved);
    // One flag belongs to the class and one to Speak. Legs is not abstract and must not add a
    // third.
    const std::size_t flags = Count(json, "\"abstract\": true");
    checks.Expect(flags == 2, "the saved description keeps both flags (" + std::to_string(flags) + " of 2)");
    const std::string target = folder + "\\Animal.asm";
    DeleteFileA(target.c_str());
    w.Build(folder, {});
    const std::string cliFolder = OutputFolder("files\\cli");
    DeleteFileA((cliFolder + "\\Animal.asm").c_str());
    const bool ran = RunCommandLine("\"" + saved + "\" -o \"" + cliFolder + "\"");
    const std::string built = ReadBytes(target), fromCli = ReadBytes(cliFolder + "\\Animal.asm");
    // The two searches are there because equal bytes alone would also pass if both programs left
    // out the abstract marks.
    checks.Expect(ran && !built.empty() && built == fromCli && built.find("; #ABSTRACT: ") != std::string::npos &&
                      built.find("dd offset Anim_Speak_Abstract") != std::string::npos,
                  "BUILD writes the abstract class as quorvex.exe does (" + std::to_string(built.size()) + " and " +
                      std::to_string(fromCli.size()) + " bytes)");
}

// The Add Method dialog, opened by its button or by Change Entry on the
// method list's entry at `index`: gives whether its Abstract box was ticked
// and enabled, then fills what is given, ticks or clears the box as
// `abstract` says, takes the screenshot if one is named, and confirms.
struct MethodDialogSeen {
    // While `opened` is false the other members mean nothing, so the callers test it before they
    // trust an unticked or disabled box.
    bool opened = false, ticked = false, enabled = false;
    std::string boxText;
};
MethodDialogSeen ThroughMethodDialog(Window& w, int index, const std::string& name, const std::string& proto,
                                     const std::string& description, bool abstract, const char* screenshot = "") {
    MethodDialogSeen seen;
    if (index < 0) {
        // A negative index means a new method. The click is posted because its dialog would hold a
        // sent message until it closed.
        PostMessageA(w.Item(kAddMethod), BM_CLICK, 0, 0);
    } else {
        // LB_SETCURSEL moves the selection without telling the parent window, so the notification
        // of a double click is sent by hand. Being sent, it has been handled before the posted
        // Change Entry arrives.
        SendMessageA(w.Item(kMethodList), LB_SETCURSEL, index, 0);
        SendMessageA(w.Main(), WM_COMMAND, MAKEWPARAM(kMethodList, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(w.Item(kMethodList)));
        PostMessageA(w.Main(), WM_COMMAND, kChangeEntry, 0);
    }
    const char* caption = index < 0 ? "Add Method" : "Change Method";
    HWND dialog = nullptr;
    // Waits until the dialog is visible as well as found: a dialog is shown after it has set up
    // its controls, and the state of the box is read next.
    WaitUntil(10000, [&] { return (dialog = FindProcessDialog(w.Id(), caption)) && IsWindowVisible(dialog); });
    if (!dialog) return seen;
    seen.opened = true;
    const HWND box = GetDlgItem(dialog, kAbstractBox);
    seen.boxText = TextOf(box);
    // Read before anything is filled in, so the result tells what the dialog offered and not what
    // the driver made of it.
    seen.ticked = SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    seen.enabled = IsWindowEnabled(box);
    // An empty argument leaves its field alone, so Change Entry with three empty strings changes
    // nothing but the Abstract box.
    if (!name.empty()) SetTextOf(GetDlgItem(dialog, kMethodName), name);
    if (!proto.empty()) SetTextOf(GetDlgItem(dialog, kProtoList), proto);
    if (!description.empty()) SetTextOf(GetDlgItem(dialog, kDescription), description);
    // A click turns the box over, so it is sent only if the state differs from the one wanted:
    // ticked and `abstract` true means no click. A disabled box, as an override has, is left as it
    // is.
    if (seen.enabled && seen.ticked != abstract) SendMessageA(box, BM_CLICK, 0, 0);
    if (*screenshot) SaveScreenshot(dialog, screenshot);
    SendMessageA(GetDlgItem(dialog, kMethodOk), BM_CLICK, 0, 0);
    WaitUntil(10000, [&] { return !IsWindow(dialog) && IsWindowEnabled(w.Main()); });
    DWORD_PTR ignored = 0;  // the command has returned once the window answers
    SendMessageTimeoutA(w.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    return seen;
}

// Two empty pictures do not count as the same, so a menu that could not be pictured fails a check
// for equality. A check for difference has to test the width itself.
bool SamePixels(const Pixels& a, const Pixels& b) {
    return a.width > 0 && a.width == b.width && a.height == b.height && a.bgrx == b.bgrx;
}

// Abstract methods and classes made in the window: the Abstract box of
// Add Method and Change Entry, the list's mark, Edit > Abstract Class
// through New, Save Description and Open, BUILD's warning in the window's
// words, and Override Method offering what is left unimplemented first.
void CheckAbstractInWindow(Checks& checks, Window& w, const std::string& folder) {
    std::printf("# Abstract methods and classes made in the window\n");
    // No class below Shape from an earlier run, for BUILD to ask about.
    for (const char* name : {"\\Shape.asm", "\\Circle.asm"}) DeleteFileA((folder + name).c_str());
    SetTextOf(w.Item(kClassName), "Shape");
    SetTextOf(w.Item(kSavePath), folder);
    const MethodDialogSeen added = ThroughMethodDialog(w, -1, "Draw", ", :DWORD", "Draws the shape", true, "abstract-method.bmp");
    checks.Expect(added.opened && added.boxText == "Abstract" && !added.ticked && added.enabled,
                  "Add Method has an \"Abstract\" box, not ticked (\"" + added.boxText + "\")");
    // Added after Draw but listed before it, since the list is sorted. Draw therefore has index 1
    // in the two Change Entry calls that follow.
    ThroughMethodDialog(w, -1, "Area", "", "Gives the area in eax", false);
    std::vector<std::string> methods = ListTexts(w.Item(kMethodList));
    checks.Expect(methods == std::vector<std::string>{"Area", "Draw  (abstract)"},
                  "the method added with the box ticked is marked abstract " + Joined(methods));
    const MethodDialogSeen cleared = ThroughMethodDialog(w, 1, "", "", "", false);
    methods = ListTexts(w.Item(kMethodList));
    checks.Expect(cleared.opened && cleared.ticked && methods == std::vector<std::string>{"Area", "Draw"},
                  "Change Entry shows the box ticked; cleared, Draw is a method like any " + Joined(methods));
    const MethodDialogSeen ticked = ThroughMethodDialog(w, 1, "", "", "", true);
    methods = ListTexts(w.Item(kMethodList));
    checks.Expect(ticked.opened && !ticked.ticked && methods == std::vector<std::string>{"Area", "Draw  (abstract)"},
                  "and ticked again, abstract again " + Joined(methods));
    // Besides the comparison this leaves Shape.asm in the folder, with Draw abstract, and the
    // Circle built further down needs it there as its parent.
    ExpectCommandLineBytes(checks, w, folder, "Shape", ReadBytes(Fixture("../cli/inputs/shape_abstract.json")));

    w.ThroughFileDialog(kNew, "");
    // The Edit menu with the class not abstract, kept as the picture that later ones are compared
    // with.
    const Pixels unchecked = MenuPicture(w.Id(), w.Main(), 'e');
    SetTextOf(w.Item(kClassName), "Circle");
    SetTextOf(w.Item(kParentName), "Shape");
    ThroughMethodDialog(w, -1, "Grow", ", :WORD", "Grows the circle", false);
    // Grow does not implement Shape's abstract Draw, so BUILD has to ask. No keeps it from writing
    // Circle.asm.
    const std::vector<std::string> warned = w.Build(folder, {IDNO});
    // The box breaks its lines after blanks.
    std::string box = warned.empty() ? "" : warned[0];
    // The breaks come after blanks, so taking them out restores the single blank between words and
    // whole sentences can be searched for.
    std::erase(box, '\n');
    checks.Expect(warned.size() == 1 &&
                      Count(box, "[abstract-unimplemented] class Circle: Circle is not abstract, but leaves the "
                                 "abstract method \"Draw\" of Shape (") == 1 &&
                      Count(box, "without an override: choose it in Edit > Override Method to override it, or check "
                                 "Edit > Abstract Class") == 1,
                  "BUILD of a concrete Circle below it warns in the window's words (\"" + box + "\")");
    checks.Expect(TextOf(w.Item(kStatus)).rfind("Not Written!", 0) == 0, "and No writes nothing");

    SendMessageA(w.Main(), WM_COMMAND, kAbstractClass, 0);
    const Pixels checked = MenuPicture(w.Id(), w.Main(), 'e', "edit-menu.bmp");
    // The width is tested because an empty picture would also differ from the unchecked one.
    checks.Expect(checked.width > 0 && !SamePixels(checked, unchecked),
                  "Edit > Abstract Class puts a check mark on its item");
    checks.Expect(TextOf(w.Item(kStatus)).empty(), "it changes the class: the status line's refusal goes");
    // This also shows that the flag settles the warning: the same class asked a question a moment
    // ago, and here a box of any kind fails the check.
    ExpectCommandLineBytes(checks, w, folder, "Circle",
                           R"({"class": "Circle", "parent": "Shape", "abstract": true, "methods": [)"
                           R"({"name": "Grow", "proto": ", :WORD", "description": "Grows the circle"}]})");
    const std::string saved = folder + "\\circle_abstract.json";
    DeleteFileA(saved.c_str());
    w.ThroughFileDialog(kSaveDescriptionAs, saved);
    checks.Expect(Count(ReadBytes(saved), "\"abstract\": true") == 1, "Save Description keeps the class's flag");
    w.ThroughFileDialog(kNew, "");
    checks.Expect(SamePixels(MenuPicture(w.Id(), w.Main(), 'e'), unchecked), "File > New clears the check mark");
    w.ThroughFileDialog(kOpen, saved);
    // A "*" at the start of the title stands for unsaved work, so Open has to restore the flag
    // without counting it as a change.
    checks.Expect(SamePixels(MenuPicture(w.Id(), w.Main(), 'e'), checked) && TextOf(w.Main()).rfind("*", 0) != 0,
                  "Open of the saved description checks it again, with nothing unsaved (\"" + TextOf(w.Main()) +
                      "\")");

    SendMessageA(w.Main(), WM_COMMAND, kAbstractClass, 0);
    checks.Expect(SamePixels(MenuPicture(w.Id(), w.Main(), 'e'), unchecked) && TextOf(w.Main()).rfind("*", 0) == 0,
                  "chosen again, it clears the mark, and the title shows unsaved work (\"" + TextOf(w.Main()) + "\")");
    // With the class concrete again, Draw is once more missing an implementation. It is listed
    // before Area although the names sort the other way.
    const std::vector<std::string> listed = OverrideThroughDialog(checks, w, "Draw", "Draws the circle");
    checks.Expect(listed == std::vector<std::string>{"Draw (:DWORD)  from Shape  (abstract)", "Area ()  from Shape"},
                  "Override Method lists Shape's unimplemented Draw first, marked " + Joined(listed));
    methods = ListTexts(w.Item(kMethodList));
    checks.Expect(methods == std::vector<std::string>{"Draw  (override)", "Grow"}, "Draw joins as an override " +
                                                                                      Joined(methods));
    // Index 0 is Draw, now an override. Its box is disabled, so the dialog is confirmed without
    // touching it.
    const MethodDialogSeen override = ThroughMethodDialog(w, 0, "", "", "", false);
    checks.Expect(override.opened && !override.enabled && !override.ticked,
                  "Change Entry of the override leaves the Abstract box cleared and disabled");
    // With Draw overridden the concrete Circle builds without the warning it got before, since a
    // box would fail this check.
    ExpectCommandLineBytes(checks, w, folder, "Circle",
                           R"({"class": "Circle", "parent": "Shape", "methods": [)"
                           R"({"name": "Draw", "override": true, "description": "Draws the circle"},)"
                           R"({"name": "Grow", "proto": ", :WORD", "description": "Grows the circle"}]})");
}

// A class of `methods` methods and a fifth as many variables, each with get and set.
std::string ClassDescriptionOf(const std::string& name, int methods) {
    // The comma goes before each entry but the first, so the lists are valid JSON for a count of
    // one or none as well. 1,000 methods bring 200 variables, as 1,000 / 5 is 200.
    std::string json = "{\"class\": \"" + name + "\", \"methods\": [";
    for (int i = 0; i < methods; ++i)
        json += std::string(i ? "," : "") + "{\"name\": \"Method" + std::to_string(i) +
                "\", \"proto\": \", :DWORD, :WORD\", \"description\": \"Method number " + std::to_string(i) + "\"}";
    json += "], \"variables\": [";
    for (int i = 0; i < methods / 5; ++i)
        json += std::string(i ? "," : "") + "{\"name\": \"Field" + std::to_string(i) +
                "\", \"type\": \"DWORD\", \"value\": \"0\", \"get\": true, \"set\": true}";
    return json + "]}";
}

// BUILD of a new file, the quickest of three, for the class of that description.
double BestNewBuild(Window& w, const std::string& folder, const std::string& name, int methods) {
    const std::string json = folder + "\\" + name + ".json";
    const std::string target = folder + "\\" + name + ".asm";
    WriteBytes(json, ClassDescriptionOf(name, methods));
    w.ThroughFileDialog(kOpen, json);
    SetTextOf(w.Item(kSavePath), folder);
    // Starts above any real time, so the first round replaces it. The quickest round is kept
    // because other work on the machine can only make a round slower.
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        // Removed for each round, so BUILD writes a new file and does not first read an old one.
        DeleteFileA(target.c_str());
        best = std::min(best, w.TimedSend(w.Item(kBuild), BM_CLICK));
    }
    return best;
}

void MeasureLargeClass(Checks& checks, Window& w, const std::string& folder) {
    std::printf("# a class of 1,000 methods and 200 variables with get and set\n");
    // Each field is read once per BUILD, so BUILD grows with the class alone.
    const double small = BestNewBuild(w, folder, "Small", 100);
    // Has to come after the small class: it leaves Large open in the window, and the rounds below
    // go on with that class.
    const double large = BestNewBuild(w, folder, "Large", 1000);
    std::printf("# BUILD of a new file: 100 methods %.3f s, 1,000 methods %.3f s (ratio %.2f, goal 12)\n", small,
                large, large / small);
    // Ten times the methods may take twelve times as long: 0.05 s for 100 allows 0.6 s for 1,000.
    // Work that grew with the square of the class would take about a hundred times as long.
    checks.Expect(large <= 12 * small, "BUILD of 1,000 methods takes at most 12 times BUILD of 100");
    const std::string target = folder + "\\Large.asm";
    const HWND main = GetParent(w.Item(kBuild));
    double plain = 1e9, checkedNew = 1e9, checkedOver = 1e9, checkedChanged = 1e9, open = 1e9;
    // The order within a round sets up each case: a new file without checks, a new file with
    // checks, then straight over that untouched file, then over it with another parent. The parent
    // is then emptied and the file made afresh for Open.
    for (int round = 0; round < 3; ++round) {
        DeleteFileA(target.c_str());
        plain = std::min(plain, w.TimedSend(main, kBuildWithoutChecks));
        DeleteFileA(target.c_str());
        checkedNew = std::min(checkedNew, w.TimedSend(w.Item(kBuild), BM_CLICK));
        checkedOver = std::min(checkedOver, w.TimedSend(w.Item(kBuild), BM_CLICK));
        // Another parent: the untouched file is read back to tell it from a hand-edited one.
        SetTextOf(w.Item(kParentName), "Base");
        checkedChanged = std::min(checkedChanged, w.TimedSend(w.Item(kBuild), BM_CLICK));
        SetTextOf(w.Item(kParentName), "");
        DeleteFileA(target.c_str());
        w.TimedSend(main, kBuildWithoutChecks);
        open = std::min(open, w.TimedOpen(target));
        SetTextOf(w.Item(kSavePath), folder);
    }
    // The status after the last round, cut to the 8 characters of "Opened: ".
    checks.ExpectText(TextOf(w.Item(kStatus)).substr(0, 8), "Opened: ", "the large class file opens");
    w.TimedSend(w.Item(kBuild), BM_CLICK);
    checks.ExpectText(TextOf(w.Item(kStatus)), "File Written! " + target, "and BUILD writes it with no question");
    // 1,000 methods written out and a get and a set for each of the 200 variables: 1,000 + 2 * 200
    // = 1,400.
    checks.Expect(ListTexts(w.Item(kMethodList)).size() == 1400, "with its 1,400 methods, accessors included");
    // These times are printed for the reader and not checked, so a slow machine fails nothing
    // here; only the ratio of the two class sizes above is a check.
    std::printf("# BUILD without checks %.3f s; with checks %.3f s (ratio %.2f), over its untouched file %.3f s "
                "(ratio %.2f), over it with another parent %.3f s (ratio %.2f); Open of the class file %.3f s "
                "(ratio to BUILD %.2f)\n",
                plain, checkedNew, checkedNew / plain, checkedOver, checkedOver / plain, checkedChanged,
                checkedChanged / plain, open, open / checkedNew);
}

}  // namespace

// Gives each block a Window of its own, so the program is quit at the closing brace and the next
// block starts with a fresh class. If a program does not start, the Window has reported it and the
// block's checks are skipped.
void CheckFileCommands(Checks& checks, const std::string& program) {
    const std::string folder = OutputFolder("files");
    {
        std::printf("# File > Open\n");
        Window w(checks, program);
        if (w.Ready()) CheckOpen(checks, w, folder);
    }
    // Has to be written before the scenarios run, as the one with the conflict opens it. Its Move
    // takes one parameter, so the class no longer fits the Move in the edited file.
    WriteBytes(folder + "\\" + kMovedJson,
               R"({"class": "Point", "methods": [{"name": "Move", "proto": ", :DWORD", "description": "Moves the point"}],)"
               R"( "variables": [{"name": "X", "type": "DWORD", "value": "0", "get": true, "set": true}]})");
    const std::vector<Scenario> scenarios = {
        {"a hand-edited Point.asm, kept", "point_filled.asm", "point_filled.asm", "Shape", {IDYES}, {kKeepQuestion},
         IDYES, "File Written!", "filled", "keep-edits.bmp"},
        {"a hand-edited Point.asm, replaced", "point_filled.asm", "point.json", "", {IDNO}, {kKeepQuestion}, 0,
         "File Written!", "window", ""},
        {"a hand-edited Point.asm, cancelled", "point_filled.asm", "point.json", "", {IDCANCEL}, {kKeepQuestion}, 0,
         "Not Written! ", "kept", ""},
        {"a hand-edited Point.asm, nothing new", "point_filled.asm", "point.json", "", {IDYES}, {kKeepQuestion}, 0,
         "Up To Date! ", "kept", ""},
        {"an untouched Point.asm", "point.asm", "point.json", "Shape", {}, {}, 0, "File Written!", "window", ""},
        {"a conflict", "point_typedef_edited.asm", kMovedJson, "", {IDYES, IDOK},
         {kKeepQuestion, "line 33 of Point.asm"}, 0, "Not Written! 1 conflict", "kept", ""},
        {"not a class file, No", "notes", "point.json", "", {IDNO}, {"Point.asm is not a class file"}, IDNO,
         "Not Written! ", "kept", ""},
        {"a reserved word, No", "", "point.json", "Size", {IDNO}, {"parent Size: "}, IDNO,
         "Not Written! The class has ", "none", "build-warnings.bmp"},
        {"a reserved word, Yes", "", "point.json", "Size", {IDYES}, {"Write the file anyway?"}, 0, "File Written!",
         "window", ""},
    };
    {
        Window w(checks, program);
        if (w.Ready())
            for (const Scenario& scenario : scenarios) CheckScenario(checks, w, folder, scenario);
    }
    {
        Window w(checks, program);
        if (w.Ready()) CheckSaveDescription(checks, w, folder);
    }
    {
        Window w(checks, program);
        if (w.Ready()) CheckAbstractRoundTrip(checks, w, folder);
    }
    {
        Window w(checks, program);
        // These checks get folders of their own because several write a Shape.asm or a Circle.asm,
        // and BUILD looks at the class files beside its target.
        if (w.Ready()) CheckChildBuild(checks, w, OutputFolder("inherit"));
    }
    {
        Window w(checks, program);
        if (w.Ready()) CheckAbstractInWindow(checks, w, OutputFolder("abstract"));
    }
    {
        Window w(checks, program);
        if (w.Ready()) CheckClassesBelow(checks, w, OutputFolder("below"));
    }
    {
        Window w(checks, program);
        if (w.Ready()) {
            // Both run in one window: the second opens a description, which replaces the class the
            // first one left there.
            CheckOverrideMethod(checks, w, OutputFolder("override"));
            CheckSkippedAncestorChecks(checks, w, OutputFolder("orphan"));
        }
    }
    {
        Window w(checks, program);
        if (w.Ready()) MeasureLargeClass(checks, w, folder);
    }
}

}  // namespace quorvex::driver
