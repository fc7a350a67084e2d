#include "ui/splash.hpp"

#include "ui/app.hpp"
#include "ui/callback_guard.hpp"
#include "ui/handles.hpp"
#include "ui/splash_timing.hpp"

namespace quorvex::ui {
namespace {

HINSTANCE splashInstance = nullptr;
HWND splashWindow = nullptr;
DWORD splashTick = 0;

// The picture is loaded, drawn and released within each paint.
void PaintSplash(HWND window) {
    PaintScope paint(window);
    GdiObject<HBITMAP> picture(LoadBitmapA(splashInstance, kSplashBitmapName));
    MemoryDc memory(paint.Dc());
    SelectedObject selected(memory.Get(), picture.Get());
    BitBlt(paint.Dc(), 0, 0, kSplashWidth, kSplashHeight, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace

LRESULT CALLBACK SplashWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    return GuardedCall([&] {
        PaintSplash(window);
        return LRESULT{0};
    }, 0);
}

void ShowSplash(HINSTANCE instance) {
    splashInstance = instance;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SplashWndProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kSplashClassName;
    RegisterClassExA(&windowClass);

    const int x = CenterOffset(kSplashWidth, static_cast<std::uint32_t>(GetSystemMetrics(SM_CXSCREEN)));
    const int y = CenterOffset(kSplashHeight, static_cast<std::uint32_t>(GetSystemMetrics(SM_CYSCREEN)));
    splashWindow = CreateWindowExA(WS_EX_TOPMOST, kSplashClassName, kAppTitle, WS_POPUP | WS_DLGFRAME, x, y,
                                   kSplashWidth, kSplashHeight, nullptr, nullptr, instance, nullptr);
    ShowWindow(splashWindow, SW_SHOWNORMAL);
    UpdateWindow(splashWindow);
    // Read after the first paint, so the hold counts from when the picture
    // is on the screen.
    splashTick = GetTickCount();
}

void CloseSplashAfterDelay() {
    // Sleep(1) keeps the poll from spinning a core for two seconds; no
    // message is taken either way.
    while (!SplashHeldLongEnough(splashTick, GetTickCount())) Sleep(1);
    SendMessageA(splashWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace quorvex::ui
