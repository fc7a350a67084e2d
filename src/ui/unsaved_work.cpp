#include "ui/unsaved_work.hpp"

#include <string>

#include "description/description_writer.hpp"
#include "resource.h"
#include "ui/control_texts.hpp"
#include "ui/list_box_records.hpp"
#include "ui/message_boxes.hpp"
#include "ui/save_description.hpp"
#include "window/window_class.hpp"

namespace quorvex::ui {
namespace {

constexpr char kUnsavedQuestion[] =
    "The class holds changes that are not saved. Yes: save them as a description first. No: open without "
    "saving them. Cancel: open nothing.";

// The class as a description, which holds everything the window holds but
// the save folder.
std::string WindowClassText(HWND window) {
    const ControlFields fields(window);
    const ListBoxRecordList<MethodRecord> methods(GetDlgItem(window, IDL_MAIN_METHODS));
    const ListBoxRecordList<VariableRecord> variables(GetDlgItem(window, IDL_MAIN_VARIABLES));
    return DescriptionToJson(DescribeWindowClass(fields, methods, variables));
}

std::string savedClass;

}  // namespace

void MarkWorkSaved(HWND window) { savedClass = WindowClassText(window); }

bool MayReplaceWork(HWND window) {
    if (WindowClassText(window) == savedClass) return true;
    switch (ShowMessage(window, kUnsavedQuestion, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON1)) {
        case IDYES: return OnSaveDescription(window);
        case IDNO: return true;
        default: return false;
    }
}

}  // namespace quorvex::ui
