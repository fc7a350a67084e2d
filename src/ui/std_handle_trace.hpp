#pragma once

#include <string>

#include "common/trace.hpp"

namespace quorvex::ui {

// Writes trace lines to the process's standard output handle, fetched anew
// for every write. A window program usually has none: the line is lost.
class StdHandleTrace final : public TraceSink {
public:
    std::size_t Write(std::string_view text) noexcept override;
};

// Gathers the lines and writes them in one piece when it goes: a command
// that traces a whole class at once would otherwise wait on the output for
// every line.
class GatheredTrace final : public TraceSink {
public:
    GatheredTrace() = default;
    GatheredTrace(const GatheredTrace&) = delete;
    GatheredTrace& operator=(const GatheredTrace&) = delete;
    ~GatheredTrace() override {
        if (!text_.empty()) StdHandleTrace().Write(text_);
    }
    std::size_t Write(std::string_view text) noexcept override;

private:
    std::string text_;
};

}  // namespace quorvex::ui
