/*
 * Formats trace lines and passes them to a TraceSink, either the caller's own or the one here that
 * writes to standard output.
 */
#include "common/trace.hpp"

#include <cstdio>

#include "common/hex.hpp"

namespace quorvex {

std::size_t StandardOutputTrace::Write(std::string_view text) noexcept {
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return written;
}

std::size_t TraceWrite(TraceSink& sink, std::string_view text) noexcept {
    return sink.Write(text);
}

void TraceLine(TraceSink& sink, std::string_view label, std::uint32_t value) noexcept {
    char digits[kHexTextSize];
    FormatHexH(value, digits);
    // The line goes out in three writes, so threads sharing a sink can mix their pieces.
    TraceWrite(sink, label);
    TraceWrite(sink, digits);
    TraceWrite(sink, "\r\n");
}

std::uint32_t TraceValue(const void* record) noexcept {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record) & 0xFFFFFFFFu);
}

}  // namespace quorvex
