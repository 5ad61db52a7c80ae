#pragma once

// The end of memory. A block of memory is kept back while the program runs and given up when an
// allocation fails, so that saying so, and whatever the user does next, still finds some.

namespace winlayer {

// Keeps the reserve, unless it is kept already; false when it cannot be had.
bool takeMemoryReserve();

// Gives the reserve up for what follows.
void releaseMemoryReserve() noexcept;

// Makes the calling thread's exception state now. The C++ runtime makes it when the thread first
// throws, and ends the program when that finds no memory: a thread that may meet the end of memory
// calls this first, so that std::bad_alloc can then be thrown.
void prepareToThrow();

// Gives the reserve up and says "Out of memory" in a message box with the program's caption.
void showOutOfMemory() noexcept;

} // namespace winlayer
