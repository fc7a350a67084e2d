// The window commands, driven from outside through window messages only:
// the worked example built through the window, and BUILD's folders.
#include "driver_session.hpp"

namespace quorvex::driver {
namespace {

// Folders on C: for BUILD: one of 200 characters and, beside it, a decoy
// named by its first 127 characters, where a save folder cut to 127
// characters would put the file.
struct BuildFolders {
    // Members are initialised in the order they are declared, so base must stay first: the three
    // paths below are built from it.
    const std::string base = "C:\\QuorvexBuild";
    // base has 15 characters and \Long has 5, so 180 times x brings the path to exactly 200.
    const std::string longFolder = base + "\\Long" + std::string(200 - base.size() - 5, 'x');
    // The cut at 127 falls among the x's, 15 + 5 + 107, behind the last backslash. That makes the
    // decoy a sibling of the long folder, which can exist beside it.
    const std::string decoy = longFolder.substr(0, 127);
    const std::string missing = base + "\\Missing";

    // RemoveDirectoryA takes only an empty folder, so the files go first, then the two folders,
    // and base last. Results are ignored, because on a first run none of this exists.
    void Remove() const {
        for (const std::string& folder : {longFolder, decoy}) {
            for (const std::string& name : FolderEntries(folder)) DeleteFileA((folder + "\\" + name).c_str());
            RemoveDirectoryA(folder.c_str());
        }
        RemoveDirectoryA(base.c_str());
    }
    // Clears what an earlier run left, since CreateDirectoryA fails for a folder that exists. It
    // also creates just the last level of a path, so base comes first.
    bool Make() const {
        Remove();
        return CreateDirectoryA(base.c_str(), nullptr) && CreateDirectoryA(longFolder.c_str(), nullptr) &&
               CreateDirectoryA(decoy.c_str(), nullptr);
    }
};

}  // namespace

// Point with Move and X as a user enters them, compared with the fixtures
// that the command-line generator writes from examples/point*.json.
void CheckWorkedExample(Session& s, const std::string& folder) {
    Checks& checks = s.Check();
    SetTextOf(s.Item(kClassName), "Point");
    HWND dialog = s.OpenDialog(kAddMethod, "Add Method");
    if (!checks.Expect(dialog != nullptr, "Add Method opens")) return;
    SetTextOf(GetDlgItem(dialog, kMethodName), "Move");
    Session::Click(dialog, kDwordButton);
    Session::Click(dialog, kDwordButton);
    SetTextOf(GetDlgItem(dialog, kDescription), "Moves the point");
    // Each click appends an entry with its own leading comma, so two clicks give two entries and
    // the list starts with a comma.
    checks.ExpectText(TextOf(GetDlgItem(dialog, kProtoList)), ", :DWORD, :DWORD", "DWORD twice");
    SaveScreenshot(dialog, "add-method.bmp");
    Session::Click(dialog, kMethodOk);
    s.WaitGone(dialog);

    dialog = s.OpenDialog(kAddVariable, "Add Variable");
    if (!checks.Expect(dialog != nullptr, "Add Variable opens")) return;
    SetTextOf(GetDlgItem(dialog, kVariableName), "X");
    SetTextOf(GetDlgItem(dialog, kInitialValue), "0");
    Session::Click(dialog, kGetBox);
    Session::Click(dialog, kSetBox);
    SaveScreenshot(dialog, "add-variable.bmp");
    Session::Click(dialog, kVariableOk);
    s.WaitGone(dialog);

    const HWND methods = s.Item(kMethodList);
    // The order ignores case: by character code Move would stand before getX. The indexes 0, 1 and
    // 2 used below rest on this order.
    checks.Expect(s.Methods() == std::vector<std::string>{"getX", "Move", "setX"} &&
                      s.Variables() == std::vector<std::string>{"X"},
                  "the lists hold getX, Move, setX and X " + Joined(s.Methods()) + " " + Joined(s.Variables()));
    // The item data are the record addresses that the program prints in its traces. They are read
    // now, while the window still exists, for the lines expected at closing.
    const LRESULT records[] = {ItemData(methods, 0), ItemData(methods, 1), ItemData(methods, 2),
                               ItemData(s.Item(kVariableList), 0)};
    // records[1] is left out because adding Move writes no such line; the derived accessors do,
    // getter first.
    const std::string derived = Line(kGHeap, records[0]) + Line(kGHeap, records[2]);
    checks.ExpectText(s.OutputSince(0, derived.size()), derived, "two \"GHeap>:  \" lines: getX, then setX");
    s.DoubleClick(kMethodList, 1);
    checks.ExpectText(s.Status(), "Move", "a double-click on Move shows its name");
    SaveScreenshot(s.Main(), "main-window-entries.bmp");

    // Without Shape.asm in the folder the status line notes what was not checked.
    DeleteFileA((folder + "\\Shape.asm").c_str());
    const std::string skipped = ", note: the checks against the members of the ancestors were skipped: Shape.asm was "
                                "not found (looked in " + folder + ")";
    const struct {
        const char* parent;
        const char* fixture;
        std::string note;
    } builds[] = {{"", "point.asm", ""}, {"Shape", "point_shape.asm", skipped}};
    // Grows with each step into the whole output of the session, because the comparisons below
    // start at offset 0.
    std::string trace = derived;
    for (const auto& build : builds) {
        SetTextOf(s.Item(kParentName), build.parent);
        const std::string file = s.Build(folder, "Point");
        const std::string expected = ReadBytes(Fixture(build.fixture));
        // An empty fixture must fail here, or it would match a class file that read back as empty.
        checks.Expect(!expected.empty() && file == expected,
                      std::string("BUILD writes Point.asm byte for byte as ") + build.fixture + " (" +
                          std::to_string(file.size()) + " of " + std::to_string(expected.size()) + " bytes)");
        checks.ExpectText(s.Status(), "File Written! " + folder + "\\Point.asm" + build.note,
                          "the status line after BUILD");
        // getX, Move and setX make three; the parent adds nothing to the number, so both builds
        // give the same line.
        trace += "Meth COunt:  00000003H\r\n";
    }
    HoverTip(s, s.Item(kStatus), nullptr, "status-tip.bmp");
    checks.ExpectText(s.OutputSince(0, trace.size()), trace, "BUILD traces the method count 3");

    // BUILD keeps the records, so the addresses taken before it still name them at closing. The
    // methods are freed in list order, then the variable.
    trace += Line("MFree>:  ", records[0]) + Line("MFree>:  ", records[1]) + Line("MFree>:  ", records[2]) +
             Line("VFree>:  ", records[3]);
    checks.ExpectText(s.Quit(), trace, "closing frees getX, Move, setX, then X, at their traced addresses");
}

// BUILD uses the folder the label shows, whole, and says when it cannot
// write: a missing folder, or a path past MAX_PATH (259 characters and the
// terminator).
void CheckBuildFolders(Session& s) {
    Checks& checks = s.Check();
    const BuildFolders folders;
    if (!checks.Expect(folders.Make(), "folders of " + std::to_string(folders.longFolder.size()) + " and " +
                                           std::to_string(folders.decoy.size()) + " characters are made under " +
                                           folders.base))
        return;
    checks.Expect(s.AddMethod("Move", ", :DWORD, :DWORD", "Moves the point") && s.AddVariable("X", 0, "0", true, true),
                  "the worked example is entered");
    SetTextOf(s.Item(kParentName), "");
    // Taken after the method and variable are entered, so that the lines for getX and setX stay
    // out of the trace compared at the end.
    const std::size_t mark = s.Mark();

    const std::string file = s.Build(folders.longFolder, "Point");
    const std::string expected = ReadBytes(Fixture("point.asm"));
    checks.Expect(!expected.empty() && file == expected,
                  "BUILD into the 200-character folder writes Point.asm there, byte for byte as point.asm (" +
                      std::to_string(file.size()) + " bytes)");
    checks.ExpectText(s.Status(), "File Written! " + folders.longFolder + "\\Point.asm", "the status line");
    checks.Expect(FolderEntries(folders.decoy).empty(),
                  "and nothing goes into the folder named by its first 127 characters " +
                      Joined(FolderEntries(folders.decoy)));
    checks.ExpectText(TextOf(s.Item(kSavePath)), folders.longFolder, "the save path still shows the whole folder");

    const std::vector<std::string> methods = s.Methods();
    s.Build(folders.missing, "Point");
    // The prefix with its space is 14 characters, so a size above 15 demands at least two more of
    // reason.
    checks.Expect(s.Status().starts_with("Write Failed! ") && s.Status().size() > 15,
                  "BUILD into a missing folder says \"Write Failed!\" and why (\"" + s.Status() + "\")");
    checks.Expect(GetFileAttributesA(folders.missing.c_str()) == INVALID_FILE_ATTRIBUTES,
                  "creates neither the folder nor the file");
    checks.Expect(TextOf(s.Item(kClassName)) == "Point" && TextOf(s.Item(kSavePath)) == folders.missing &&
                      s.Methods() == methods && s.Variables() == std::vector<std::string>{"X"},
                  "and leaves the fields and the lists as they were");

    // 200 + 1 + name + 4 characters.
    const std::string fits(54, 'F');
    // With 54 letters the path has 200 + 1 + 54 + 4 = 259 characters, the most MAX_PATH leaves
    // beside the terminator; with 55 it has 260.
    const std::string tooLong(55, 'T');
    s.Build(folders.longFolder, fits);
    checks.ExpectText(s.Status(), "File Written! " + folders.longFolder + "\\" + fits + ".asm",
                      "a path of 259 characters is written");
    s.Build(folders.longFolder, tooLong);
    checks.ExpectText(s.Status(), "Write Failed! The path is longer than 259 characters.",
                      "a path of 260 characters is not");
    const std::vector<std::string> written = FolderEntries(folders.longFolder);
    checks.Expect(written.size() == 2 && IndexOf(written, fits + ".asm") >= 0 && IndexOf(written, "Point.asm") >= 0,
                  "the long folder holds Point.asm and the 259-character path's file only " + Joined(written));

    const std::string count = "Meth COunt:  00000003H\r\n";
    // Four builds ran since the mark: Point, the missing folder, the 259 and the 260 character
    // path. The two that failed count the same three methods.
    checks.ExpectText(s.OutputSince(mark, 4 * count.size()), count + count + count + count,
                      "each BUILD traces the method count, whether or not it writes");
    folders.Remove();
}

}  // namespace quorvex::driver
