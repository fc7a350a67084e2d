// Starts Quorvex.exe and checks, through window messages only, what a user
// would see: the splash, the main window, BUILD, About, the menu commands,
// the three ways to close, and the window commands (driver_commands.cpp).
// Prints one line per check and a count.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver_checks.hpp"
#include "driver_commands.hpp"
#include "driver_files.hpp"
#include "driver_support.hpp"

namespace quorvex::driver {
namespace {

constexpr char kTitle[] = "Quorvex for MASM 32";
constexpr char kClassWarning[] = "  [ You Must Provide A Class Name Before Build ]";
// The size of the whole splash window and also of its bitmap. The frame takes its share of the
// window, so the client area shows only part of the picture.
constexpr int kSplashWidth = 320;
constexpr int kSplashHeight = 167;

// What the user sees of the main window's state.
struct Snapshot {
    std::string caption, className, parentName, savePath, status;
    // The start value -1 is no possible count, so an unfilled snapshot cannot pass for one with
    // empty lists.
    LRESULT methods = -1, variables = -1;
    // Compares every member, which lets a check take one snapshot before a command and one after
    // it and prove that nothing visible changed.
    bool operator==(const Snapshot&) const = default;
};

// The values are given by position, so their order must follow the members of Snapshot. Four of
// the five texts come from controls and would change places without a compile error.
Snapshot Take(HWND main) {
    return {TextOf(main),
            TextOf(GetDlgItem(main, 6001)),
            TextOf(GetDlgItem(main, 6051)),
            TextOf(GetDlgItem(main, 6002)),
            TextOf(GetDlgItem(main, 7004)),
            SendMessageA(GetDlgItem(main, 7001), LB_GETCOUNT, 0, 0),
            SendMessageA(GetDlgItem(main, 7002), LB_GETCOUNT, 0, 0)};
}

// Text for the check messages. The caption takes part in the comparison but is not printed here.
std::string Describe(const Snapshot& s) {
    return "class \"" + s.className + "\", parent \"" + s.parentName + "\", path \"" + s.savePath + "\", status \"" +
           s.status + "\", lists " + std::to_string(s.methods) + "/" + std::to_string(s.variables);
}

// What the splash looked like while it was up.
struct SplashSighting {
    bool seen = false;
    // Tick count of the first poll that found the splash visible. It means something only when
    // seen is true; both the picture's delay and the measured hold count from it.
    DWORD seenAt = 0;
    RECT rect{};
    LONG style = 0, exStyle = 0;
    std::string text;
    bool mainVisibleMeanwhile = false;
    // Stays false until a comparison succeeds, so a splash that went away too early for one fails
    // the picture check.
    bool pictureMatches = false;
    std::string pictureNote;
};

// Counts the differing pixels instead of stopping at the first, so that the note tells a slight
// difference from a wrong picture. The sizes must agree first, because the loop uses one index for
// both buffers.
bool SamePixels(const Pixels& a, const Pixels& b, std::string& note) {
    if (a.width != b.width || a.height != b.height || a.bgrx.size() != b.bgrx.size()) {
        note = "sizes differ";
        return false;
    }
    std::size_t differing = 0;
    // A pixel takes four bytes: blue, green, red and a fourth that carries no colour. Only the
    // first three are compared, so a different fourth byte does not count.
    for (std::size_t i = 0; i < a.bgrx.size(); i += 4)
        if (a.bgrx.compare(i, 3, b.bgrx, i, 3) != 0) ++differing;
    note = std::to_string(differing) + " of " + std::to_string(a.bgrx.size() / 4) + " pixels differ";
    return differing == 0;
}

// The client area of the splash against the bitmap from the program file.
void CompareSplashPicture(HWND splash, const std::string& program, SplashSighting& sighting) {
    // Loaded as a data file, the program gives access to its resources without running any of its
    // code. The module has to stay loaded until the bitmap has been fetched, and each way out
    // below releases what was taken up to there.
    const HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HBITMAP bitmap = module ? LoadBitmapA(module, "ABitmap") : nullptr;
    if (!bitmap) {
        sighting.pictureNote = "bitmap not loaded";
        if (module) FreeLibrary(module);
        return;
    }
    RECT client{};
    // The splash belongs to another process and may close at any moment, in which case the call
    // fails or the area is empty.
    if (!GetClientRect(splash, &client) || client.right <= 0 || client.bottom <= 0) {
        sighting.pictureNote = "no client area (" + std::to_string(GetLastError()) + ")";
        DeleteObject(bitmap);
        FreeLibrary(module);
        return;
    }
    // The capture reads the screen, so the client area's corner must be turned into screen
    // coordinates first.
    POINT origin{0, 0};
    ClientToScreen(splash, &origin);
    const RECT onScreen{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    const Pixels shown = CaptureScreen(onScreen);
    shown.SaveBmp("splash.bmp");
    // The client area is smaller than the picture by the frame: compare the
    // part that shows.
    Pixels picture = BitmapPixels(bitmap, kSplashWidth, kSplashHeight);
    Pixels visible;
    visible.width = client.right;
    visible.height = client.bottom;
    // Cuts the top left part out of the picture, row by row. A row is 320 * 4 = 1280 bytes, so row
    // 2 starts at byte 2560, and only client.right pixels of it are kept. If the client area were
    // larger than the picture, fewer bytes would be gathered than its size calls for, and
    // SamePixels would report that the sizes differ.
    for (int row = 0; row < client.bottom && row < kSplashHeight; ++row)
        visible.bgrx += picture.bgrx.substr(static_cast<std::size_t>(row) * kSplashWidth * 4,
                                            static_cast<std::size_t>(std::min<int>(client.right, kSplashWidth)) * 4);
    sighting.pictureMatches = SamePixels(shown, visible, sighting.pictureNote);
    DeleteObject(bitmap);
    FreeLibrary(module);
}

// Watches the start-up until the main window is visible; gives it.
HWND WatchStartUp(AppProcess& app, const std::string& program, SplashSighting& sighting, DWORD& mainSeenAt) {
    const DWORD start = GetTickCount();
    bool pictureCompared = false;
    while (GetTickCount() - start < 20000) {
        // The main window first: a splash still up after it is seen was up
        // when it was seen, since the splash shows only once.
        const HWND main = FindProcessWindow(app.Id(), "QUORVEX");
        const bool mainUp = main && IsWindowVisible(main);
        const HWND splash = FindProcessWindow(app.Id(), "Splash_Class");
        const bool splashUp = splash && IsWindowVisible(splash);
        // Only the first sighting is recorded; later polls must not move seenAt, or the hold would
        // be measured too short.
        if (splashUp && !sighting.seen) {
            sighting.seen = true;
            sighting.seenAt = GetTickCount();
            GetWindowRect(splash, &sighting.rect);
            sighting.style = GetWindowLongA(splash, GWL_STYLE);
            sighting.exStyle = GetWindowLongA(splash, GWL_EXSTYLE);
            // Read without a message: the splash's thread takes none while
            // it holds.
            char text[64] = {};
            GetWindowTextA(splash, text, sizeof text);
            sighting.text = text;
        }
        // Half-way through the hold the picture has long been painted.
        if (splashUp && !pictureCompared && GetTickCount() - sighting.seenAt >= 800) {
            // Set before the comparison, so that it is tried once, whatever comes of it. Capturing
            // and saving take time in which the loop does not poll.
            pictureCompared = true;
            CompareSplashPicture(splash, program, sighting);
        }
        if (mainUp && splashUp) sighting.mainVisibleMeanwhile = true;
        // Both conditions are needed: a main window that shows too early is noted above, but the
        // watch goes on until the splash has gone. If no splash was ever seen, the main window is
        // still returned and the sighting says so.
        if (mainUp && !splashUp) {
            mainSeenAt = GetTickCount();
            return main;
        }
        // A short pause keeps the times close to the real events without using a whole processor.
        Sleep(1);
    }
    return nullptr;
}

void CheckStartUp(Checks& checks, const SplashSighting& sighting, DWORD mainSeenAt, HWND main) {
    checks.Expect(sighting.seen, "the splash window (Splash_Class) is shown");
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Each half is rounded down by itself, and the check follows that to the pixel. On a 1920 x
    // 1080 screen, x is 960 - 160 = 800 and y is 540 - 83 = 457, whereas (1080 - 167) / 2 would
    // give 456.
    const int x = screenWidth / 2 - kSplashWidth / 2;
    const int y = screenHeight / 2 - kSplashHeight / 2;
    char where[160];
    std::snprintf(where, sizeof where, "the splash is centred at (%d, %d), %d x %d, on the %d x %d screen: (%ld, %ld), %ld x %ld", x, y,
                  kSplashWidth, kSplashHeight, screenWidth, screenHeight, sighting.rect.left, sighting.rect.top,
                  sighting.rect.right - sighting.rect.left, sighting.rect.bottom - sighting.rect.top);
    checks.Expect(sighting.rect.left == x && sighting.rect.top == y &&
                      sighting.rect.right - sighting.rect.left == kSplashWidth &&
                      sighting.rect.bottom - sighting.rect.top == kSplashHeight,
                  where);
    checks.Expect((sighting.exStyle & WS_EX_TOPMOST) != 0, "the splash is topmost");
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. If masking with it leaves WS_DLGFRAME
    // alone, the border bit is clear and there is no caption bar.
    checks.Expect((sighting.style & WS_POPUP) && (sighting.style & WS_CAPTION) == WS_DLGFRAME,
                  "the splash is a pop-up with a dialog frame and no caption bar");
    checks.ExpectText(sighting.text, kTitle, "the splash's window text");
    checks.Expect(sighting.pictureMatches, "the splash shows the bitmap ABitmap (" + sighting.pictureNote + ")");
    checks.Expect(main != nullptr, "the main window (QUORVEX) becomes visible");
    checks.Expect(!sighting.mainVisibleMeanwhile, "the main window is not visible while the splash is up");
    // The splash was seen within a poll of going up; the main window can
    // show no sooner than 2000 ms after its first paint.
    const DWORD held = mainSeenAt - sighting.seenAt;
    checks.Expect(sighting.seen && held >= 1950 && held < 5000,
                  "the main window appears after the splash was up for 2000 ms (" + std::to_string(held) + " ms seen)");
}

// Expects a freshly started program: the empty fields, lists and output hold only before any of
// the other checks has typed or clicked.
void CheckMainWindow(Checks& checks, HWND main, const AppProcess& app) {
    const Snapshot now = Take(main);
    checks.ExpectText(now.caption, kTitle, "the caption");
    checks.ExpectText(now.status, "", "the status line is empty");
    checks.ExpectText(now.savePath, "C:\\", "the save path");
    checks.Expect(now.methods == 0 && now.variables == 0, "both lists are empty");
    checks.ExpectText(now.className, "", "the class name field is empty");
    checks.Expect(GetMenu(main) != nullptr, "the window has its menu");
    checks.Expect((GetWindowLongA(main, GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0,
                  "the window keeps its size (no maximise box, no sizing border)");

    // The controls in template order, the reading order: creation order is
    // z-order, and so the order of Tab.
    const struct {
        const char* className;
        int id;
        const char* text;
    } controls[] = {
        {"Static", -1, "Object Class Name:"}, {"Edit", 6001, ""},           {"Static", -1, "INHERITS:"},
        {"Edit", 6051, ""},                   {"Button", 8002, "Add Method"}, {"Button", 8003, "Add Variable"},
        {"Button", 8001, "BUILD"},            {"Button", 8005, "QUIT"},     {"Button", -1, "MASM ENTRY"},
        {"Static", 7004, ""},                 {"Button", 8007, "Delete"},   {"Button", -1, "Methods"},
        {"ListBox", 7001, ""},                {"Button", -1, "Private Variables"}, {"ListBox", 7002, ""},
        {"Static", -1, "Save Path:"},         {"Static", 6002, "C:\\"},    {"Button", 8006, "Browse Path"},
    };
    std::string mismatch;
    int count = 0;
    // GW_CHILD gives the child at the top of the z-order and GW_HWNDNEXT the one below it, so the
    // walk follows the table from its first row.
    HWND child = GetWindow(main, GW_CHILD);
    for (const auto& expected : controls) {
        if (!child) {
            mismatch += " missing after " + std::to_string(count);
            break;
        }
        // A control without a number of its own may report 65535; the cast to short turns that
        // into the -1 of the table, while numbers such as 8007 fit and stay as they are.
        const int id = static_cast<short>(GetDlgCtrlID(child));
        // The class name is compared without regard to case, number and text exactly. Each
        // mismatch is added to one string, so a single failed check names all the controls that
        // are wrong.
        if (lstrcmpiA(ClassOf(child).c_str(), expected.className) != 0 || id != expected.id ||
            TextOf(child) != expected.text || !IsWindowVisible(child))
            mismatch += " #" + std::to_string(count + 1) + " " + ClassOf(child) + " " + std::to_string(id) + " \"" +
                        TextOf(child) + "\"";
        ++count;
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // A child left over after the last row means extra controls. When one was missing, child is
    // already null and this adds nothing.
    if (child) mismatch += " more than 18 controls";
    checks.Expect(mismatch.empty(), "the 18 controls in order with their numbers and texts" + mismatch);

    // GetFocus knows only the caller's own thread, so the focus of the other process is read
    // through its thread's information. The call fails unless cbSize is set beforehand.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
    checks.Expect(thread.hwndFocus == GetDlgItem(main, 6001), "the class name field has the focus");
    checks.ExpectText(app.Output(), "", "start-up writes no trace");
}

void CheckIgnoredCommands(Checks& checks, HWND main, const AppProcess& app) {
    // The fields are filled first, so that a command that cleared them would show up in the
    // comparison.
    SetTextOf(GetDlgItem(main, 6001), "Keep");
    SetTextOf(GetDlgItem(main, 6051), "Base");
    const Snapshot before = Take(main);
    const std::size_t output = app.Output().size();
    for (const WPARAM command : {WPARAM{1}, WPARAM{2}}) {
        // Sent and not posted, so the command has been handled by the time the next snapshot is
        // taken.
        const LRESULT result = SendMessageA(main, WM_COMMAND, command, 0);
        const Snapshot after = Take(main);
        checks.Expect(result == 0 && after == before && IsWindowVisible(main),
                      "command " + std::to_string(command) + " with lParam 0 changes nothing (" + Describe(after) + ")");
    }
    checks.Expect(app.Output().size() == output, "commands 1 and 2 write no trace");
}

void CheckAbout(Checks& checks, HWND main, const AppProcess& app) {
    const Snapshot before = Take(main);
    // Posted: the About box's loop runs inside the command.
    PostMessageA(main, WM_COMMAND, 1900, 0);
    HWND about = nullptr;
    for (DWORD start = GetTickCount(); !about && GetTickCount() - start < 10000; Sleep(10))
        about = FindProcessDialog(app.Id(), kTitle);
    // Without the dialog nothing below can be checked, so the rest is left out.
    if (!checks.Expect(about != nullptr, "Help > About opens a dialog titled with the product's name")) return;
    checks.ExpectText(TextOf(about), std::string("About ") + kTitle, "the About box's title");
    const std::string texts = ChildTexts(about);
    checks.Expect(texts.find("Written by the Quorvex team") != std::string::npos,
                  "the About box shows the credit line (" + Checks::Escaped(texts) + ")");
    checks.Expect(!IsWindowEnabled(main), "the main window is disabled while the About box is open");
    SaveScreenshot(about, "about.bmp");

    PostMessageA(about, WM_CLOSE, 0, 0);
    bool closed = false;
    // Waits for both signs, the dialog gone and the main window enabled, since they need not come
    // about in the same instant.
    for (DWORD start = GetTickCount(); !closed && GetTickCount() - start < 10000; Sleep(10))
        closed = !IsWindow(about) && IsWindowEnabled(main);
    checks.Expect(closed, "the About box closes and the main window is enabled again");
    const Snapshot after = Take(main);
    checks.Expect(after == before, "About leaves the fields, status and lists as they were (" + Describe(after) + ")");
    // Compares the whole output since the start, so this must run before CheckBuild causes the
    // first trace.
    checks.ExpectText(app.Output(), "", "About writes no trace");
}

void CheckBuild(Checks& checks, HWND main, AppProcess& app) {
    const HWND className = GetDlgItem(main, 6001);
    const HWND build = GetDlgItem(main, 8001);

    // Three clicks in a row: with an empty field, with the warning that the first click put there,
    // and with the warning in capitals.
    SetTextOf(className, "");
    SendMessageA(build, BM_CLICK, 0, 0);
    checks.ExpectText(TextOf(className), kClassWarning, "BUILD with no class name puts the warning into the field");
    checks.ExpectText(TextOf(GetDlgItem(main, 7004)), "Not Written! No Class Name", "the status line says why");
    SendMessageA(build, BM_CLICK, 0, 0);
    SetTextOf(className, "  [ YOU MUST PROVIDE A CLASS NAME BEFORE BUILD ]");
    SendMessageA(build, BM_CLICK, 0, 0);
    // There is no output to wait for, so a pause gives an unwanted line time to arrive before the
    // check.
    Sleep(200);
    checks.ExpectText(app.Output(), "", "BUILD stops without a trace on no name and on the warning, in any case");

    // A file left by an earlier run would make the check for no file fail.
    DeleteFileA("C:\\Point.asm");
    SetTextOf(className, "Point");
    SetTextOf(GetDlgItem(main, 6051), "Shape");
    Snapshot before = Take(main);
    // The earlier snapshot is turned into the expected one by changing the status alone, so the
    // comparison also proves that fields, caption and lists stay the same.
    before.status = "Not Written! No Methods Listed";
    SendMessageA(build, BM_CLICK, 0, 0);
    const std::string expected = "Meth COunt:  00000000H\r\n";
    // Returns once the expected length has arrived or after 3 seconds. The pause after it lets any
    // surplus output come in, which the exact comparison would then catch.
    app.WaitForOutput(expected.size(), 3000);
    Sleep(200);
    checks.ExpectText(app.Output(), expected, "BUILD with a name and no methods traces the count 0");
    const Snapshot after = Take(main);
    checks.Expect(after == before, "and says so, changing nothing else (" + Describe(after) + ")");
    checks.Expect(GetFileAttributesA("C:\\Point.asm") == INVALID_FILE_ATTRIBUTES, "and no file is written");
}

// A class left unsaved is let go: its question, if any, is answered No.
void CheckExit(Checks& checks, AppProcess& app, HWND main, UINT message, WPARAM wParam, const std::string& how,
               const std::string& expectedOutput) {
    // A marker for a process that has not ended: if CloseAnswering leaves it untouched, the check
    // reports the program as still running.
    DWORD exitCode = 12345;
    CloseAnswering(app, main, message, wParam, IDNO, exitCode);
    const bool ended = exitCode != 12345;
    checks.Expect(ended && exitCode == 0, how + " ends the process with exit code 0 (" +
                                              (ended ? std::to_string(exitCode) : std::string("still running")) + ")");
    checks.ExpectText(app.Output(), expectedOutput, how + ": the whole standard output");
}

// For the runs that test only the closing. The start-up is watched in the same way, but the
// sighting is dropped, since the first run has already checked the splash. Gives null if the
// program or its window does not come up.
HWND StartQuietly(Checks& checks, AppProcess& app) {
    if (!checks.Expect(app.Started(), "Quorvex.exe starts")) return nullptr;
    SplashSighting sighting;
    DWORD mainSeenAt = 0;
    const HWND main = WatchStartUp(app, "", sighting, mainSeenAt);
    checks.Expect(main != nullptr, "the main window appears");
    return main;
}

int Run(int dpi) {
    Checks checks;
    const std::string program = DriverFolder() + "Quorvex.exe";
    std::printf("# %s\n", program.c_str());
    // At any other resolution only the checks made for it are run, and the rest of the driver is
    // skipped.
    if (dpi != 96) {
        CheckFaultsAtDpi(checks, program, dpi);
        checks.Summary();
        return checks.Failed() == 0 ? 0 : 1;
    }

    {
        std::printf("# start-up, the main window, commands 1 and 2, About, BUILD, QUIT\n");
        // Each run has its own block, so its AppProcess is destroyed before the next one is
        // created.
        AppProcess app(program);
        if (checks.Expect(app.Started(), "Quorvex.exe starts with its standard output on a pipe")) {
            SplashSighting sighting;
            DWORD mainSeenAt = 0;
            const HWND main = WatchStartUp(app, program, sighting, mainSeenAt);
            CheckStartUp(checks, sighting, mainSeenAt, main);
            if (main) {
                SaveScreenshot(main, "main-window.bmp");
                // The order counts: the main window is checked while still untouched, and BUILD
                // comes last because it writes the only trace of this run. That one line is then
                // what QUIT expects as the whole output.
                CheckMainWindow(checks, main, app);
                CheckIgnoredCommands(checks, main, app);
                CheckAbout(checks, main, app);
                CheckBuild(checks, main, app);
                CheckExit(checks, app, GetDlgItem(main, 8005), BM_CLICK, 0, "QUIT", "Meth COunt:  00000000H\r\n");
            }
        }
    }
    {
        std::printf("# File > Exit\n");
        AppProcess app(program);
        if (const HWND main = StartQuietly(checks, app)) {
            CheckExit(checks, app, main, WM_COMMAND, 1010, "File > Exit", "");
        }
    }
    {
        std::printf("# the window's close command\n");
        AppProcess app(program);
        if (const HWND main = StartQuietly(checks, app)) {
            CheckExit(checks, app, main, WM_CLOSE, 0, "WM_CLOSE", "");
        }
    }
    CheckWindowCommands(checks, program);
    CheckFileCommands(checks, program);
    checks.Summary();
    return checks.Failed() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quorvex::driver

// "--dpi N": only the checks for a screen set to N dots per inch.
int main(int argc, char** argv) {
    // A text that is no number gives 0 from atoi. The next line turns 0 and negative values into
    // 96, which means the full set of checks.
    const int dpi = argc == 3 && std::string(argv[1]) == "--dpi" ? std::atoi(argv[2]) : 96;
    return quorvex::driver::Run(dpi > 0 ? dpi : 96);
}
