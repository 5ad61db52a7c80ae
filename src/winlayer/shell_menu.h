#pragma once

// A popup menu of the program's with the shell's own commands for an item at its end, as the
// file explorer shows them ("Open with", "Send to", "Properties" and what installed programs
// add), and the showing of that menu.

#include <windows.h>

#include <shlobj.h>

#include "winlayer/com_owner.h"
#include "winlayer/shell_item.h"

namespace winlayer {

class ShellMenuPart {
public:
    // Adds the shell's commands for item at the end of menu, after a separator, with the
    // identifiers firstId to lastId; adds nothing when the shell gives none. owner shows the menu
    // and owns whatever the commands open.
    ShellMenuPart(HWND owner, const ShellItem& item, HMENU menu, UINT firstId, UINT lastId);
    ShellMenuPart(const ShellMenuPart&) = delete;
    ShellMenuPart& operator=(const ShellMenuPart&) = delete;

    bool owns(UINT id) const;

    // Carries out the shell's command id, the menu having been opened at point (screen).
    void invoke(UINT id, POINT point) const;

    // The shell's submenus are filled in while they open: the messages for that, which the menu
    // sends its owner, go to the shell. True when the message was the shell's; result is then
    // the answer.
    bool menuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;

private:
    HWND owner_;
    ComOwner<IContextMenu> menu_;
    ComOwner<IContextMenu2> menu2_;
    ComOwner<IContextMenu3> menu3_;
    UINT firstId_;
    UINT lastId_ = 0; // the last identifier the shell used; below firstId_ when none
};

// Shows menu at point (screen) for owner and returns the identifier chosen, 0 for none; the
// shell's part, when given, gets its messages meanwhile.
UINT trackMenu(HWND owner, HMENU menu, POINT point, const ShellMenuPart* shellPart);

} // namespace winlayer
