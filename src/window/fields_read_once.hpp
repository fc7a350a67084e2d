#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "window/window_texts.hpp"

namespace quorvex {

// The fields as one command sees them, each read from the window once: a
// later read is given the text first read, cut to its own byte limit. Under
// Wine every read of a control costs a window lookup, and BUILD asks for the
// class name once per piece it writes.
class FieldsReadOnce final : public FieldTexts {
public:
    explicit FieldsReadOnce(FieldTexts& fields) noexcept : fields_(fields) {}

    std::size_t Read(Field field, std::span<char> buffer) const override;
    void Write(Field field, std::string_view text) override;
    void ShowWarning(Field field, std::string_view warning) override;
    bool ClassAbstract() const override { return fields_.ClassAbstract(); }

private:
    struct Held {
        bool read = false;
        std::size_t limit = 0;  // the buffer size of the read that gave `text`
        std::string text;
    };

    Held& HeldFor(Field field) const noexcept { return held_[static_cast<std::size_t>(field)]; }
    // Whether the held text may have been cut shorter than this buffer takes.
    static bool CutForBuffer(const Held& held, std::size_t bufferSize) noexcept {
        return bufferSize > held.limit && held.text.size() + 1 == held.limit;
    }

    FieldTexts& fields_;
    mutable std::array<Held, 3> held_{};
};

}  // namespace quorvex
