#pragma once

// What the folder walk needs from whoever runs it: somewhere to hand each match, a place to ask
// at every entry whether to go on, whether to leave the mouse pointer alone, and the readers
// that read folders ahead of it. The search run fills it in; the walk knows nothing of the
// window behind it.

#include "search/found_item.h"

namespace search {

class ReadAhead;

enum class Checkpoint { Go, Abandon };

struct WalkCalls {
    // Once per match, in the order the walk meets them.
    void (*reportMatch)(const FoundItem& item);
    // After each entry; Abandon makes every level of the walk return at once.
    Checkpoint (*checkpoint)();
    // True while the busy pointer must not be set (the pointer is over the run button).
    bool (*keepPointer)();
    // Reads folders ahead of the walk; none: the walk reads every folder itself.
    ReadAhead* readAhead = nullptr;
    // When a step of the walk found no memory: waits until it may be tried again (Go) or the
    // run was abandoned. None: the walk gives up, throwing std::bad_alloc.
    Checkpoint (*memoryOut)() = nullptr;
};

} // namespace search
