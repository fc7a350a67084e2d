/*
 * Answers each query by describing the window's class afresh and passing it, with message-box
 * questions and the status line, to a temporary guard.
 */
#include "ui/build_guard.hpp"

#include "build_guard/build_guard.hpp"
#include "class_build/window_class.hpp"
#include "ui/message_boxes.hpp"

namespace quorvex::ui {

bool WindowBuildGuard::MayWrite(const std::string& fullPath, const FieldTexts& fields) {
    MessageBoxQuestions questions(window_);
    guard::GuardedBuild guarded(DescribeWindowClass(fields, methods_, variables_), questions, status_);
    return guarded.MayWrite(fullPath);
}

}  // namespace quorvex::ui
