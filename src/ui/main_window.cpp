#include "ui/main_window.hpp"

#include <shellapi.h>

#include "generator/build_command.hpp"
#include "resource.h"
#include "ui/app.hpp"
#include "ui/browse_path.hpp"
#include "ui/callback_guard.hpp"
#include "ui/class_file.hpp"
#include "ui/control_texts.hpp"
#include "ui/free_records.hpp"
#include "ui/list_box_records.hpp"
#include "ui/splash.hpp"
#include "ui/std_handle_trace.hpp"

namespace quorvex::ui {
namespace {

constexpr char kAboutText[] = "Quorvex for MASM 32\r\nWritten by the Quorvex team";
constexpr char kDefaultSavePath[] = "C:\\";

// The controls cached when the window is initialised.
struct MainControls {
    HWND methodList = nullptr;
    HWND variableList = nullptr;
    HWND statusLine = nullptr;
};
MainControls controls;

LRESULT MsgInitDialog(HWND window) {
    ShowSplash(AppInstance());
    SetWindowTextA(GetDlgItem(window, IDT_MAIN_STATUS), "");
    controls.methodList = GetDlgItem(window, IDL_MAIN_METHODS);
    controls.variableList = GetDlgItem(window, IDL_MAIN_VARIABLES);
    controls.statusLine = GetDlgItem(window, IDT_MAIN_STATUS);
    SetWindowTextA(GetDlgItem(window, IDT_MAIN_SAVE_PATH), kDefaultSavePath);
    CloseSplashAfterDelay();
    return 0;  // the dialog manager sets no focus
}

void OnBuild(HWND window) {
    ControlFields fields(window);
    ControlStatusLine status(controls.statusLine);
    StdHandleTrace trace;
    Win32ClassFileCreator files;
    const ListBoxRecordList<MethodRecord> methods(controls.methodList);
    const ListBoxRecordList<VariableRecord> variables(controls.variableList);
    BuildContext context{fields, status, trace, files, methods, variables};
    BuildCommand(context);
}

void OnAbout(HWND window) {
    ShellAboutA(window, kAppTitle, kAboutText, AppIcon());
}

LRESULT MsgCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Add Method, Add Variable, Browse Path, Delete and the lists'
    // double-click arrive here too; they come with their dialogs.
    if (code == 0) {
        switch (id) {
        case IDB_MAIN_QUIT: SendMessageA(window, WM_CLOSE, 0, 0); break;
        case IDB_MAIN_BUILD: OnBuild(window); break;
        case IDB_MAIN_BROWSE_PATH: OnBrowsePath(window); break;
        default: break;
        }
    }
    // A menu command carries lParam 0.
    if (LOWORD(lParam) == 0) {
        switch (id) {
        case IDM_HELP_ABOUT: OnAbout(window); break;
        case IDM_FILE_EXIT: SendMessageA(window, WM_CLOSE, 0, 0); break;
        default: break;
        }
    }
    return 0;
}

LRESULT MsgClose(HWND window) {
    StdHandleTrace trace;
    ListBoxRecordList<MethodRecord> methods(controls.methodList);
    FreeRecords(methods, trace_label::kMethodFreed, trace);
    ListBoxRecordList<VariableRecord> variables(controls.variableList);
    FreeRecords(variables, trace_label::kVariableFreed, trace);
    DestroyWindow(window);
    return 0;
}

LRESULT MsgDestroy() {
    PostQuitMessage(0);
    return 0;
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedCall([&]() -> LRESULT {
        switch (message) {
        case WM_INITDIALOG: return MsgInitDialog(window);
        case WM_CLOSE: return MsgClose(window);
        case WM_DESTROY: return MsgDestroy();
        case WM_COMMAND: return MsgCommand(window, wParam, lParam);
        default: return DefWindowProcA(window, message, wParam, lParam);
        }
    }, 0);
}

bool RegisterMainClass(HINSTANCE instance, HICON icon) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMainClassName;
    windowClass.hIconSm = icon;
    return RegisterClassExA(&windowClass) != 0;
}

}  // namespace quorvex::ui
