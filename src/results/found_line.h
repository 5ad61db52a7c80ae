#pragma once

// What a line of the results list stands for: the found item, with its path and facts, whatever
// order the list shows.

#include <windows.h>

#include <cstdint>
#include <string>

#include "search/found_item.h"

namespace results {

struct LineItem {
    std::string line; // as the list shows it
    std::string path; // the item's full path, the start of the line
    search::ItemFacts facts;
};

// The found position (from 1) of the list's line at position: where the last reordering of the
// list placed it, or, for a line added as found, its own position (lines are added in found
// order, after those of the last reordering, which are all that were found by then). 0 for "None
// found" and for a position without a line.
std::int32_t foundPositionAt(int position);

// The found item of the list's line at position; false for "None found", for a position without
// a line and for an item whose facts could not be kept.
bool lineItemAt(int position, LineItem& item);

// The list's line under a point of its client area, from 1; 0 when there is none.
int linePositionAt(POINT clientPoint);

// Whether the item is still where it was found; when not, a message box names it and says why.
bool itemStillThere(const LineItem& item);

} // namespace results
