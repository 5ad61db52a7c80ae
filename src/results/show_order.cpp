#include "results/show_order.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "results/list_painting.h"
#include "results/results_ids.h"
#include "results/results_window.h"
#include "results/run_control.h"
#include "winlayer/controls.h"
#include "winlayer/memory_reserve.h"
#include "winlayer/services.h"

namespace results {

namespace {

using Positions = std::vector<std::int32_t>;

// What the list shows: its first `ordered` lines in order (found order for "As found"), then
// the lines found after them, in found order.
struct ListContent {
    ListOrder order = ListOrder::AsFound;
    std::int32_t ordered = 0;
};

ListContent shown;

int buttonOf(ListOrder order) {
    switch (order) {
    case ListOrder::BySize:
        return IDC_BY_SIZE;
    case ListOrder::ByDate:
        return IDC_BY_DATE;
    case ListOrder::AsFound:
        break;
    }
    return IDC_AS_FOUND;
}

// The snapshot's order of that kind, and whether it is built for this snapshot; none for "As
// found". An order that the list shows is replaced only once the list shows its successor.
Positions* keptOrder(ListOrder order, bool** built) {
    ResultSnapshot& snapshot = resultSnapshot;
    switch (order) {
    case ListOrder::BySize:
        *built = &snapshot.sizeOrderBuilt;
        return &snapshot.sizeOrder;
    case ListOrder::ByDate:
        *built = &snapshot.dateOrderBuilt;
        return &snapshot.dateOrder;
    case ListOrder::AsFound:
        break;
    }
    return nullptr;
}

// Empties the list and appends the found lines at positions[0] - 1 to positions[ordered - 1] - 1
// (with no positions, the first `ordered` lines), then the found lines from `ordered` on up to
// `total` lines in all. False when the list or the lines cannot get the memory; the list then
// holds the lines that fitted.
bool refill(const Positions* positions, std::int32_t ordered, std::int32_t total) {
    HWND list = resultListHandle;
    const ListRefill refilling;
    winlayer::sendMessage(list, LB_RESETCONTENT, 0, 0);
    if (total <= 0) {
        return true;
    }
    // Room for every line at once: one allocation, and the end of memory is met here if at all.
    if (!winlayer::listReserve(list, total)) {
        return false;
    }
    const FoundStore& lines = *foundItems();
    std::string line;
    try {
        // What each line stands for is known from the order shown (foundPositionOfLine), not
        // kept with the line: the list sends its owner a message for each line with data that
        // it drops, and that would double the cost of every later choice.
        const auto append = [&] { return winlayer::listAppend(list, line) != 0; };
        std::int32_t at = 0;
        if (positions != nullptr) {
            for (; at < ordered; ++at) {
                const std::int32_t position = (*positions)[static_cast<std::size_t>(at)];
                lines.lineAt(static_cast<std::size_t>(position) - 1, line);
                if (!append()) {
                    return false;
                }
            }
        }
        FoundStore::Reader reader(lines, static_cast<std::size_t>(at));
        for (; at < total && reader.next(line); ++at) {
            if (!append()) {
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Shows the lines in order; false when the memory for it cannot be had, and then the list shows
// what it showed before and the check mark is back where it was.
bool refillOrRestore(ListOrder order, std::int32_t n) {
    HWND list = resultListHandle;
    const LRESULT listed = winlayer::sendMessage(list, LB_GETCOUNT, 0, 0);
    const LRESULT selected = winlayer::sendMessage(list, LB_GETCURSEL, 0, 0);
    const LRESULT top = winlayer::sendMessage(list, LB_GETTOPINDEX, 0, 0);

    bool* built = nullptr;
    Positions* kept = keptOrder(order, &built);
    Positions fresh;
    const Positions* positions = kept;
    bool touched = false;
    bool refilled = false;
    try {
        if (kept != nullptr && !*built) {
            const FoundStore& lines = *foundItems();
            const auto count = static_cast<std::size_t>(n);
            fresh = positionsByKey(
                order == ListOrder::BySize ? lines.sizeKeys(count) : lines.dateKeys(count), n);
            positions = &fresh;
        }
        touched = true;
        refilled = refill(positions, n, n);
    } catch (const std::bad_alloc&) {
        // The order could not be computed; the list was not touched.
    }
    if (refilled) {
        if (positions == &fresh) {
            *kept = std::move(fresh);
            *built = true;
        }
        shown = ListContent{order, n};
        return true;
    }
    Positions().swap(fresh);
    winlayer::releaseMemoryReserve();
    if (touched) {
        bool* shownBuilt = nullptr;
        refill(keptOrder(shown.order, &shownBuilt), shown.ordered,
               static_cast<std::int32_t>(std::max<LRESULT>(listed, 0)));
        winlayer::sendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)),
                              0);
        winlayer::sendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    }
    winlayer::checkOption(resultsDialog, IDC_AS_FOUND, IDC_BY_DATE, buttonOf(shown.order));
    return false;
}

} // namespace

void showOrder(ListOrder order) {
    if (runControl.held == 0 && foundCount > 0) {
        takeSnapshot();
    }
    // With nothing found the list is only emptied.
    const std::int32_t n = std::min(foundCount, resultSnapshot.lines);
    // Millions of lines take a moment to order and to add.
    const HCURSOR pointer = winlayer::setPointer(winlayer::WaitPointer);
    const bool shownNow = refillOrRestore(order, n);
    winlayer::setPointer(reinterpret_cast<INT_PTR>(pointer));
    if (!shownNow) {
        winlayer::showOutOfMemory();
    }
}

void listShowsFoundOrder() {
    shown = ListContent();
}

std::int32_t foundPositionOfLine(int position) {
    // The order a choice placed its lines in stays unchanged for as long as the list shows it.
    bool* built = nullptr;
    const Positions* placed = keptOrder(shown.order, &built);
    if (placed != nullptr && position >= 1 && position <= shown.ordered &&
        static_cast<std::size_t>(position) <= placed->size()) {
        return (*placed)[static_cast<std::size_t>(position) - 1];
    }
    return position;
}

} // namespace results
