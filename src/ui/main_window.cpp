#include "ui/main_window.hpp"

#include <shellapi.h>

#include <array>
#include <functional>
#include <string>

#include "files/class_file_name.hpp"
#include "model/accessors.hpp"
#include "model/free_records.hpp"
#include "resource.h"
#include "ui/add_method_dialog.hpp"
#include "ui/add_variable_dialog.hpp"
#include "ui/app.hpp"
#include "ui/browse_path.hpp"
#include "ui/callback_guard.hpp"
#include "ui/class_tree_command.hpp"
#include "ui/control_texts.hpp"
#include "ui/entry_commands.hpp"
#include "ui/label_tips.hpp"
#include "ui/list_box_records.hpp"
#include "ui/message_boxes.hpp"
#include "ui/open_command.hpp"
#include "ui/override_command.hpp"
#include "ui/save_description.hpp"
#include "ui/splash.hpp"
#include "ui/std_handle_trace.hpp"
#include "ui/unsaved_work.hpp"
#include "ui/win32_class_file.hpp"
#include "window/build_command.hpp"
#include "window/build_guard.hpp"
#include "window/build_status.hpp"
#include "window/fields_read_once.hpp"
#include "window/window_class.hpp"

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

EntryControls Entries() { return {controls.methodList, controls.variableList, controls.statusLine}; }

LRESULT MsgInitDialog(HWND window) {
    ShowSplash(AppInstance());
    SetWindowTextA(GetDlgItem(window, IDT_MAIN_STATUS), "");
    controls.methodList = GetDlgItem(window, IDL_MAIN_METHODS);
    controls.variableList = GetDlgItem(window, IDL_MAIN_VARIABLES);
    controls.statusLine = GetDlgItem(window, IDT_MAIN_STATUS);
    SetWindowTextA(GetDlgItem(window, IDT_MAIN_SAVE_PATH), kDefaultSavePath);
    AddLabelTips(window);
    NoteEmptied(window);
    CloseSplashAfterDelay();
    return 0;  // the dialog manager sets no focus
}

// The guard's description and BUILD itself share one read of each field.
void OnBuild(HWND window, bool guarded = true) {
    ControlFields controlFields(window);
    FieldsReadOnce fields(controlFields);
    ControlStatusLine status(controls.statusLine);
    StdHandleTrace trace;
    Win32ClassFileCreator files;
    const ListBoxRecordList<MethodRecord> methods(controls.methodList);
    const ListBoxRecordList<VariableRecord> variables(controls.variableList);
    MessageBoxQuestions questions(window);
    AskingBuildGuard guard([&] { return DescribeWindowClass(fields, methods, variables); }, questions, status);
    BuildContext context{fields, status, trace, files, methods, variables, files::ClassFileNameProblem,
                         guarded ? &guard : nullptr};
    BuildCommand(context);
    if (!SaysFileWritten(WindowTextOf(controls.statusLine))) return;
    // The class name as BUILD read it.
    std::array<char, kMaxPathBytes> folder{};
    std::array<char, 128> className{};
    const std::size_t folderLength = fields.Read(Field::SavePath, folder);
    const std::size_t nameLength = fields.Read(Field::ClassName, className);
    NoteBuilt(window, ClassFilePath({folder.data(), folderLength}, {className.data(), nameLength}));
}

void OnOpenFile(HWND window) {
    if (!MayLetGo(window, LetGo::Open) || !OnOpen(window)) return;
    ForgetSelection(Entries());
}

void OnOpenFromFolder(HWND window) {
    if (OnClassesInFolder(window)) ForgetSelection(Entries());
}

// The save folder stays: it is where the new class goes too.
void OnNewFile(HWND window) {
    if (!MayLetGo(window, LetGo::New)) return;
    ForgetSelection(Entries());
    EmptyClass(window);
    SetWindowTextA(controls.statusLine, "");
    NoteEmptied(window);
}

// A cancelled dialog leaves the record blank: it goes with the unique_ptr.
void OnAddMethod(HWND window) {
    auto record = std::make_unique<MethodRecord>();
    const bool confirmed = AddMethodDialog(window, *record);
    SetFocus(GetDlgItem(window, IDB_MAIN_ADD_METHOD));
    if (!confirmed) return;
    ForgetSelection(Entries());
    ListBoxRecordList<MethodRecord> methods(controls.methodList);
    AddRecord(methods, std::move(record));
}

void OnAddVariable(HWND window) {
    auto record = std::make_unique<VariableRecord>();
    const bool confirmed = AddVariableDialog(window, *record);
    SetFocus(GetDlgItem(window, IDB_MAIN_ADD_VARIABLE));
    if (!confirmed) return;
    ForgetSelection(Entries());
    ListBoxRecordList<VariableRecord> variables(controls.variableList);
    const std::optional<std::size_t> index = AddRecord(variables, std::move(record));
    // A variable that the list refused has no accessors either.
    const VariableRecord* added = index ? variables.RecordAt(*index) : nullptr;
    if (!added) return;
    ListBoxRecordList<MethodRecord> methods(controls.methodList);
    StdHandleTrace trace;
    DeriveAccessors(*added, AddVariableChoice(), methods, trace);
}

void OnAbout(HWND window) {
    ShellAboutA(window, kAppTitle, kAboutText, AppIcon());
}

LRESULT MsgCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == 0) {
        switch (id) {
        case IDB_MAIN_QUIT: SendMessageA(window, WM_CLOSE, 0, 0); break;
        case IDB_MAIN_ADD_METHOD: OnAddMethod(window); break;
        case IDB_MAIN_ADD_VARIABLE: OnAddVariable(window); break;
        case IDB_MAIN_DELETE: OnDeleteEntry(Entries()); break;
        case IDB_MAIN_BUILD: OnBuild(window); break;
        case IDB_MAIN_BROWSE_PATH: OnBrowsePath(window); break;
        default: break;
        }
    }
    if (code == LBN_DBLCLK || code == LBN_SELCHANGE) {
        if (id == IDL_MAIN_METHODS) OnEntrySelected(Entries(), controls.methodList);
        else if (id == IDL_MAIN_VARIABLES) OnEntrySelected(Entries(), controls.variableList);
    }
    // A menu command carries lParam 0; a key for it, code 1.
    if (LOWORD(lParam) == 0) {
        if (code == 1 && (id == IDM_EDIT_CHANGE_ENTRY || id == IDM_EDIT_DELETE_ENTRY))
            SelectInFocusedList(Entries(), GetFocus());
        switch (id) {
        case IDM_HELP_ABOUT: OnAbout(window); break;
        case IDM_FILE_EXIT: SendMessageA(window, WM_CLOSE, 0, 0); break;
        case IDM_FILE_OPEN: OnOpenFile(window); break;
        case IDM_FILE_CLASSES_IN_FOLDER: OnOpenFromFolder(window); break;
        case IDM_FILE_NEW: OnNewFile(window); break;
        case IDM_FILE_SAVE_DESCRIPTION: OnSaveDescription(window, SaveMode::Again); break;
        case IDM_FILE_SAVE_DESCRIPTION_AS: OnSaveDescription(window, SaveMode::AsNew); break;
        case IDM_EDIT_CHANGE_ENTRY: OnChangeEntry(window, Entries()); break;
        case IDM_EDIT_DELETE_ENTRY: OnDeleteEntry(Entries()); break;
        case IDM_EDIT_OVERRIDE_METHOD: OnOverrideMethod(window, Entries()); break;
        case IDM_EDIT_ABSTRACT_CLASS: KeepClassAbstract(window, !ControlFields(window).ClassAbstract()); break;
        default: break;
        }
    }
    return 0;
}

// IsDialogMessageA asks for Tab and Shift+Tab with WM_NEXTDLGCTL, which
// DefWindowProcA would drop. This moves the focus as the dialog manager's
// own procedure does: to the control in wParam when lParam's low word is
// set, else to the next tab stop, or the previous one when wParam is set;
// an edit control has its text selected.
LRESULT MsgNextDlgCtl(HWND window, WPARAM wParam, LPARAM lParam) {
    const HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                       : GetNextDlgTabItem(window, GetFocus(), wParam != 0);
    if (!target) return 0;
    if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(target, EM_SETSEL, 0, -1);
    SetFocus(target);
    return 0;
}

LRESULT MsgNotify(HWND window, WPARAM wParam, LPARAM lParam) {
    if (AnswerLabelTip(window, lParam)) return 0;
    return DefWindowProcA(window, WM_NOTIFY, wParam, lParam);
}

// The control that had the focus when the window was last deactivated: a
// message box or common dialog gives it back as a dialog does, rather than
// leaving the focus on the window itself.
HWND savedFocus = nullptr;

LRESULT MsgActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) savedFocus = focus;
        return 0;
    }
    if (savedFocus && IsWindow(savedFocus) && IsChild(window, savedFocus) && !HIWORD(wParam)) {
        SetFocus(savedFocus);
        return 0;
    }
    return DefWindowProcA(window, WM_ACTIVATE, wParam, lParam);
}

void FreeRecordsAndDestroy(HWND window) {
    StdHandleTrace trace;
    ListBoxRecordList<MethodRecord> methods(controls.methodList);
    FreeRecords(methods, trace_label::kMethodFreed, trace);
    ListBoxRecordList<VariableRecord> variables(controls.variableList);
    FreeRecords(variables, trace_label::kVariableFreed, trace);
    DestroyWindow(window);
}

LRESULT MsgClose(HWND window) {
    if (MayLetGo(window, LetGo::Close)) FreeRecordsAndDestroy(window);
    return 0;
}

LRESULT MsgDestroy(HWND) {
    PostQuitMessage(0);
    return 0;
}

// A command that stops with an exception, such as on an allocation failure,
// says so on the status line instead of leaving its last words there.
template <typename Command>
LRESULT Reporting(Command&& command) {
    try {
        return command();
    } catch (const std::exception& failure) {
        SetWindowTextA(controls.statusLine, CommandFailedStatus(failure).c_str());
        return 0;
    }
}

// Buttons, menu commands, keys and typing in a field may change the class;
// a list's notifications only select. Once the outermost of them has
// returned, the title and the status line follow the class.
int commandDepth = 0;

struct OuterCommand {
    OuterCommand() noexcept { ++commandDepth; }
    ~OuterCommand() { --commandDepth; }
    OuterCommand(const OuterCommand&) = delete;
    OuterCommand& operator=(const OuterCommand&) = delete;
};

LRESULT RunCommand(HWND window, WPARAM wParam, const std::function<LRESULT()>& command) {
    const WORD code = HIWORD(wParam);
    if (commandDepth > 0 || (code != 0 && code != 1 && code != EN_CHANGE)) return Reporting(command);
    const std::string statusBefore = WindowTextOf(controls.statusLine);
    LRESULT result = 0;
    {
        const OuterCommand outer;
        result = Reporting(command);
    }
    if (IsWindow(window)) Reporting([&] { AfterCommand(window, statusBefore); return LRESULT{0}; });
    return result;
}

// A modal dialog or box of the program is up, or a command waits in one.
bool InsideCommand(HWND window) { return commandDepth > 0 || !IsWindowEnabled(window); }

// The end of the session asks what closing asks. While a command is inside
// a dialog or box, the end is refused without a question, which would stack
// on it and leave the command to go on after the window is gone; the
// dialog may also hold typing that is not in the class yet.
LRESULT MsgQueryEndSession(HWND window) {
    if (InsideCommand(window)) return FALSE;
    return RunCommand(window, 0, [&] { return LRESULT{MayLetGo(window, LetGo::Close) ? TRUE : FALSE}; });
}

// Once the session ends, the window goes as closing lets it go, without
// asking again; under a dialog nothing is freed that its command may still
// use, and the system ends the process.
LRESULT MsgEndSession(HWND window, WPARAM ending) {
    if (ending && !InsideCommand(window)) FreeRecordsAndDestroy(window);
    return 0;
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedCall([&]() -> LRESULT {
        switch (message) {
        case WM_INITDIALOG: return MsgInitDialog(window);
        case WM_CLOSE: return MsgClose(window);
        case WM_DESTROY: return MsgDestroy(window);
        case WM_QUERYENDSESSION: return MsgQueryEndSession(window);
        case WM_ENDSESSION: return MsgEndSession(window, wParam);
        case WM_COMMAND: return RunCommand(window, wParam, [&] { return MsgCommand(window, wParam, lParam); });
        case WM_NEXTDLGCTL: return MsgNextDlgCtl(window, wParam, lParam);
        case kBuildWithoutChecksMessage:
            return RunCommand(window, 0, [&] { OnBuild(window, false); return LRESULT{0}; });
        case WM_NOTIFY: return MsgNotify(window, wParam, lParam);
        case WM_ACTIVATE: return MsgActivate(window, wParam, lParam);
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
