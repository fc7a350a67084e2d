#pragma once

#include <windows.h>

namespace quorvex::ui {

// Runs a window procedure's handler so that no C++ exception reaches the
// window system: a handler that throws (such as on an allocation failure)
// gives up the message with the fallback result.
template <typename Handler>
LRESULT GuardedCall(Handler&& handler, LRESULT fallback) noexcept {
    try {
        return handler();
    } catch (...) {
        return fallback;
    }
}

}  // namespace quorvex::ui
