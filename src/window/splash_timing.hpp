#pragma once

// The splash's arithmetic, kept free of the window system so it can be
// tested anywhere.

#include <cstdint>

namespace quorvex::ui {

inline constexpr std::uint32_t kSplashWidth = 320;   // the picture's size
inline constexpr std::uint32_t kSplashHeight = 167;
inline constexpr std::uint32_t kSplashHoldMs = 2000;

// Where a window of the given size starts so that it is centred on the
// screen. Both are halved before the subtraction, each dropping its
// remainder; the result is negative when the window is the larger.
constexpr std::int32_t CenterOffset(std::uint32_t size, std::uint32_t screen) noexcept {
    return static_cast<std::int32_t>(screen >> 1) - static_cast<std::int32_t>(size >> 1);
}

// Whether the splash shown at splashTick has been up long enough at now.
// The unsigned difference stays right when the millisecond count wraps.
constexpr bool SplashHeldLongEnough(std::uint32_t splashTick, std::uint32_t now) noexcept {
    return static_cast<std::uint32_t>(now - splashTick) >= kSplashHoldMs;
}

}  // namespace quorvex::ui
