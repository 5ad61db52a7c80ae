#pragma once

// The "Sort" radio buttons: the list is emptied and filled again from the snapshot in the
// chosen order; the list control itself never sorts.

#include "results/result_order.h"

namespace results {

// Refills the list in that order. While the run goes on, the items found so far become the
// snapshot first, so that no line is dropped; later lines are appended as they come. When the
// memory for it cannot be had, the list and the check mark stay as they were, and the user is
// told.
void showOrder(ListOrder order);

// A new results window: its list is empty, in found order.
void listShowsFoundOrder();

} // namespace results
