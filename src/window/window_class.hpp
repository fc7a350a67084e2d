#pragma once

#include "model/class_description.hpp"
#include "model/record_list.hpp"
#include "window/window_texts.hpp"

namespace quorvex {

// The class the window holds, as a description that builds the same file:
// the class name as BUILD reads it (127 characters), the parent as the
// writer reads it (31), the plain methods in list order, and each variable
// in list order with 'get' and 'set' ticked where the method list holds
// its accessor; abstract as the fields say.
ClassDescription DescribeWindowClass(const FieldTexts& fields, const MethodList& methods,
                                     const VariableList& variables);

}  // namespace quorvex
