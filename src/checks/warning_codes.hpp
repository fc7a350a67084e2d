#pragma once

#include <span>

#include "common/message_codes.hpp"

namespace quorvex::checks {

// The warnings of the checks, which --no-warn names: the codes numbered
// from QV101.
using WarningCode = MessageCode;
inline constexpr std::span<const WarningCode> kWarningCodes = CodesNumbered(101, 200);

using quorvex::CodeNumber;

}  // namespace quorvex::checks
