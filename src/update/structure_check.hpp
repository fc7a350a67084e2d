#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::update {

// The first member line where two class files' declarations part: counted
// from 0 in each file's lines (the end of the lines when one has no more).
struct StructureFault {
    std::size_t line = 0;
    std::size_t generatedLine = 0;
};

// Whether `lines` declare the very members that `generated` declares, each
// with its TYPEDEF, CMETHOD line, "dd offset" slot, variable line and
// initial value, in the same order: what a merge must keep of the freshly
// generated declarations, whatever spacing and comments it carries over.
std::optional<StructureFault> FindStructureFault(const std::vector<std::string>& lines,
                                                 const std::vector<std::string>& generated);
std::optional<StructureFault> FindStructureFault(const std::vector<std::string_view>& lines,
                                                 const std::vector<std::string_view>& generated);

}  // namespace quorvex::update
