#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

#include "window/class_tree.hpp"

namespace quorvex::ui {

// Runs the Classes in Folder dialog on the tree, every class expanded and
// the tree's chosen item selected, with the focus in the tree. Enter, Open
// or a double-click on a class gives that item; Esc, Close and the close
// box give nothing.
std::optional<std::size_t> ClassTreeDialog(HWND owner, const ClassTree& tree, const std::string& folder);

}  // namespace quorvex::ui
