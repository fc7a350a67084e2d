/*
 * Starts a program as a child process and drives its windows from outside, as a user would, while
 * a thread of AppProcess gathers what the child writes to standard output. Windows are found by
 * enumerating the desktop for the child's process id, a window class and sometimes a caption or
 * child text. A command that may raise message boxes or file dialogs is posted, or sent from a
 * second thread, because a plain send would not return while the box is up. The caller's thread
 * then polls for boxes and dialogs, answers them and gathers the texts of the boxes. The screen
 * functions copy what is really shown into Pixels, which can be written out as a bitmap file.
 */
#include "driver_support.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace quorvex::driver {

AppProcess::AppProcess(const std::string& program) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd_, &writeEnd, &inherit, 0)) return;
    // Both ends came out of CreatePipe inheritable. This takes it back for the read end, so the
    // child receives only the write end and the NUL handle.
    SetHandleInformation(readEnd_, HANDLE_FLAG_INHERIT, 0);
    const HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                   OPEN_EXISTING, 0, nullptr);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul;
    startup.hStdOutput = writeEnd;
    startup.hStdError = nul;
    PROCESS_INFORMATION info{};
    // Quoted so that a path with spaces stays one argument, and kept in a string because
    // CreateProcessA takes the command line through a non-const pointer.
    std::string commandLine = "\"" + program + "\"";
    if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &info)) {
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        id_ = info.dwProcessId;
    }
    // Only the child keeps a write end, so the pipe ends when it does.
    CloseHandle(writeEnd);
    // CreateFileA reports failure with INVALID_HANDLE_VALUE, not with null.
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    // Started even when no process came up: with the write end closed the first read fails, ended_
    // is set and WaitForOutput gives up at once. Only a failed CreatePipe leaves no thread, hence
    // the joinable checks elsewhere.
    reader_ = std::thread([this] { ReadOutput(); });
}

// The order matters: the reader sits in ReadFile until the last write end closes, so a child still
// running is ended before the join, and the read handle is closed only after the thread that uses
// it is done.
AppProcess::~AppProcess() {
    if (process_) {
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_, 99);
            WaitForSingleObject(process_, 5000);
        }
        CloseHandle(process_);
    }
    if (reader_.joinable()) reader_.join();
    if (readEnd_) CloseHandle(readEnd_);
}

// Runs on the reader_ thread. The lock is held for the append and not during ReadFile, so Output
// and WaitForOutput are not held up while the child is silent.
void AppProcess::ReadOutput() {
    char buffer[4096];
    DWORD read = 0;
    while (readEnd_ && ReadFile(readEnd_, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(buffer, read);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the same mutex after the last append, so whoever sees ended_ also sees the
    // complete output_.
    ended_ = true;
}

std::string AppProcess::Output() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
}

// The size counts from the start of the process, not from the call: with a mark of 500 and 40
// bytes expected, Session::OutputSince asks for 540. It is tested before ended_, so output that
// got that far counts even if the child has since exited.
bool AppProcess::WaitForOutput(std::size_t size, DWORD timeoutMs) const {
    const DWORD start = GetTickCount();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (output_.size() >= size) return true;
            if (ended_) return false;
        }
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to
        // 0x00000010 it gives 32 ms.
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(5);
    }
}

// Gives false both for a timeout and for a process that never started, and leaves exitCode
// untouched then, so a value the caller put there beforehand survives.
bool AppProcess::WaitForExit(DWORD timeoutMs, DWORD& exitCode) {
    if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(process_, &exitCode);
    // After this join Output() holds everything the child wrote. The joinable test lets the method
    // be called again, and the destructor run, after a success.
    if (reader_.joinable()) reader_.join();  // the rest of the output
    return true;
}

namespace {

// What MatchWindow looks for and what it found, handed through the LPARAM of EnumWindows. An empty
// captionPart accepts any caption.
struct Search {
    DWORD processId;
    std::string className;
    std::string captionPart;
    bool visibleOnly = false;
    HWND found = nullptr;
};

// TRUE goes on to the next window, FALSE stops at the first match. The caption comes last because
// TextOf sends a message to the window and may wait for it; process and class have ruled out the
// others by then.
BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || ClassOf(window) != search.className) return TRUE;
    if (search.visibleOnly && !IsWindowVisible(window)) return TRUE;
    if (!search.captionPart.empty() && TextOf(window).find(search.captionPart) == std::string::npos) return TRUE;
    search.found = window;
    return FALSE;
}

struct DialogSearch {
    DWORD processId;
    // A reference, so the caller's string has to outlive the enumeration.
    const std::string& childText;
    HWND found = nullptr;
};

BOOL CALLBACK MatchDialogShowing(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<DialogSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || ClassOf(window) != "#32770") return TRUE;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The child's whole text has to match, unlike the caption in MatchWindow, where a part is
        // enough. Only direct children are looked at.
        if (TextOf(child) != search.childText) continue;
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const char* className) {
    Search search{processId, className, ""};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindVisibleProcessWindow(DWORD processId, const char* className) {
    Search search{processId, className, "", true};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits up to 20 seconds for a visible main window with no visible splash, and gives null if that
// does not come.
HWND WaitForMainWindow(DWORD processId, RECT* splashShown) {
    HWND found = nullptr;
    WaitUntil(20000, [&] {
        const HWND main = FindProcessWindow(processId, "QUORVEX");
        const HWND splash = FindProcessWindow(processId, "Splash_Class");
        const bool splashUp = splash && IsWindowVisible(splash);
        // A right edge of 0 stands for "not recorded yet", so the caller passes a zeroed RECT.
        // Later rounds then leave the first position alone.
        if (splashUp && splashShown && splashShown->right == 0) GetWindowRect(splash, splashShown);
        if (main && IsWindowVisible(main) && !splashUp) found = main;
        return found != nullptr;
    });
    return found;
}

// Hidden dialogs match too, so callers that need one on screen test IsWindowVisible themselves. An
// empty captionPart takes any dialog of the process, as FindFileDialog does.
HWND FindProcessDialog(DWORD processId, const std::string& captionPart) {
    Search search{processId, "#32770", captionPart};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindProcessDialogShowing(DWORD processId, const std::string& childText) {
    DialogSearch search{processId, childText};
    EnumWindows(MatchDialogShowing, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string DriverFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string full(path, length);
    // Keeps the trailing backslash: C:\t\driver.exe gives C:\t\. Without any backslash npos + 1
    // wraps to 0 and the result is empty.
    return full.substr(0, full.find_last_of('\\') + 1);
}

std::string WindowsPath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Binary mode keeps CR LF as two bytes. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string OutputFolder(const std::string& name) {
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    const std::string folder = std::string(current) + "\\" + name;
    // The result is not looked at, since the folder may be there from an earlier run. Only the
    // last level of the path is created.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string ClassOf(HWND window) {
    char name[256];
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

// Text beyond 1023 characters is cut. A window that does not answer within 5 seconds gives a
// marker text, so it cannot be mistaken for one with an empty text.
std::string TextOf(HWND window) {
    char text[1024] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                             &length))
        return "<no answer>";
    return std::string(text, length);
}

void SetTextOf(HWND window, const std::string& text) {
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The system does not carry the pointers of TVM_GETITEMW across processes, so the request is
// placed in memory of the tree's own process: the TVITEMW first, the text buffer right behind it.
// Both are copied back afterwards. The structure is copied raw, so driver and program need the
// same pointer size. Any failure gives an empty TreeItemShown.
TreeItemShown TreeItemOf(HWND tree, HTREEITEM item) {
    DWORD processId = 0;
    GetWindowThreadProcessId(tree, &processId);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return {};
    constexpr int kChars = MAX_PATH;
    const SIZE_T size = sizeof(TVITEMW) + kChars * sizeof(wchar_t);
    auto* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    TreeItemShown shown;
    if (remote) {
        TVITEMW request{};
        request.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE;
        request.hItem = item;
        // The low byte holds state flags such as selected and expanded; the overlay and state
        // image indexes lie above it and are left out.
        request.stateMask = 0xFF;
        // An address in the other process, not to be dereferenced here.
        request.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TVITEMW));
        request.cchTextMax = kChars;
        wchar_t text[kChars] = {};
        if (WriteProcessMemory(process, remote, &request, sizeof request, nullptr) &&
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote)) &&
            ReadProcessMemory(process, remote, &request, sizeof request, nullptr) &&
            ReadProcessMemory(process, remote + sizeof(TVITEMW), text, sizeof text, nullptr)) {
            // The conversion below runs up to the terminator, so one is put in place even if the
            // text fills the buffer.
            text[kChars - 1] = L'\0';
            char narrow[kChars * 2] = {};
            WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
            shown = {narrow, request.state};
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return shown;
}

std::string ChildTexts(HWND window) {
    std::string texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts += TextOf(child) + "\n";
    return texts;
}

// LB_GETTEXT across processes answers in UTF-16; every text here is ASCII.
std::vector<std::string> ListTexts(HWND list) {
    std::vector<std::string> texts;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        const LRESULT size = SendMessageW(list, LB_GETTEXTLEN, index, 0);
        // A failed LB_GETTEXTLEN gives -1, which is raised to 0 so that the buffer still has room
        // for the terminator. Such an entry comes out as an empty string instead of being skipped,
        // which keeps the indexes equal to those of the list box.
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(size, 0)) + 1, L'\0');
        const LRESULT length = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        std::string narrow;
        for (LRESULT i = 0; i < length && i < size; ++i) narrow += static_cast<char>(text[i]);
        texts.push_back(narrow);
    }
    return texts;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
    return "[" + out + "]";
}

Pixels BitmapPixels(HBITMAP bitmap, int width, int height) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    // Four bytes a pixel and no padding between rows, so pixel (x, y) starts at (y * width + x) *
    // 4. A picture of 3 by 2 takes 24 bytes.
    pixels.bgrx.assign(static_cast<std::size_t>(width) * height * 4, '\0');
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.bgrx.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // The fourth byte of a BI_RGB pixel has no defined meaning. Clearing it lets two pictures be
    // compared byte for byte.
    for (std::size_t i = 3; i < pixels.bgrx.size(); i += 4) pixels.bgrx[i] = 0;
    return pixels;
}

// Takes screen coordinates and copies the screen itself, so whatever covers a window is in the
// picture too.
Pixels CaptureScreen(const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // Made to match the screen, not the memory DC: a new memory DC holds a monochrome bitmap, and
    // one made to match it would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // The bitmap has to be out of the DC before BitmapPixels calls GetDIBits on it, and before it
    // is deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    Pixels pixels = BitmapPixels(bitmap, width, height);
    DeleteObject(bitmap);
    return pixels;
}

void SaveScreenshot(HWND window, const char* path) {
    Sleep(300);  // let it finish painting
    RECT rect{};
    GetWindowRect(window, &rect);
    CaptureScreen(rect).SaveBmp(path);
}

// Opens a menu as Alt and its letter would and gives the picture of the popup alone; the file, if
// a path is given, shows the main window with it. Posted, because the menu runs a modal loop of
// its own. The Pixels are empty if no popup shows within 3 seconds.
Pixels MenuPicture(DWORD processId, HWND main, char letter, const char* path) {
    PostMessageA(main, WM_SYSCOMMAND, SC_KEYMENU, letter);
    HWND popup = nullptr;
    WaitUntil(3000, [&] { return (popup = FindVisibleProcessWindow(processId, "#32768")) != nullptr; });
    if (!popup) return {};
    Sleep(300);
    RECT window{}, menu{}, both{};
    GetWindowRect(main, &window);
    GetWindowRect(popup, &menu);
    UnionRect(&both, &window, &menu);
    if (*path) CaptureScreen(both).SaveBmp(path);
    Pixels shown = CaptureScreen(menu);
    // The first Escape closes the popup, the second leaves the menu bar. The key data carries the
    // scan code of Escape, 0x01, in bits 16 to 23; the release also sets bits 30 and 31.
    for (int i = 0; i < 2; ++i) {
        PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, (0x01 << 16) | 1);
        PostMessageA(popup, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    }
    WaitUntil(3000, [&] { return !IsWindowVisible(popup); });
    return shown;
}

bool Pixels::SaveBmp(const std::string& path) const {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The two headers take 14 + 40 = 54 bytes, so a picture of 3 by 2 gives a file of 54 + 24 =
    // 78.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + bgrx.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(bgrx.data(), static_cast<std::streamsize>(bgrx.size()));
    // False if the file could not be opened or a write failed.
    return static_cast<bool>(out);
}

namespace {

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<std::pair<DWORD, HWND>*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.first || ClassOf(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
    // The text of a message box is the control with id 0xFFFF. A dialog lacking it, or with an
    // edit field directly inside, is passed over.
    if (FindWindowExA(window, nullptr, "Edit", nullptr) || !GetDlgItem(window, 0xFFFF)) return TRUE;
    search.second = window;
    return FALSE;
}

}  // namespace

HWND FindMessageBox(DWORD processId) {
    std::pair<DWORD, HWND> search{processId, nullptr};
    EnumWindows(MatchMessageBox, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

std::string MessageBoxText(HWND box) {
    return TextOf(GetDlgItem(box, 0xFFFF));
}

// Posts the command that a click on the button would send, then waits for the box to go, so that
// the next search does not find the same one. False if it is still there after 5 seconds.
bool AnswerMessageBox(HWND box, int button) {
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
    return WaitUntil(5000, [&] { return !IsWindow(box); });
}

// Wine's Explorer-style dialog holds the name in an edit inside a combo box
// inside control 1148; the old style has edit 1152.
HWND FileNameField(HWND dialog) {
    const HWND outer = GetDlgItem(dialog, 1148);
    if (!outer) return GetDlgItem(dialog, 1152);
    const HWND inner = FindWindowExA(outer, nullptr, "ComboBox", nullptr);
    return FindWindowExA(inner ? inner : outer, nullptr, "Edit", nullptr);
}

namespace {

// Both tests are needed: a modal dialog disables the main window, and between two dialogs of one
// command the window may be enabled while its thread is still busy and does not answer WM_NULL.
bool Idle(HWND main) {
    DWORD_PTR ignored = 0;
    return IsWindowEnabled(main) && SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 100, &ignored);
}

}  // namespace

HWND FindFileDialog(DWORD processId) {
    const HWND dialog = FindProcessDialog(processId, "");
    return dialog && (GetDlgItem(dialog, 1148) || GetDlgItem(dialog, 1152)) && IsWindowVisible(dialog) ? dialog
                                                                                                        : nullptr;
}

// Handles at most one window a call and tells whether there was one, so callers loop. Message
// boxes come first, since a box can stand over a file dialog and has to be answered before it.
bool AnswerWindowShown(DWORD processId, const std::function<int(HWND box)>& answer,
                       const std::vector<std::string>& paths, std::size_t& next, std::vector<std::string>& texts) {
    if (const HWND box = FindMessageBox(processId)) {
        Sleep(100);  // let it finish painting
        texts.push_back(MessageBoxText(box));
        AnswerMessageBox(box, answer(box));
        return true;
    }
    const HWND dialog = FindFileDialog(processId);
    if (!dialog) return false;
    // Each file dialog takes the next path and OK; once the paths are used up it is cancelled.
    // With one path, the first dialog gets it and a second is cancelled.
    const bool confirm = next < paths.size();
    if (confirm) SetTextOf(FileNameField(dialog), paths[next]);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(confirm ? IDOK : IDCANCEL, BN_CLICKED), 0);
    ++next;
    WaitUntil(10000, [&] { return !IsWindow(dialog); });
    return true;
}

std::vector<std::string> ThroughFileDialogs(DWORD processId, HWND main, WPARAM command,
                                            const std::vector<std::string>& paths,
                                            const std::function<int(HWND box)>& answer) {
    PostMessageA(main, WM_COMMAND, command, 0);
    // Without a callback, or with an empty one, the answer is No where the box has that button and
    // OK otherwise.
    const auto answerOrNo = [&](HWND box) { return answer ? answer(box) : GetDlgItem(box, IDNO) ? IDNO : IDOK; };
    std::vector<std::string> texts;
    std::size_t next = 0;
    bool seen = false;  // a dialog or box: the command has started
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(10)) {
        if (AnswerWindowShown(processId, answerOrNo, paths, next, texts)) {
            seen = true;
            continue;
        }
        // An idle main window means the end only once something has been shown, because the posted
        // command may not have begun yet. A command that shows nothing is therefore given 10
        // seconds.
        if ((seen || GetTickCount() - start > 10000) && Idle(main) && !FindMessageBox(processId)) break;
    }
    return texts;
}

std::vector<std::string> CloseAnswering(AppProcess& app, HWND main, UINT message, WPARAM wParam, int answer,
                                        DWORD& exitCode, const std::vector<std::string>& paths) {
    // The message may go to a button, as in Session::Quit, but it is the top-level window whose
    // idleness counts. It is looked up before the post, while the handle is sure to exist.
    const HWND window = GetAncestor(main, GA_ROOT);
    PostMessageA(main, message, wParam, 0);
    std::vector<std::string> texts;
    std::size_t next = 0;
    // Stays as it is if the process does not end, which tells the caller that the closing was
    // called off or timed out.
    exitCode = 12345;
    bool asked = false;  // a box or dialog came, so a window still idle after it stays
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 20000;) {
        // Its 10 ms wait also paces the loop, which has no Sleep of its own.
        if (app.WaitForExit(10, exitCode)) break;
        if (AnswerWindowShown(app.Id(), [answer](HWND) { return answer; }, paths, next, texts)) {
            // After an answer the window may look idle just before the process ends, so the exit
            // gets another 200 ms, and a further box is looked for, before the window is taken to
            // stay open.
            asked = true;
        } else if (asked && Idle(window) && !app.WaitForExit(200, exitCode) && !FindMessageBox(app.Id())) {
            break;
        }
    }
    return texts;
}

// For a message whose handler may raise boxes: a second thread makes the blocking send while this
// one answers them, until the send returns. File dialogs are not handled here. Gives the texts of
// the boxes in the order they came.
std::vector<std::string> SendAnswering(DWORD processId, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       const std::function<int(HWND box)>& answer) {
    std::atomic<bool> handled{false};
    std::thread sender([&] {
        SendMessageA(window, message, wParam, lParam);
        handled = true;
    });
    std::vector<std::string> texts;
    while (!handled) {
        if (const HWND box = FindMessageBox(processId)) {
            Sleep(100);  // let it finish painting, for screenshots
            texts.push_back(MessageBoxText(box));
            const int button = answer(box);
            // A callback that gives 0 presses no button and ends the watch; the join below still
            // lasts until the send has returned.
            if (!button || !AnswerMessageBox(box, button)) break;
        }
        Sleep(10);
    }
    sender.join();
    return texts;
}

}  // namespace quorvex::driver
