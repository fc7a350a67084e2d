#pragma once

// What the end-to-end driver needs to run Quorvex.exe and look at it from
// another process: its standard output, its windows and their texts.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvex::driver {

// Quorvex.exe started with its standard output on a pipe that a thread
// reads into memory.
class AppProcess {
public:
    explicit AppProcess(const std::string& program);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD Id() const { return id_; }
    std::string Output() const;
    // Waits until the output holds at least this many bytes.
    bool WaitForOutput(std::size_t size, DWORD timeoutMs) const;
    // The exit code, or nothing if the process did not end in time.
    bool WaitForExit(DWORD timeoutMs, DWORD& exitCode);

private:
    void ReadOutput();
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    HANDLE readEnd_ = nullptr;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::string output_;
    bool ended_ = false;
};

// Quorvex.exe's main window once it shows with the splash gone, or null
// after 20 seconds; `splashShown` gets where the splash stood while it was up.
HWND WaitForMainWindow(DWORD processId, RECT* splashShown = nullptr);

// The top-level window of a class that belongs to a process, or null.
HWND FindProcessWindow(DWORD processId, const char* className);
// The same, among the windows that are shown: a process may have several of a class, such as tooltips.
HWND FindVisibleProcessWindow(DWORD processId, const char* className);
// A dialog (#32770) of the process whose caption contains the text.
HWND FindProcessDialog(DWORD processId, const std::string& captionPart);
// A dialog (#32770) of the process with a child that shows exactly the text.
HWND FindProcessDialogShowing(DWORD processId, const std::string& childText);

// A message box of the process: a dialog (#32770) without an edit control.
HWND FindMessageBox(DWORD processId);
// The text a message box shows.
std::string MessageBoxText(HWND box);
// Clicks one of a message box's buttons (IDYES, IDNO, IDCANCEL, IDOK) and
// waits until the box has gone.
bool AnswerMessageBox(HWND box, int button);

// Sends the message from a thread of its own and, until it has been
// handled, answers each message box of the process that comes up with the
// button that `answer` picks for the box. Gives the boxes' texts in turn.
std::vector<std::string> SendAnswering(DWORD processId, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       const std::function<int(HWND box)>& answer);

// The edit of an open or save dialog that takes the file name.
HWND FileNameField(HWND dialog);

// The open or save dialog of the process that is up, or null.
HWND FindFileDialog(DWORD processId);

// Answers the message box or the file dialog of the process that is up, if
// any: the box with the button `answer` picks, its text added to `texts`;
// the dialog given `paths[next]` and confirmed, or cancelled once no path is
// left, `next` moving on. Gives whether there was one.
bool AnswerWindowShown(DWORD processId, const std::function<int(HWND box)>& answer,
                       const std::vector<std::string>& paths, std::size_t& next, std::vector<std::string>& texts);

// Posts the menu command to the main window, then, until the window is
// idle again, gives each file dialog that comes up the next of the paths
// and confirms it (cancels it when none is left), and answers each message
// box with `answer`; without one, a question with No gets No (for Open's
// question about unsaved work: open without saving), any other box OK.
// Gives the boxes' texts in turn.
std::vector<std::string> ThroughFileDialogs(DWORD processId, HWND main, WPARAM command,
                                            const std::vector<std::string>& paths,
                                            const std::function<int(HWND box)>& answer = {});

// Posts the message that closes the main window and, until the process has
// ended, answers each message box with `answer` and gives each file dialog
// the next of the paths (cancels it when none is left). Gives the boxes'
// texts; `exitCode` is the process's, or 12345 when it did not end in time.
std::vector<std::string> CloseAnswering(AppProcess& app, HWND main, UINT message, WPARAM wParam, int answer,
                                        DWORD& exitCode, const std::vector<std::string>& paths = {});

// Polls the condition every 10 ms until it holds or the time is up.
template <typename Condition>
bool WaitUntil(DWORD timeoutMs, Condition&& condition) {
    for (const DWORD start = GetTickCount();; Sleep(10)) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
    }
}

// The folder of the running program, with its trailing backslash.
std::string DriverFolder();

// A path with forward slashes, as CMake gives the test folders, with backslashes.
std::string WindowsPath(std::string path);
// The bytes of a file, empty when it cannot be read.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// A folder of that name in the current folder, beside the screenshots, made if it is not there.
std::string OutputFolder(const std::string& name);

std::string ClassOf(HWND window);
// WM_GETTEXT across processes.
std::string TextOf(HWND window);
void SetTextOf(HWND window, const std::string& text);
// The texts of a window's children, one per line.
std::string ChildTexts(HWND window);
// The texts of a list box's entries, in order.
std::vector<std::string> ListTexts(HWND list);
// "[a, b, c]", for the checks' words.
std::string Joined(const std::vector<std::string>& texts);

// The text and state of a tree view's item in another process: TVM_GETITEMW
// carries pointers, so its record and text are put in that process's memory.
struct TreeItemShown {
    std::string text;
    UINT state = 0;
};
TreeItemShown TreeItemOf(HWND tree, HTREEITEM item);

// Copies the screen's pixels in a rectangle as 32-bit BGRX rows, top first.
struct Pixels {
    int width = 0, height = 0;
    std::string bgrx;
    bool SaveBmp(const std::string& path) const;
};
Pixels CaptureScreen(const RECT& rect);
Pixels BitmapPixels(HBITMAP bitmap, int width, int height);
// Saves the window as the screen shows it, once it has had a moment to paint.
void SaveScreenshot(HWND window, const char* path);

// Opens the main window's menu of the letter as Alt and the letter do and
// gives the pixels of its pop-up, none when it did not show; with a path,
// saves the window with the pop-up there. Esc then closes the menu and
// leaves the menu bar.
Pixels MenuPicture(DWORD processId, HWND main, char letter, const char* path = "");

}  // namespace quorvex::driver
