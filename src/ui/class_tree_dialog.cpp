/*
 * Shows a ClassTree in a modal dialog and gives back the index of the item chosen, or nothing.
 * ClassTreeDialog leaves the input in the shared pending record, WM_INITDIALOG fills the tree
 * control from it, and Open or a double-click stores the index there and ends the dialog. Each
 * tree node carries its index as its lParam, which ties the control back to the item list.
 */
#include "ui/class_tree_dialog.hpp"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "resource.h"
#include "ui/app.hpp"
#include "ui/callback_guard.hpp"

namespace quorvex::ui {
namespace {

// What the running dialog shows and what it chose: one dialog at a time, as it is modal.
struct Pending {
    // Both pointers refer to the caller's objects and are set only while ClassTreeDialog runs.
    const ClassTree* tree = nullptr;
    const std::string* folder = nullptr;
    std::optional<std::size_t> chosen;
};
Pending pending;

HTREEITEM InsertItem(HWND tree, HTREEITEM parent, const ClassTreeItem& item, std::size_t index) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(item.text.c_str());
    // Choose reads this index back, so it must be the position in ClassTree::items.
    insert.item.lParam = static_cast<LPARAM>(index);
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// The items come depth first: each goes under the last one a level up.
// Gives each item's handle.
std::vector<HTREEITEM> Fill(HWND tree, const ClassTree& classes) {
    std::vector<HTREEITEM> handles;
    std::vector<HTREEITEM> lastAtDepth;
    for (std::size_t i = 0; i < classes.items.size(); ++i) {
        // A depth that skips a level is cut to the deepest one open: depths 0, 3 are placed as 0,
        // 1. After depths 0, 1, 2, an item of depth 1 goes under lastAtDepth[0], and the resize
        // drops the old entries of levels 1 and 2.
        const std::size_t depth = std::min(classes.items[i].depth, lastAtDepth.size());
        const HTREEITEM parent = depth == 0 ? TVI_ROOT : lastAtDepth[depth - 1];
        const HTREEITEM handle = InsertItem(tree, parent, classes.items[i], i);
        lastAtDepth.resize(depth);
        lastAtDepth.push_back(handle);
        handles.push_back(handle);
    }
    // Expanding waits until all items are in, as a node without children has nothing to expand.
    for (const HTREEITEM handle : handles) SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(handle));
    return handles;
}

BOOL MsgInitDialog(HWND dialog) {
    SetDlgItemTextA(dialog, IDT_CLASS_TREE_FOLDER, pending.folder->c_str());
    const HWND tree = GetDlgItem(dialog, IDL_CLASS_TREE);
    const std::vector<HTREEITEM> handles = Fill(tree, *pending.tree);
    // An index past the end, as with an empty tree, selects nothing here.
    if (pending.tree->selected < handles.size()) {
        const auto selected = reinterpret_cast<LPARAM>(handles[pending.tree->selected]);
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, selected);
        SendMessageA(tree, TVM_ENSUREVISIBLE, 0, selected);
    }
    SetFocus(tree);
    return FALSE;  // the focus is set
}

void Choose(HWND dialog, HTREEITEM item) {
    // With no item, as after a double-click beside the nodes, the dialog stays open.
    if (!item) return;
    TVITEMA request{};
    request.mask = TVIF_HANDLE | TVIF_PARAM;
    request.hItem = item;
    if (!SendMessageA(GetDlgItem(dialog, IDL_CLASS_TREE), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request))) return;
    pending.chosen = static_cast<std::size_t>(request.lParam);
    EndDialog(dialog, 0);
}

HTREEITEM SelectedItem(HWND dialog) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(GetDlgItem(dialog, IDL_CLASS_TREE), TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// A double-click opens the class under the mouse, not one selected elsewhere.
HTREEITEM ItemUnderMouse(HWND dialog) {
    const HWND tree = GetDlgItem(dialog, IDL_CLASS_TREE);
    const DWORD at = GetMessagePos();
    TVHITTESTINFO hit{};
    // The position is in screen coordinates, negative on a monitor left of or above the primary
    // one: the cast turns 0xFFF6 into -10, not 65526.
    hit.pt = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ScreenToClient(tree, &hit.pt);
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The hit test also names an item for its expand button and indent; only its icon or label
    // counts.
    return (hit.flags & TVHT_ONITEM) ? item : nullptr;
}

// Enter gives the default button's command, Open's, and Esc IDCANCEL.
void MsgCommand(HWND dialog, WPARAM wParam) {
    if (HIWORD(wParam) != 0) return;
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDB_CLASS_TREE_OPEN: Choose(dialog, SelectedItem(dialog)); break;
    case IDCANCEL:
    case IDB_CLASS_TREE_CLOSE: EndDialog(dialog, 0); break;
    default: break;
    }
}

void MsgNotify(HWND dialog, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == IDL_CLASS_TREE && header->code == NM_DBLCLK) Choose(dialog, ItemUnderMouse(dialog));
}

INT_PTR CALLBACK ClassTreeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedCall([&]() -> LRESULT {
        switch (message) {
        case WM_INITDIALOG: return MsgInitDialog(dialog);
        case WM_CLOSE: EndDialog(dialog, 0); break;
        case WM_COMMAND: MsgCommand(dialog, wParam); break;
        case WM_NOTIFY: MsgNotify(dialog, lParam); break;
        default: break;
        }
        return 0;
    }, 0);
}

}  // namespace

std::optional<std::size_t> ClassTreeDialog(HWND owner, const ClassTree& tree, const std::string& folder) {
    pending = {&tree, &folder, std::nullopt};
    DialogBoxParamA(AppInstance(), MAKEINTRESOURCEA(IDD_CLASS_TREE), owner, ClassTreeDlgProc, 0);
    // The choice is copied out before the reset clears it; it is empty too if the dialog could not
    // be shown.
    const std::optional<std::size_t> chosen = pending.chosen;
    pending = {};
    return chosen;
}

}  // namespace quorvex::ui
