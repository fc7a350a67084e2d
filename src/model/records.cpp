/*
 * Maps a type code to its assembler texts; both switches fall through to a shared last return, so
 * a value outside the enumerators reads as Dword.
 */
#include "model/records.hpp"

namespace quorvex {

std::string_view DirectiveText(TypeCode type) noexcept {
    switch (type) {
        case TypeCode::Word: return "dw";
        case TypeCode::Byte: return "db";
        case TypeCode::Dword: break;
    }
    return "dd";
}

std::string_view ProtoEntryText(TypeCode type) noexcept {
    switch (type) {
        case TypeCode::Word: return ", :WORD";
        case TypeCode::Byte: return ", :BYTE";
        case TypeCode::Dword: break;
    }
    return ", :DWORD";
}

}  // namespace quorvex
