/*
 * Lets the user pick a class of the save folder in a modal tree and hands its path to OpenPath. A
 * folder that yields no items ends early with a status line text, before a dialog is shown.
 */
#include "ui/class_tree_command.hpp"

#include <optional>
#include <string>

#include "resource.h"
#include "ui/class_tree_dialog.hpp"
#include "ui/control_texts.hpp"
#include "ui/open_command.hpp"
#include "ui/unsaved_work.hpp"
#include "window/class_tree.hpp"

namespace quorvex::ui {

bool OnClassesInFolder(HWND window) {
    const std::string folder = WindowTextOf(GetDlgItem(window, IDT_MAIN_SAVE_PATH));
    const FolderClasses classes =
        ReadFolderClasses(folder, WindowTextOf(GetDlgItem(window, IDE_MAIN_CLASS_NAME)));
    if (classes.tree.items.empty()) {
        ControlStatusLine(GetDlgItem(window, IDT_MAIN_STATUS)).Show(classes.nothingToShow);
        return false;
    }
    // The menu and its key leave the focus where it was: it goes back there.
    const HWND focus = GetFocus();
    const std::optional<std::size_t> chosen = ClassTreeDialog(window, classes.tree, folder);
    if (focus && IsWindow(focus)) SetFocus(focus);
    // The order matters: closing the tree without a choice asks nothing about unsaved work, and a
    // refusal there skips OpenPath. The index chosen is one into classes.tree.items.
    return chosen && MayLetGo(window, LetGo::Open) && OpenPath(window, classes.tree.items[*chosen].path);
}

}  // namespace quorvex::ui
