#pragma once

// The protocol between the folder walk and the results window, which share one thread: the
// walk reports each match, asks at every entry whether to go on, and the window's buttons hold,
// continue or abandon the run through runControl.

#include <cstdint>
#include <memory>
#include <vector>

#include "results/found_store.h"
#include "search/found_item.h"
#include "search/read_ahead.h"
#include "search/walk_calls.h"

namespace results {

enum class Resume : int32_t { Wait = 0, Continue = 1, Abandon = -1 };

struct RunControl {
    int32_t held;  // 1 while "&Stop" holds the run, and once the run is over
    Resume resume; // what ends a hold
};

extern RunControl runControl;

// The readers of the run's walk: held while the run is held, ended when it is abandoned.
extern search::ReadAhead readAhead;

using search::Checkpoint;

// Numbers the item, stores its keys and line, and updates the results window when one exists.
// When memory runs out, the run is held as by "&Stop" and says so; "&Continue" tries the same
// item again.
void reportMatch(const search::FoundItem& item);

// Waits, handling the window's messages, while the run is held (and no reader reads);
// Abandon once it is closed.
Checkpoint checkpoint();

// Memory ran out for a step of the run: holds it as by "&Stop" and says so, then waits as
// checkpoint() does; Go once the step may be tried again.
Checkpoint memoryOut();

// The snapshot becomes the run's found lines so far, in found order; orders become unbuilt. It
// costs the same at any number of lines: found lines are only ever appended.
void takeSnapshot();

// Set while the mouse is over the run button, so the walk leaves the arrow pointer there.
extern bool overStopButton;

// Matches of the current run; the position of a found item is the count after it was added.
extern int32_t foundCount;

struct ResultSnapshot {
    // How many found lines it holds: the first ones of the run, in found order.
    std::int32_t lines = 0;
    std::vector<std::int32_t> sizeOrder; // found positions (from 1) ordered by size
    std::vector<std::int32_t> dateOrder; // found positions (from 1) ordered by date
    bool sizeOrderBuilt = false;
    bool dateOrderBuilt = false;
};

extern ResultSnapshot resultSnapshot;

// The current run's found lines and their sort keys, in found order, whatever order the list
// shows. Shared, so that printing goes on with the lines it began with should a new run begin
// meanwhile.
const std::shared_ptr<FoundStore>& foundItems();

// Empties the found lines and sets foundCount to 0, for a new run.
void clearFound();

} // namespace results
