/*
 * Gives the UI tests real Win32 controls, scratch folders and a redirected output handle. The
 * classes acquire their resource in the constructor and give it up in the destructor, so scope
 * decides how long a window, folder or redirection lasts. Controls are reached by number through
 * their parent window. The file helpers work in binary mode, so tests compare exact bytes.
 */
#include "test_window.hpp"

#include <fstream>
#include <sstream>

#include "model/free_records.hpp"
#include "resource.h"
#include "ui/list_box_records.hpp"

namespace quorvex::ui {

std::string ProgramPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1) + "Quorvex.exe";
}

namespace {

void AddChild(HWND parent, const char* className, DWORD style, int id) {
    // For a child window the menu argument carries the control number, which GetDlgItem looks up
    // later.
    CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 20, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

TestWindow::TestWindow()
    : window_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr)) {
    AddChild(window_, "EDIT", WS_BORDER | ES_AUTOHSCROLL, IDE_MAIN_CLASS_NAME);
    AddChild(window_, "EDIT", WS_BORDER | ES_AUTOHSCROLL, IDE_MAIN_PARENT_NAME);
    AddChild(window_, "STATIC", SS_LEFT, IDT_MAIN_SAVE_PATH);
    AddChild(window_, "STATIC", SS_LEFT, IDT_MAIN_STATUS);
    AddChild(window_, "LISTBOX", WS_BORDER | LBS_NOTIFY | LBS_SORT, IDL_MAIN_METHODS);
    AddChild(window_, "LISTBOX", WS_BORDER | LBS_NOTIFY | LBS_SORT, IDL_MAIN_VARIABLES);
}

TestWindow::~TestWindow() {
    // The records hang on the list boxes, so they are freed before DestroyWindow takes the
    // controls away.
    NullTrace trace;
    ListBoxRecordList<MethodRecord> methods(Control(IDL_MAIN_METHODS));
    FreeRecords(methods, "", trace);
    ListBoxRecordList<VariableRecord> variables(Control(IDL_MAIN_VARIABLES));
    FreeRecords(variables, "", trace);
    DestroyWindow(window_);
}

std::string TestWindow::Text(int id) const {
    char text[1024];
    const int length = GetWindowTextA(Control(id), text, sizeof text);
    return std::string(text, length > 0 ? length : 0);
}

std::string TestWindow::ListText(int id, int index) const {
    const LRESULT length = SendMessageA(Control(id), LB_GETTEXTLEN, index, 0);
    // LB_GETTEXTLEN answers LB_ERR, which is -1, for an index past the end.
    if (length < 0) return "<none>";
    // LB_GETTEXT also writes a terminating null, so the buffer is one longer than the text and is
    // cut back afterwards.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(Control(id), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

TempFolder::TempFolder() {
    static int counter = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps parallel test programs apart, the counter the folders within one.
    path_ = std::string(temp) + "quorvex-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string file = path_ + "\\" + name;
            // DeleteFileA refuses a read-only file, so the attribute is cleared first.
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(file.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path_.c_str());
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back once
    // this returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

CapturedStdout::CapturedStdout(const std::string& path)
    : path_(path),
      previous_(GetStdHandle(STD_OUTPUT_HANDLE)),
      file_(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr)) {
    SetStdHandle(STD_OUTPUT_HANDLE, file_);
}

CapturedStdout::~CapturedStdout() {
    // Restored first, so the standard handle does not name a closed file.
    SetStdHandle(STD_OUTPUT_HANDLE, previous_);
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

}  // namespace quorvex::ui
