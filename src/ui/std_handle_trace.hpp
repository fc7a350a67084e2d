#pragma once

#include "common/trace.hpp"

namespace quorvex::ui {

// Writes trace lines to the process's standard output handle, fetched anew
// for every write. A window program usually has none: the line is lost.
class StdHandleTrace final : public TraceSink {
public:
    std::size_t Write(std::string_view text) noexcept override;
};

}  // namespace quorvex::ui
