#include "ui/label_tips.hpp"

#include <commctrl.h>

#include <string>

#include "common/fit_text.hpp"
#include "resource.h"
#include "ui/app.hpp"
#include "ui/control_texts.hpp"
#include "ui/screen_text.hpp"

namespace quorvex::ui {
namespace {

constexpr int kLabels[] = {IDT_MAIN_SAVE_PATH, IDT_MAIN_STATUS};

// The text handed to the tooltip; it must outlive the notification.
std::string tipText;
std::wstring wideTipText;
HWND tip = nullptr;

// Tooltips wrap only between words, and a path has none: the text is broken
// into lines after its backslashes and blanks, each within the tip's widest
// line.
void ReadWrapped(HWND label) {
    const ScreenTextWidth measure(reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0)));
    const long limit = static_cast<long>(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0));
    tipText = Wrapped(WindowTextOf(label), limit, measure.Measure());
}

void AddTip(HWND window, HWND label) {
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND LabelOf(HWND window, UINT_PTR tool) {
    for (const int id : kLabels)
        if (const HWND label = GetDlgItem(window, id); label && tool == reinterpret_cast<UINT_PTR>(label)) return label;
    return nullptr;
}

}  // namespace

void AddLabelTips(HWND window) {
    tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, AppInstance(),
                          nullptr);
    if (!tip) return;
    for (const int id : kLabels)
        if (const HWND label = GetDlgItem(window, id)) AddTip(window, label);
    const RECT work = WorkAreaNear(window);
    // Half the screen: the labels sit near its middle, so either way the tip fits.
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, (work.right - work.left) / 2);
}

bool AnswerLabelTip(HWND window, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const HWND label = header ? LabelOf(window, header->idFrom) : nullptr;
    if (!label) return false;
    if (header->code == TTN_GETDISPINFOA) {
        ReadWrapped(label);
        reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = tipText.data();
        return true;
    }
    if (header->code == TTN_GETDISPINFOW) {
        ReadWrapped(label);
        const int length = MultiByteToWideChar(CP_ACP, 0, tipText.c_str(), -1, nullptr, 0);
        wideTipText.assign(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
        MultiByteToWideChar(CP_ACP, 0, tipText.c_str(), -1, wideTipText.data(), length);
        reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = wideTipText.data();
        return true;
    }
    return false;
}

}  // namespace quorvex::ui
