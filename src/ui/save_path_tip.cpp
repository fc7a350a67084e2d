#include "ui/save_path_tip.hpp"

#include <commctrl.h>

#include "resource.h"
#include "ui/app.hpp"

namespace quorvex::ui {
namespace {

// The text handed to the tooltip; it must outlive the notification.
char tipText[MAX_PATH];
wchar_t wideTipText[MAX_PATH];

}  // namespace

void AddSavePathTip(HWND window) {
    const HWND label = GetDlgItem(window, IDT_MAIN_SAVE_PATH);
    const HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                     AppInstance(), nullptr);
    if (!tip || !label) return;
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

bool AnswerSavePathTip(HWND window, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const HWND label = GetDlgItem(window, IDT_MAIN_SAVE_PATH);
    if (!header || header->idFrom != reinterpret_cast<UINT_PTR>(label)) return false;
    if (header->code == TTN_GETDISPINFOA) {
        GetWindowTextA(label, tipText, sizeof tipText);
        reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = tipText;
        return true;
    }
    if (header->code == TTN_GETDISPINFOW) {
        GetWindowTextA(label, tipText, sizeof tipText);
        MultiByteToWideChar(CP_ACP, 0, tipText, -1, wideTipText, MAX_PATH);
        reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = wideTipText;
        return true;
    }
    return false;
}

}  // namespace quorvex::ui
