#include "results/run_control.h"

#include <windows.h>

#include <new>

#include "results/item_facts.h"
#include "results/list_painting.h"
#include "results/results_window.h"
#include "results/search_run.h"
#include "winlayer/controls.h"
#include "winlayer/dialogs.h"

namespace results {

RunControl runControl = {0, Resume::Wait};
search::ReadAhead readAhead;
bool overStopButton = false;
int32_t foundCount = 0;
ResultSnapshot resultSnapshot;

namespace {

std::shared_ptr<FoundStore> store = std::make_shared<FoundStore>();

// How long a held run sleeps at most between two looks at its queue.
constexpr DWORD heldPollMs = 100;

// The item joins the found lines and the list together, or neither of them: false when memory
// for it cannot be had.
bool keepMatch(const search::FoundItem& item) {
    if (!store->prepare(item.line, item.sizeKey, item.dateKey)) {
        return false;
    }
    // By the handles kept while the window lives: finding a control by its identifier can be a
    // round trip to the window system, costing more than the line itself.
    if (resultsDialog != nullptr && !appendFoundLine(item.line)) {
        return false;
    }
    store->commit();
    ++foundCount;
    keepItemFacts(foundCount, item.facts);
    if (resultsDialog == nullptr) {
        return true;
    }
    try {
        countChanged(foundCount);
        int32_t width = 0;
        if (lineWidth(item.line, width) && width > maxLineWidth) {
            maxLineWidth = width;
        }
    } catch (const std::bad_alloc&) {
        // The line is kept; the label and the extent catch up with the next line or the hold.
    }
    foundLineAdded();
    return true;
}

} // namespace

void reportMatch(const search::FoundItem& item) {
    while (!keepMatch(item)) {
        if (memoryOut() == Checkpoint::Abandon) {
            return;
        }
    }
}

Checkpoint memoryOut() {
    // Once the window is closed, nothing is tried again.
    if (runControl.resume == Resume::Abandon) {
        return Checkpoint::Abandon;
    }
    holdForMemory();
    return checkpoint();
}

Checkpoint checkpoint() {
    if (runControl.held == 1 && runControl.resume == Resume::Wait) {
        // A held run reads nothing from the disk.
        readAhead.hold(true);
        while (runControl.resume == Resume::Wait) {
            winlayer::pumpOneMessage(0);
            // Sleep until the next message rather than spin: a held run may wait for hours.
            if (runControl.resume == Resume::Wait) {
                MsgWaitForMultipleObjectsEx(0, nullptr, heldPollMs, QS_ALLINPUT,
                                            MWMO_INPUTAVAILABLE);
            }
        }
        readAhead.hold(false);
    }
    return runControl.resume == Resume::Abandon ? Checkpoint::Abandon : Checkpoint::Go;
}

void takeSnapshot() {
    resultSnapshot.lines = foundCount;
    resultSnapshot.sizeOrderBuilt = false;
    resultSnapshot.dateOrderBuilt = false;
}

const std::shared_ptr<FoundStore>& foundItems() {
    return store;
}

void clearFound() {
    foundCount = 0;
    forgetItemFacts();
    resultSnapshot = ResultSnapshot();
    // Printing may still be reading the lines it began with.
    if (store.use_count() == 1) {
        store->clear();
    } else {
        store = std::make_shared<FoundStore>();
    }
}

} // namespace results
