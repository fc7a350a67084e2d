#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "cli/run.hpp"
#include "model/class_description.hpp"
#include "update/class_update.hpp"

namespace quorvex::cli {

// The --update, --diff and --check forms of a run, decided: `generated` is
// the file made from `description`, `target` the class file in the output
// folder.
PlannedOutput RunChange(const Options& options, const std::filesystem::path& target, const ClassDescription& description,
                        std::string generated);

// Says what merging the hand edits of the class file `target` found: its
// warnings (but those `silenced`), its notes and its conflicts, each at its
// line, which `lineOnDisk` numbers as the file on disk has them (empty: as
// they are). Gives 0, with the number of warnings said in `warnings`, or the
// exit status when the file is not to be written, which it says.
int ReportMerge(const std::filesystem::path& target, const update::UpdateResult& merged,
                std::span<const std::size_t> lineOnDisk, const std::function<bool(const Problem&)>& silenced,
                std::size_t& warnings);

}  // namespace quorvex::cli
