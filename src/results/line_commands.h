#pragma once

// What the user can do with a found line's item, and with all the lines, besides showing the
// item in its folder (open_item.h).

#include "results/found_line.h"

namespace results {

// "Open": the item with its default program; a folder opens in a folder window.
void openItem(const LineItem& item);

// "Copy path": the item's full path as text.
void copyItemPath(const LineItem& item);

// Ctrl+C: the item as the file explorer copies it, as a file and as its path.
void copyItem(const LineItem& item);

// "Copy all lines": every line as the list shows it, in its order, each ended by CR LF.
void copyAllLines();

} // namespace results
