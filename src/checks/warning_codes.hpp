#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/message_codes.hpp"

namespace quorvex::checks {

// Every warning has one of these stable codes, shown in brackets at its end
// and named by --no-warn.
inline constexpr std::string_view kReservedWord = "reserved-word";
inline constexpr std::string_view kNotIdentifier = "not-identifier";
inline constexpr std::string_view kDuplicateMember = "duplicate-member";
inline constexpr std::string_view kSharedPrefix = "shared-prefix";
inline constexpr std::string_view kParameterName = "parameter-name";
inline constexpr std::string_view kAccessorField = "accessor-field";
inline constexpr std::string_view kProtoCut = "proto-cut";
inline constexpr std::string_view kProtoForm = "proto-form";
inline constexpr std::string_view kValueRange = "value-range";
inline constexpr std::string_view kTextCut = "text-cut";
inline constexpr std::string_view kLongClassName = "long-class-name";
inline constexpr std::string_view kSameClass = "same-class";
inline constexpr std::string_view kKeptProcedure = "kept-procedure";
inline constexpr std::string_view kProtoVararg = "proto-vararg";
inline constexpr std::string_view kProtoType = "proto-type";
inline constexpr std::string_view kEmptyString = "empty-string";
inline constexpr std::string_view kMacroName = "macro-name";
inline constexpr std::string_view kPredefinedName = "predefined-name";
inline constexpr std::string_view kParentMember = "parent-member";
inline constexpr std::string_view kSymbolClash = "symbol-clash";

using WarningCode = MessageCode;

inline constexpr std::array kWarningCodes = {
    WarningCode{kReservedWord, 101, "a name, accessor or stub parameter is a word the assembler reserves"},
    WarningCode{kNotIdentifier, 102, "a class, parent, method or variable name is not a MASM identifier"},
    WarningCode{kDuplicateMember, 103, "two members of the structure have the same name"},
    WarningCode{kSharedPrefix, 104, "another class (the parent, one in the output folder or of the run) has the same class prefix"},
    WarningCode{kParameterName, 105, "the class name is also the name of a stub parameter"},
    WarningCode{kAccessorField, 106, "a variable name is too long for its accessors to name its field"},
    WarningCode{kProtoCut, 107, "a PROTO list was cut inside a parameter"},
    WarningCode{kProtoForm, 108, "a PROTO list does not have the form \", [name]:type, ...\""},
    WarningCode{kProtoVararg, 114, "a PROTO list takes VARARG, which a STDCALL method cannot"},
    WarningCode{kProtoType, 115, "a PROTO list names a type that the assembler does not know by itself"},
    WarningCode{kEmptyString, 116, "an initial value is the empty character constant '' or \"\""},
    WarningCode{kMacroName, 117, "a class, parent, method or variable name is an object macro that the file calls"},
    WarningCode{kPredefinedName, 118, "a name is a symbol that the assembler predefines, such as @Version"},
    WarningCode{kValueRange, 109, "an initial value does not fit its type"},
    WarningCode{kTextCut, 110, "a text was longer than its field and was cut"},
    WarningCode{kLongClassName, 111, "the class name is longer than the 31 characters used inside the file"},
    WarningCode{kSameClass, 112, "two descriptions of one run describe the same class, and so the same file"},
    WarningCode{kParentMember, 119, "a method, accessor or variable is named like a member of an ancestor"},
    WarningCode{kSymbolClash, 120, "a symbol of the file is also one that an ancestor's or another class's file defines"},
    WarningCode{kKeptProcedure, 113, "--update kept a hand-edited procedure of a method no longer described"},
};

// "QV101" for "reserved-word"; empty for a name of no table.
inline std::string CodeNumber(std::string_view code) {
    for (const auto& table : {std::span<const WarningCode>(kErrorCodes), std::span<const WarningCode>(kWarningCodes),
                              std::span<const WarningCode>(kReaderWarningCodes)})
        for (const WarningCode& known : table)
            if (known.code == code) {
                std::string number = std::to_string(known.number);
                return "QV" + std::string(3 - std::min<std::size_t>(number.size(), 3), '0') + number;
            }
    return {};
}

}  // namespace quorvex::checks
