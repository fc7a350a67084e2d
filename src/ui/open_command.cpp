#include "ui/open_command.hpp"

#include <commdlg.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1252.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"
#include "generate/generate_class.hpp"
#include "model/free_records.hpp"
#include "resource.h"
#include "ui/control_texts.hpp"
#include "ui/list_box_records.hpp"
#include "ui/message_boxes.hpp"
#include "ui/std_handle_trace.hpp"
#include "ui/unsaved_work.hpp"
#include "window/open_file.hpp"
#include "window/window_terms.hpp"

namespace quorvex::ui {
namespace {

// Each label and pattern ends in its own null; the literal's implicit terminator adds the second
// null that ends the list.
constexpr char kOpenFilter[] = "Class files (*.asm)\0*.asm\0Class descriptions (*.json)\0*.json\0";

// The dialog starts in the save folder.
bool ChooseFile(HWND window, std::string& path) {
    char name[MAX_PATH] = {};
    const std::string folder = WindowTextOf(GetDlgItem(window, IDT_MAIN_SAVE_PATH));
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    dialog.lpstrFilter = kOpenFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name;
    dialog.nMaxFile = sizeof name;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&dialog)) return false;
    path = name;
    return true;
}

// The folder of a file, as the save path label shows folders: a drive's
// root keeps its backslash.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) return path;
    std::string folder = path.substr(0, slash);
    // "C:\work\a.asm" gives "C:\work", but "C:\a.asm" is cut to "C:", which means the drive's
    // current folder, so the backslash is put back.
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

template <typename Record>
void EmptyList(HWND list, std::string_view label, TraceSink& trace) {
    ListBoxRecordList<Record> records(list);
    // The records must be freed while the list still has its entries: LB_RESETCONTENT drops the
    // entries with their item data.
    FreeRecords(records, label, trace);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
}

// Drawing is held back while the lists fill: a large class would otherwise
// repaint them at every entry.
void Fill(HWND window, const ClassDescription& description) {
    const HWND methodList = GetDlgItem(window, IDL_MAIN_METHODS);
    const HWND variableList = GetDlgItem(window, IDL_MAIN_VARIABLES);
    GatheredTrace trace;
    for (const HWND list : {methodList, variableList}) SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    EmptyList<MethodRecord>(methodList, trace_label::kMethodFreed, trace);
    EmptyList<VariableRecord>(variableList, trace_label::kVariableFreed, trace);
    SetWindowTextA(GetDlgItem(window, IDE_MAIN_CLASS_NAME), description.className.c_str());
    SetWindowTextA(GetDlgItem(window, IDE_MAIN_PARENT_NAME), description.parentName.c_str());
    KeepClassAbstract(window, description.abstract);
    ListBoxRecordList<MethodRecord> methods(methodList);
    ListBoxRecordList<VariableRecord> variables(variableList);
    AddRecords(description, methods, variables, trace);
    for (const HWND list : {methodList, variableList}) {
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }
}

std::string Lines(const std::vector<std::string>& texts) {
    std::string lines;
    for (const std::string& text : texts) lines += text + "\n";
    return lines;
}

// Its ancestors are looked for where BUILD looks: the file's folder, now
// the save folder.
void TellAncestorMismatches(HWND window, const std::string& path, const OpenedFile& opened,
                            std::string_view bytes) {
    const std::filesystem::path folders[] = {files::PathFromUtf8(Cp1252ToUtf8(FolderOf(path)))};
    const std::vector<std::string> mismatches = AncestorMismatches(opened, bytes, folders);
    if (!mismatches.empty())
        ShowMessage(window, AncestorMismatchesText(path, mismatches), MB_OK | MB_ICONWARNING);
}

}  // namespace

void EmptyClass(HWND window) { Fill(window, ClassDescription{}); }

bool OnOpen(HWND window) {
    std::string path;
    return ChooseFile(window, path) && OpenPath(window, path);
}

bool OpenPath(HWND window, const std::string& path) {
    const files::ReadResult read = files::ReadRegularFile(Cp1252ToUtf8(path), "a class file or description");
    if (read.failure) {
        ShowMessage(window, path + " cannot be opened: " + read.failure->message, MB_OK | MB_ICONERROR);
        return false;
    }
    const OpenedFile opened = ReadOpenedFile(path, read.bytes);
    if (!opened.description) {
        ShowMessage(window, RefusalText(path, opened), MB_OK | MB_ICONERROR);
        return false;
    }
    Fill(window, *opened.description);
    if (opened.classFile) SetWindowTextA(GetDlgItem(window, IDT_MAIN_SAVE_PATH), FolderOf(path).c_str());
    SetWindowTextA(GetDlgItem(window, IDT_MAIN_STATUS), ("Opened: " + path).c_str());
    NoteOpened(window, path, !opened.classFile);
    if (!opened.disagreements.empty())
        ShowMessage(window, path + " was opened, but its TYPEDEF and procedure disagree; the window holds the "
                                   "TYPEDEF's list:\n\n" + Lines(opened.disagreements),
                    MB_OK | MB_ICONINFORMATION);
    if (opened.classFile) TellAncestorMismatches(window, path, opened, read.bytes);
    if (!opened.warnings.empty()) {
        std::vector<std::string> cut;
        for (const Problem& warning : opened.warnings)
            cut.push_back(WarningInWindowTerms(warning, *opened.description));
        ShowMessage(window, path + " was opened with texts cut to fit the window:\n\n" + Lines(cut),
                    MB_OK | MB_ICONINFORMATION);
    }
    return true;
}

}  // namespace quorvex::ui
