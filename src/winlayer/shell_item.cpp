/*
 * Parses the path into an absolute ID list and binds to its parent folder. The folder's
 * GetUIObjectOf then gives the shell objects for that single child.
 */
#include "winlayer/shell_item.h"

namespace winlayer {

ShellItem::ShellItem(const std::wstring& path) {
    LPITEMIDLIST absolute = nullptr;
    if (FAILED(SHParseDisplayName(path.c_str(), nullptr, &absolute, 0, nullptr))) {
        return;
    }
    absolute_.reset(absolute);
    LPCITEMIDLIST child = nullptr;
    // When the bind fails, child_ stays null and the item tests false.
    if (SUCCEEDED(SHBindToParent(absolute_.get(), IID_IShellFolder, parent_.put(), &child))) {
        child_ = child;
    }
}

bool ShellItem::uiObjectOf(HWND owner, REFIID iid, void** object) const {
    if (!*this) {
        return false;
    }
    LPCITEMIDLIST children[] = {child_};
    return SUCCEEDED(parent_->GetUIObjectOf(owner, 1, children, iid, nullptr, object)) &&
           *object != nullptr;
}

} // namespace winlayer
