#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quorvex {

// The Add Method dialog's type buttons read the PROTO list field back into a
// buffer of this many bytes before they append their entry.
inline constexpr std::size_t kProtoWorkingSize = 128;

// Appends the entry, and a terminator, behind the text of the given length
// at the buffer's start when all of it fits. Otherwise the buffer is left as
// it is, so a type button never cuts a list that it cannot extend. Gives
// whether it appended.
bool AppendProtoEntry(std::span<char> buffer, std::size_t length, std::string_view entry) noexcept;

}  // namespace quorvex
