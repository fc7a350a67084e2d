#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/trace.hpp"
#include "model/record_list.hpp"

namespace quorvex {

inline constexpr std::uint32_t kMakeGetter = 1u << 0;
inline constexpr std::uint32_t kMakeSetter = 1u << 1;

// What the Add Variable dialog leaves behind for DeriveAccessors.
struct AccessorChoice {
    std::uint32_t AccessorFlags = 0;        // kMakeGetter and/or kMakeSetter
    TypeCode LastVarType = TypeCode::Dword; // the type chosen last
};

// What an accessor's name begins with.
inline constexpr std::string_view kGetterPrefix = "get";
inline constexpr std::string_view kSetterPrefix = "set";

// The name DeriveAccessors gives a variable's getter or setter: its prefix
// and the variable's name, cut to the characters a name field holds.
std::string AccessorName(std::string_view prefix, std::string_view variableName);
std::string AccessorName(MethodKind kind, std::string_view variableName);

// The comment of an accessor's CMETHOD line, such as "Method: get the value
// of X in eax".
std::string AccessorComment(std::string_view prefix, std::string_view variableName);

// Adds the getter and then the setter that the choice asks for to the
// method list, each traced before it is added.
void DeriveAccessors(const VariableRecord& variable, const AccessorChoice& choice,
                     MethodList& methods, TraceSink& trace);

}  // namespace quorvex
