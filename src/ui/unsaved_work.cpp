/*
 * Tracks whether the class in the main window differs from its last saved state. The controls
 * themselves hold the class: they are read into one text whenever a function needs it, and the
 * file-level work object records or judges that text. Commands report through the Note functions,
 * MayLetGo asks before the class is dropped, and AfterCommand brings the title and status line up
 * to date.
 */
#include "ui/unsaved_work.hpp"

#include <string>

#include "description/description_writer.hpp"
#include "resource.h"
#include "ui/app.hpp"
#include "ui/control_texts.hpp"
#include "ui/list_box_records.hpp"
#include "ui/message_boxes.hpp"
#include "ui/save_description.hpp"
#include "window/window_class.hpp"

namespace quorvex::ui {
namespace {

std::string WindowClassText(HWND window) {
    const ControlFields fields(window);
    const ListBoxRecordList<MethodRecord> methods(GetDlgItem(window, IDL_MAIN_METHODS));
    const ListBoxRecordList<VariableRecord> variables(GetDlgItem(window, IDL_MAIN_VARIABLES));
    return ClassText(DescribeWindowClass(fields, methods, variables));
}

WindowWork work;
StaleStatus staleStatus;

void ShowTitle(HWND window, const std::string& classText) {
    const std::string title = work.Title(classText, kAppTitle);
    // Setting a title sends the window a message and redraws its caption, so an unchanged title is
    // left alone.
    if (WindowTextOf(window) != title) SetWindowTextA(window, title.c_str());
}

}  // namespace

void NoteEmptied(HWND window) { work.Emptied(WindowClassText(window)); }

void NoteOpened(HWND window, const std::string& path, bool description) {
    work.Opened(WindowClassText(window), path, description);
}

void NoteBuilt(HWND window, const std::string& path) { work.Built(WindowClassText(window), path); }

void NoteDescriptionSaved(HWND window, const std::string& path) {
    work.DescriptionSaved(WindowClassText(window), path);
}

bool MayLetGo(HWND window, LetGo what) {
    if (!work.Unsaved(WindowClassText(window))) return true;
    const std::string question = UnsavedWorkQuestion(what);
    switch (ShowMessage(window, question, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON1)) {
        // The save's own result decides: returning true regardless would drop the class after a
        // failed save.
        case IDYES: return OnSaveDescription(window, SaveMode::Again);
        case IDNO: return true;
        default: return false;
    }
}

std::string KnownDescription() { return work.DescriptionPath(); }

void AfterCommand(HWND window, const std::string& statusBefore) {
    // One reading serves both the status check and the title, so the two judge the same state.
    const std::string classText = WindowClassText(window);
    const HWND status = GetDlgItem(window, IDT_MAIN_STATUS);
    if (staleStatus.EmptyAfter(statusBefore, WindowTextOf(status), classText)) SetWindowTextA(status, "");
    ShowTitle(window, classText);
}

}  // namespace quorvex::ui
