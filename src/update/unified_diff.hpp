#pragma once

#include <string>
#include <string_view>

namespace quorvex::update {

// A unified diff with three lines of context from one text to another,
// headed by "--- fromName" and "+++ toName"; empty when the texts are equal.
std::string UnifiedDiff(std::string_view from, std::string_view to, std::string_view fromName,
                        std::string_view toName);

}  // namespace quorvex::update
