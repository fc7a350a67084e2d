#pragma once

#include <filesystem>
#include <string>

#include "cli/run.hpp"
#include "model/class_description.hpp"

namespace quorvex::cli {

// The --update, --diff and --check forms of a run, decided: `generated` is
// the file made from `description`, `target` the class file in the output
// folder.
PlannedOutput RunChange(const Options& options, const std::filesystem::path& target, const ClassDescription& description,
                        std::string generated);

}  // namespace quorvex::cli
