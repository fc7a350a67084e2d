#pragma once

#include <array>
#include <string_view>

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

struct WarningCode {
    std::string_view code;
    std::string_view summary;  // one line, for --help
};

inline constexpr std::array kWarningCodes = {
    WarningCode{kReservedWord, "a name, accessor or stub parameter is a word the assembler reserves"},
    WarningCode{kNotIdentifier, "a class, parent, method or variable name is not a MASM identifier"},
    WarningCode{kDuplicateMember, "two members of the structure have the same name"},
    WarningCode{kSharedPrefix, "another class (the parent, one in the output folder or of the run) has the same class prefix"},
    WarningCode{kParameterName, "the class name is also the name of a stub parameter"},
    WarningCode{kAccessorField, "a variable name is too long for its accessors to name its field"},
    WarningCode{kProtoCut, "a PROTO list was cut inside a parameter"},
    WarningCode{kProtoForm, "a PROTO list does not have the form \", [name]:type, ...\""},
    WarningCode{kProtoVararg, "a PROTO list takes VARARG, which a STDCALL method cannot"},
    WarningCode{kProtoType, "a PROTO list names a type that the assembler does not know by itself"},
    WarningCode{kEmptyString, "an initial value is the empty character constant '' or \"\""},
    WarningCode{kMacroName, "a class, parent, method or variable name is an object macro that the file calls"},
    WarningCode{kPredefinedName, "a name is a symbol that the assembler predefines, such as @Version"},
    WarningCode{kValueRange, "an initial value does not fit its type"},
    WarningCode{kTextCut, "a text was longer than its field and was cut"},
    WarningCode{kLongClassName, "the class name is longer than the 31 characters used inside the file"},
    WarningCode{kSameClass, "two descriptions of one run describe the same class, and so the same file"},
    WarningCode{kKeptProcedure, "--update kept a hand-edited procedure of a method no longer described"},
};

}  // namespace quorvex::checks
