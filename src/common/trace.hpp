#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvex {

// Where trace lines go. The window program writes to its standard output
// handle, the command-line generator to standard error, tests to memory.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    // Writes the bytes and gives how many were written. A failed write is
    // lost: nothing is reported and nothing is retried.
    virtual std::size_t Write(std::string_view text) noexcept = 0;
};

// Writes to the C library's standard output and flushes, so the lines
// arrive even when the process ends abruptly.
class StandardOutputTrace final : public TraceSink {
public:
    std::size_t Write(std::string_view text) noexcept override;
};

// Drops every line: for runs that asked for no trace.
class NullTrace final : public TraceSink {
public:
    std::size_t Write(std::string_view text) noexcept override { return text.size(); }
};

std::size_t TraceWrite(TraceSink& sink, std::string_view text) noexcept;

// One trace line: the label, the value as FormatHexH text, then CR LF.
void TraceLine(TraceSink& sink, std::string_view label, std::uint32_t value) noexcept;

// Records are traced by their address. On a 32-bit build that is the whole
// address; where addresses are wider the low 32 bits are shown, because they
// are the ones that tell two records of one heap apart.
std::uint32_t TraceValue(const void* record) noexcept;

namespace trace_label {
inline constexpr std::string_view kMethodCount = "Meth COunt:  ";
inline constexpr std::string_view kNewAccessor = "GHeap>:  ";
inline constexpr std::string_view kDeleted = "DHeap>:  ";
inline constexpr std::string_view kMethodFreed = "MFree>:  ";
inline constexpr std::string_view kVariableFreed = "VFree>:  ";
}  // namespace trace_label

}  // namespace quorvex
