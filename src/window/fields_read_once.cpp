/*
 * Answers repeated reads of a window field from a held copy, which a write or a warning to that
 * field drops, so that the next read goes to the window again.
 */
#include "window/fields_read_once.hpp"

#include <algorithm>

#include "common/text.hpp"

namespace quorvex {
namespace {

// Enough for every field BUILD reads: the save folder takes a whole path.
constexpr std::size_t kFirstReadBytes = 260;

}  // namespace

std::size_t FieldsReadOnce::Read(Field field, std::span<char> buffer) const {
    if (buffer.empty()) return 0;
    Held& held = HeldFor(field);
    // Held text that fills its limit may have been cut: 259 bytes under a limit of 260 are read
    // again for a buffer of 300, 10 bytes are not.
    if (!held.read || CutForBuffer(held, buffer.size())) {
        held.limit = std::max(buffer.size(), kFirstReadBytes);
        held.text.assign(held.limit, '\0');
        held.text.resize(fields_.Read(field, held.text));
        held.read = true;
    }
    return CopyToField(buffer, held.text);
}

void FieldsReadOnce::Write(Field field, std::string_view text) {
    fields_.Write(field, text);
    HeldFor(field).read = false;
}

void FieldsReadOnce::ShowWarning(Field field, std::string_view warning) {
    fields_.ShowWarning(field, warning);
    HeldFor(field).read = false;
}

}  // namespace quorvex
