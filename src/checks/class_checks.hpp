#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_name.hpp"
#include "model/class_description.hpp"

namespace quorvex::checks {

// Everything about the class that keeps its file from assembling, or from
// being assembled or linked beside its parent and the other class files in
// the folder, each as a warning with its code. `loadWarnings` are the
// warnings that loading the description gave, so that a fault is not told
// twice.
std::vector<Problem> CheckClass(const ClassDescription& description, std::span<const class_file::ClassFileInFolder> folder,
                                std::span<const Problem> loadWarnings);

}  // namespace quorvex::checks
