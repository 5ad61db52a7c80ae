#pragma once

// The menu of a found line: the program's commands for the item and for the whole list, then
// the shell's own commands for the item.

#include <windows.h>

namespace results {

// WM_CONTEXTMENU from the results list. screenPoint: where the right button was let go, or -1,
// -1 from the keyboard (Shift+F10, the menu key), when the menu opens under the selected line.
void showItemMenu(LPARAM screenPoint);

} // namespace results
