#include <gtest/gtest.h>

#include <cstdint>

#include "window/splash_timing.hpp"

namespace quorvex::ui {
namespace {

TEST(splash_timing_test, center_offset_halves_each_side_first) {
    const struct {
        std::uint32_t size, screen;
        std::int32_t offset;
    } cases[] = {
        {kSplashWidth, 1024, 352},
        {kSplashHeight, 768, 301},  // (768 - 167) / 2 would give 300
        {kSplashWidth, 800, 240},
        {kSplashHeight, 600, 217},
        {kSplashWidth, 300, -10},   // wider than the screen
        {kSplashWidth, 0, -160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " on " << c.screen);
        EXPECT_EQ(CenterOffset(c.size, c.screen), c.offset);
    }
}

TEST(splash_timing_test, hold_ends_two_seconds_after_the_splash_tick_across_the_wrap) {
    const struct {
        std::uint32_t splashTick, now;
        bool over;
    } cases[] = {
        {1000, 1000, false},
        {1000, 2999, false},
        {1000, 3000, true},
        {0xFFFFFC18u, 0xFFFFFFFFu, false},  // 999 ms, just before the wrap
        {0xFFFFFC18u, 999, false},           // 1999 ms, the count wrapped to 0 meanwhile
        {0xFFFFFC18u, 1000, true},           // 2000 ms
        {0xFFFFFFFFu, 1999, true},
        {0xFFFFFFFFu, 1998, false},
        {5000, 4999, true},  // the count ran once round: far past the hold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.splashTick << " to " << c.now);
        EXPECT_EQ(SplashHeldLongEnough(c.splashTick, c.now), c.over);
    }
}

}  // namespace
}  // namespace quorvex::ui
