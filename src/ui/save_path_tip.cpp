#include "ui/save_path_tip.hpp"

#include <commctrl.h>

#include "resource.h"
#include <string>

#include "common/fit_text.hpp"
#include "ui/app.hpp"
#include "ui/screen_text.hpp"

namespace quorvex::ui {
namespace {

// The text handed to the tooltip; it must outlive the notification. A
// folder of MAX_PATH characters takes a line break every few characters
// at worst.
char tipText[2 * MAX_PATH];
wchar_t wideTipText[2 * MAX_PATH];
HWND tip = nullptr;

// Tooltips wrap only between words, and a path has none: it is broken into
// lines after its backslashes, each within the tip's widest line.
void ReadWrappedFolder(HWND label) {
    char folder[MAX_PATH] = {};
    GetWindowTextA(label, folder, sizeof folder);
    const ScreenTextWidth measure(reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0)));
    const long limit = static_cast<long>(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0));
    const std::string wrapped = Wrapped(folder, limit, measure.Measure());
    lstrcpynA(tipText, wrapped.c_str(), sizeof tipText);
}

}  // namespace

void AddSavePathTip(HWND window) {
    const HWND label = GetDlgItem(window, IDT_MAIN_SAVE_PATH);
    tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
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
    const RECT work = WorkAreaNear(window);
    // Half the screen: the label sits near its middle, so either way the tip fits.
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, (work.right - work.left) / 2);
}

bool AnswerSavePathTip(HWND window, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const HWND label = GetDlgItem(window, IDT_MAIN_SAVE_PATH);
    if (!header || header->idFrom != reinterpret_cast<UINT_PTR>(label)) return false;
    if (header->code == TTN_GETDISPINFOA) {
        ReadWrappedFolder(label);
        reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = tipText;
        return true;
    }
    if (header->code == TTN_GETDISPINFOW) {
        ReadWrappedFolder(label);
        MultiByteToWideChar(CP_ACP, 0, tipText, -1, wideTipText, 2 * MAX_PATH);
        reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = wideTipText;
        return true;
    }
    return false;
}

}  // namespace quorvex::ui
