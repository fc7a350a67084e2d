#include "ui/app.hpp"

#include <commctrl.h>

#include "resource.h"
#include "ui/list_keys.hpp"
#include "ui/main_window.hpp"

namespace quorvex::ui {
namespace {

HINSTANCE appInstance = nullptr;
HICON appIcon = nullptr;

// Without its window the program could only wait for a message that never
// comes, so it says why and ends.
int StartFailed(const char* what) {
    char text[256];
    wsprintfA(text, "%s (error %lu).", what, GetLastError());
    MessageBoxA(nullptr, text, kAppTitle, MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace

HINSTANCE AppInstance() noexcept { return appInstance; }
HICON AppIcon() noexcept { return appIcon; }

int RunApplication(HINSTANCE instance) {
    appInstance = instance;
    // The tooltip of the save path.
    const INITCOMMONCONTROLSEX commonControls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&commonControls);
    appIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP));
    if (!RegisterMainClass(instance, appIcon)) return StartFailed("The main window class could not be registered");

    // The window procedure doubles as the dialog procedure; it is never
    // called as one, since the class's own procedure gets every message.
    const HWND window = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr,
                                           reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(MainWndProc)), 0);
    if (!window) return StartFailed("The main window could not be created");

    // The typing starts with the class name.
    SetFocus(GetDlgItem(window, IDE_MAIN_CLASS_NAME));
    SetWindowTextA(window, kAppTitle);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    const HACCEL shortcuts = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_MAIN));
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return 1;
        // Only the main window's own keys: a modal dialog runs its own loop.
        if (shortcuts && TranslateAcceleratorA(window, shortcuts, &message)) continue;
        if (TranslateListKey(window, message)) continue;
        if (IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace quorvex::ui
