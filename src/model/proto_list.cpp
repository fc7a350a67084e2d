/*
 * Appends text to a fixed buffer, all or nothing.
 */
#include "model/proto_list.hpp"

#include <algorithm>

namespace quorvex {

bool AppendProtoEntry(std::span<char> buffer, std::size_t length, std::string_view entry) noexcept {
    // The first test keeps the subtraction from wrapping; at length 120 of 128, seven characters
    // fit and eight do not.
    if (length >= buffer.size() || entry.size() >= buffer.size() - length) return false;
    std::copy_n(entry.data(), entry.size(), buffer.data() + length);
    buffer[length + entry.size()] = '\0';
    return true;
}

}  // namespace quorvex
