#pragma once

// The "Sort" radio buttons: the list is emptied and filled again from the snapshot in the
// chosen order; the list control itself never sorts.

#include <cstdint>

#include "results/result_order.h"

namespace results {

// Refills the list in that order. While the run goes on, the items found so far become the
// snapshot first, so that no line is dropped; later lines are appended as they come. When the
// memory for it cannot be had, the list and the check mark stay as they were, and the user is
// told.
void showOrder(ListOrder order);

// A new results window: its list is empty, in found order.
void listShowsFoundOrder();

// The found position of the list's line at position (from 1): where the last sort choice placed
// a found item, or, below the lines it placed, the line's own position.
std::int32_t foundPositionOfLine(int position);

} // namespace results
