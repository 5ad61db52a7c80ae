#include "results/item_menu.h"

#include <memory>

#include "results/found_line.h"
#include "results/line_action.h"
#include "results/line_commands.h"
#include "results/open_item.h"
#include "results/results_ids.h"
#include "results/results_window.h"
#include "results/save_list.h"
#include "winlayer/handles.h"
#include "winlayer/long_path.h"
#include "winlayer/shell_menu.h"
#include "winlayer/wide_text.h"

namespace results {
namespace {

struct MenuCommand {
    int id;
    const char* text;
    bool needsItem;
};

const MenuCommand menuCommands[] = {
    {IDM_SHOW_IN_FOLDER, "Show in &folder", true}, {IDM_OPEN, "&Open", true},
    {IDM_COPY_PATH, "Cop&y path", true},           {IDM_COPY_ALL_LINES, "Copy all l&ines", false},
    {IDM_SAVE_LIST, "Save list &as...", false},
};

bool fromKeyboard(LPARAM screenPoint) {
    return static_cast<short>(LOWORD(screenPoint)) == -1 &&
           static_cast<short>(HIWORD(screenPoint)) == -1;
}

// The line that the menu is for, selected and given the focus: the one under the pointer, or,
// from the keyboard, the selected one. 0 when there is none (the pointer below the last line).
// false when the menu is not for the list at all (a click on its scroll bars).
bool menuLine(LPARAM screenPoint, int& position, POINT& at) {
    HWND list = resultListHandle;
    if (fromKeyboard(screenPoint)) {
        position = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) + 1;
        RECT line{};
        at = POINT{0, 0};
        if (position > 0) {
            // The line is scrolled into view, and the menu opens under it.
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(position - 1), 0);
            SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(position - 1),
                         reinterpret_cast<LPARAM>(&line));
            at = POINT{line.left, line.bottom};
        }
        ClientToScreen(list, &at);
        return true;
    }
    at = POINT{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    POINT client = at;
    RECT clientArea{};
    if (!ScreenToClient(list, &client) || !GetClientRect(list, &clientArea) ||
        !PtInRect(&clientArea, client)) {
        return false;
    }
    position = linePositionAt(client);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(position - 1), 0);
    SetFocus(list);
    return true;
}

void carryOut(UINT id, const LineItem& item, const winlayer::ShellMenuPart* shellPart, POINT at) {
    switch (id) {
    case IDM_SHOW_IN_FOLDER:
        showLineInFolder(item.line);
        break;
    case IDM_OPEN:
        openItem(item);
        break;
    case IDM_COPY_PATH:
        copyItemPath(item);
        break;
    case IDM_COPY_ALL_LINES:
        copyAllLines();
        break;
    case IDM_SAVE_LIST:
        saveList();
        break;
    default:
        if (shellPart) {
            shellPart->invoke(id, at);
        }
        break;
    }
}

} // namespace

void showItemMenu(LPARAM screenPoint) {
    const LineAction action;
    int position = 0;
    POINT at{};
    if (!action.started() || resultListHandle == nullptr || !menuLine(screenPoint, position, at)) {
        return;
    }
    // The item as it is now: whatever the list shows once a command is chosen.
    LineItem item;
    int errorNumber = 0;
    const bool hasItem = lineItemAt(position, item) &&
                         winlayer::pathExists(winlayer::toWide(item.path), errorNumber);

    const winlayer::MenuHandle menu(CreatePopupMenu());
    if (!menu) {
        return;
    }
    for (const MenuCommand& command : menuCommands) {
        const UINT state = command.needsItem && !hasItem ? MF_GRAYED : MF_ENABLED;
        AppendMenuW(menu.get(), MF_STRING | state, static_cast<UINT_PTR>(command.id),
                    winlayer::toWide(command.text).c_str());
    }
    std::unique_ptr<winlayer::ShellMenuPart> shellPart;
    if (hasItem) {
        // What a double-click does.
        SetMenuDefaultItem(menu.get(), IDM_SHOW_IN_FOLDER, FALSE);
        const winlayer::ShellItem shellItem(winlayer::toWide(item.path));
        shellPart = std::make_unique<winlayer::ShellMenuPart>(resultsDialog, shellItem, menu.get(),
                                                              IDM_SHELL_FIRST, IDM_SHELL_LAST);
    }
    const UINT chosen = winlayer::trackMenu(resultsDialog, menu.get(), at, shellPart.get());
    // A command chosen after the window was closed under the menu has nothing left to act on.
    if (chosen != 0 && resultsDialog != nullptr) {
        carryOut(chosen, item, shellPart.get(), at);
    }
}

} // namespace results
