/*
 * Adds the shell's context-menu commands to a program menu and passes the owner's menu messages to
 * the shell while the menu tracks. ShellMenuPart fills the menu and keeps the optional
 * IContextMenu2/3. trackMenu subclasses the owner with OwnerListens around TrackPopupMenuEx.
 * shownPart and ownerProcBefore are shared by both, so only one part is routed at a time.
 */
#include "winlayer/shell_menu.h"

namespace winlayer {
namespace {

// The menu being shown and the procedure its owner had before: only one menu shows at a time.
const ShellMenuPart* shownPart = nullptr;
// menuOwnerProc calls through this for every message the shown part does not take.
WNDPROC ownerProcBefore = nullptr;

LRESULT CALLBACK menuOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (shownPart && shownPart->menuMessage(message, wParam, lParam, result)) {
        return result;
    }
    return CallWindowProcW(ownerProcBefore, window, message, wParam, lParam);
}

// While it lives, the owner's menu messages go to the shell's part first.
class OwnerListens {
public:
    OwnerListens(HWND owner, const ShellMenuPart* part)
        : owner_(part && !shownPart ? owner : nullptr) {
        if (owner_) {
            shownPart = part;
            ownerProcBefore = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&menuOwnerProc)));
        }
    }
    ~OwnerListens() {
        if (owner_) {
            // A window destroyed while tracking has no procedure to restore, but shownPart is
            // cleared all the same.
            if (IsWindow(owner_)) {
                SetWindowLongPtrW(owner_, GWLP_WNDPROC,
                                  reinterpret_cast<LONG_PTR>(ownerProcBefore));
            }
            shownPart = nullptr;
        }
    }
    OwnerListens(const OwnerListens&) = delete;
    OwnerListens& operator=(const OwnerListens&) = delete;

private:
    HWND owner_;
};

} // namespace

ShellMenuPart::ShellMenuPart(HWND owner, const ShellItem& item, HMENU menu, UINT firstId,
                             UINT lastId)
    : owner_(owner), firstId_(firstId) {
    if (!item.uiObject(owner, IID_IContextMenu, menu_)) {
        return;
    }
    // Counted before the separator is appended, so this is the separator's position, and the
    // shell's items go in after it.
    const int separator = GetMenuItemCount(menu);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // The program's own first command is the default one; the shell may not name another.
    const HRESULT added = menu_->QueryContextMenu(menu, static_cast<UINT>(separator + 1), firstId,
                                                  lastId, CMF_NORMAL | CMF_NODEFAULT);
    // A successful result's code is the number of identifiers used. At zero the lone separator is
    // removed and menu_ is reset, so owns refuses every id.
    if (FAILED(added) || HRESULT_CODE(added) == 0) {
        DeleteMenu(menu, static_cast<UINT>(separator), MF_BYPOSITION);
        menu_.reset();
        return;
    }
    // Example: firstId 100 and a code of 25 give lastId_ 124.
    lastId_ = firstId + static_cast<UINT>(HRESULT_CODE(added)) - 1;
    menu_->QueryInterface(IID_IContextMenu2, menu2_.put());
    menu_->QueryInterface(IID_IContextMenu3, menu3_.put());
}

bool ShellMenuPart::owns(UINT id) const {
    return menu_ && id >= firstId_ && id <= lastId_;
}

void ShellMenuPart::invoke(UINT id, POINT point) const {
    if (!owns(id)) {
        return;
    }
    // The verb is the offset that QueryContextMenu numbered from firstId. Example: id 103 with
    // firstId_ 100 gives verb 3.
    const UINT offset = id - firstId_;
    CMINVOKECOMMANDINFOEX info{};
    info.cbSize = sizeof(info);
    info.fMask = CMIC_MASK_UNICODE | CMIC_MASK_PTINVOKE;
    info.hwnd = owner_;
    info.lpVerb = MAKEINTRESOURCEA(offset);
    info.lpVerbW = MAKEINTRESOURCEW(offset);
    info.nShow = SW_SHOWNORMAL;
    info.ptInvoke = point;
    // A command that fails tells the user itself.
    menu_->InvokeCommand(reinterpret_cast<LPCMINVOKECOMMANDINFO>(&info));
}

bool ShellMenuPart::menuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
    switch (message) {
    case WM_INITMENUPOPUP:
    case WM_MENUCHAR:
        break;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // Only a menu's items: a control of the owner draws itself.
        if (wParam != 0) {
            return false;
        }
        break;
    default:
        return false;
    }
    result = 0;
    // IContextMenu2 offers no WM_MENUCHAR handling, so without IContextMenu3 that message goes on
    // to the owner's old procedure.
    if (menu3_) {
        return menu3_->HandleMenuMsg2(message, wParam, lParam, &result) == S_OK;
    }
    if (menu2_ && message != WM_MENUCHAR) {
        return menu2_->HandleMenuMsg(message, wParam, lParam) == S_OK;
    }
    return false;
}

UINT trackMenu(HWND owner, HMENU menu, POINT point, const ShellMenuPart* shellPart) {
    const OwnerListens listens(owner, shellPart);
    return static_cast<UINT>(
        TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                         point.x, point.y, owner, nullptr));
}

} // namespace winlayer
