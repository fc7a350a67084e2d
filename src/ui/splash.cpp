#include "ui/splash.hpp"

#include "ui/app.hpp"
#include "ui/callback_guard.hpp"
#include "ui/handles.hpp"
#include "ui/screen_text.hpp"
#include "window/splash_timing.hpp"

namespace quorvex::ui {
namespace {

HINSTANCE splashInstance = nullptr;
HWND splashWindow = nullptr;
DWORD splashTick = 0;
// The picture's size at the screen's scale, as the rest of the window is drawn.
SIZE splashSize{kSplashWidth, kSplashHeight};

// The picture is loaded, drawn and released within each paint.
void PaintSplash(HWND window) {
    PaintScope paint(window);
    GdiObject<HBITMAP> picture(LoadBitmapA(splashInstance, kSplashBitmapName));
    MemoryDc memory(paint.Dc());
    SelectedObject selected(memory.Get(), picture.Get());
    StretchBlt(paint.Dc(), 0, 0, splashSize.cx, splashSize.cy, memory.Get(), 0, 0, kSplashWidth, kSplashHeight,
               SRCCOPY);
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

    splashSize = {ScaledToScreen(kSplashWidth), ScaledToScreen(kSplashHeight)};
    const auto width = static_cast<std::uint32_t>(splashSize.cx), height = static_cast<std::uint32_t>(splashSize.cy);
    const int x = CenterOffset(width, static_cast<std::uint32_t>(GetSystemMetrics(SM_CXSCREEN)));
    const int y = CenterOffset(height, static_cast<std::uint32_t>(GetSystemMetrics(SM_CYSCREEN)));
    splashWindow = CreateWindowExA(WS_EX_TOPMOST, kSplashClassName, kAppTitle, WS_POPUP | WS_DLGFRAME, x, y,
                                   splashSize.cx, splashSize.cy, nullptr, nullptr, instance, nullptr);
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
