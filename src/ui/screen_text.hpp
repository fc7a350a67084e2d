#pragma once

#include <windows.h>

#include <string_view>

#include "common/fit_text.hpp"
#include "ui/handles.hpp"

namespace quorvex::ui {

// Measures texts as the font draws them on the screen, in pixels.
class ScreenTextWidth {
public:
    explicit ScreenTextWidth(HFONT font) noexcept;
    ~ScreenTextWidth();
    ScreenTextWidth(const ScreenTextWidth&) = delete;
    ScreenTextWidth& operator=(const ScreenTextWidth&) = delete;

    long Width(std::string_view text) const noexcept;
    long LineHeight() const noexcept;
    TextWidth Measure() const {
        return [this](std::string_view text) { return Width(text); };
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The font the system draws message boxes in.
GdiObject<HFONT> MessageBoxFont();

// The work area of the screen that holds the window (or the primary one).
RECT WorkAreaNear(HWND window);

// A size given for 96 dots per inch, at the screen's own.
int ScaledToScreen(int pixels);

}  // namespace quorvex::ui
