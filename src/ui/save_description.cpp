#include "ui/save_description.hpp"

#include <commdlg.h>

#include <optional>
#include <string>

#include "common/cp1252.hpp"
#include "description/description.hpp"
#include "description/description_writer.hpp"
#include "files/replace_file.hpp"
#include "files/utf8_path.hpp"
#include "resource.h"
#include "ui/control_texts.hpp"
#include "ui/list_box_records.hpp"
#include "ui/message_boxes.hpp"
#include "ui/unsaved_work.hpp"
#include "window/window_class.hpp"

namespace quorvex::ui {
namespace {

constexpr char kSaveFilter[] = "Class descriptions (*.json)\0*.json\0";

// The dialog starts at the description known, else at "<class>.json" in
// the save folder when the class name makes a file name.
bool ChooseFile(HWND window, const std::string& className, std::string& path) {
    char name[MAX_PATH] = {};
    const std::string known = KnownDescription();
    if (!known.empty() && known.size() < sizeof name)
        lstrcpyA(name, known.c_str());
    else if (className.find_first_of("\\/:*?\"<>|") == std::string::npos && className.size() + 5 < sizeof name)
        lstrcpyA(name, (className + ".json").c_str());
    const std::string folder = WindowTextOf(GetDlgItem(window, IDT_MAIN_SAVE_PATH));
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    dialog.lpstrFilter = kSaveFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name;
    dialog.nMaxFile = sizeof name;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrDefExt = "json";
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetSaveFileNameA(&dialog)) return false;
    path = name;
    return true;
}

}  // namespace

bool OnSaveDescription(HWND window, SaveMode mode) {
    const ControlFields fields(window);
    const ListBoxRecordList<MethodRecord> methods(GetDlgItem(window, IDL_MAIN_METHODS));
    const ListBoxRecordList<VariableRecord> variables(GetDlgItem(window, IDL_MAIN_VARIABLES));
    const std::string json = DescriptionToJson(DescribeWindowClass(fields, methods, variables));
    // A description that would not load again is not worth saving.
    const LoadedDescription check = LoadDescription(json);
    if (!check.description) {
        ShowMessage(window, "The class cannot be saved as a description:\n\n" +
                                (check.error.where.empty() ? "" : check.error.where + ": ") + check.error.message,
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    std::string path = mode == SaveMode::Again ? KnownDescription() : std::string();
    if (path.empty() && !ChooseFile(window, check.description->className, path)) return false;
    const std::optional<std::string> failure = files::ReplaceWholeFile(files::PathFromUtf8(Cp1252ToUtf8(path)), json);
    if (failure) {
        ShowMessage(window, "The description was not saved: " + *failure, MB_OK | MB_ICONERROR);
        return false;
    }
    SetWindowTextA(GetDlgItem(window, IDT_MAIN_STATUS), ("Description Written: " + path).c_str());
    NoteDescriptionSaved(window, path);
    return true;
}

}  // namespace quorvex::ui
