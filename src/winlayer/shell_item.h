#pragma once

// A file or folder as the shell sees it: the shell folder that holds it and its item there,
// from which come what the shell offers for it (its context menu, its data object).

#include <windows.h>

#include <shlobj.h>

#include <string>

#include "winlayer/com_owner.h"

namespace winlayer {

class ShellItem {
public:
    // The item at path; empty when the shell does not know it (it no longer exists, say).
    explicit ShellItem(const std::wstring& path);

    explicit operator bool() const { return parent_ && child_ != nullptr; }

    // The object of interface iid (IID_IContextMenu, IID_IDataObject) that the item's folder
    // gives for it, for windows owned by owner; false when there is none.
    template <typename Interface>
    bool uiObject(HWND owner, REFIID iid, ComOwner<Interface>& object) const {
        return uiObjectOf(owner, iid, object.put());
    }

private:
    bool uiObjectOf(HWND owner, REFIID iid, void** object) const;

    ItemIdList absolute_;
    ComOwner<IShellFolder> parent_;
    LPCITEMIDLIST child_ = nullptr; // the last part of absolute_
};

} // namespace winlayer
