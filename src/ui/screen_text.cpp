/*
 * Measures text and screen sizes for laying out messages, tips and the splash, with fallbacks
 * where the system gives no answer.
 */
#include "ui/screen_text.hpp"

namespace quorvex::ui {

// Without a font the context keeps its default one, and a null previous_ tells the destructor that
// there is nothing to put back.
ScreenTextWidth::ScreenTextWidth(HFONT font) noexcept
    : dc_(CreateCompatibleDC(nullptr)), previous_(font ? SelectObject(dc_, font) : nullptr) {}

ScreenTextWidth::~ScreenTextWidth() {
    // The font belongs to the caller and must outlive this object; it is deselected here so that
    // its owner can delete it.
    if (previous_) SelectObject(dc_, previous_);
    DeleteDC(dc_);
}

long ScreenTextWidth::Width(std::string_view text) const noexcept {
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

long ScreenTextWidth::LineHeight() const noexcept {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

GdiObject<HFONT> MessageBoxFont() {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return GdiObject<HFONT>(nullptr);
    return GdiObject<HFONT>(CreateFontIndirectA(&metrics.lfMessageFont));
}

RECT WorkAreaNear(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return monitor.rcWork;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int ScaledToScreen(int pixels) {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    // At 144 dots per inch, 320 becomes 480; MulDiv rounds to the nearest, so 167 at 120 becomes
    // 209.
    return MulDiv(pixels, dpi > 0 ? dpi : 96, 96);
}

}  // namespace quorvex::ui
