#pragma once

#include <windows.h>

#include <span>

#include "inheritance/overrides.hpp"
#include "model/records.hpp"

namespace quorvex::ui {

// Runs the Override Method dialog on the ancestors' methods: each listed
// with the class that declares it and its PROTO list. On OK with a method
// chosen, fills the record as an override of it with the description typed,
// and gives true.
bool OverrideMethodDialog(HWND owner, std::span<const inheritance::Overridable> methods, MethodRecord& record);

}  // namespace quorvex::ui
