#pragma once

// The results list's own handling of input beyond a list box's: a found line dragged out of it
// (a press that moves past the system's drag distance; a press that does not stays a click),
// and Ctrl+C on the selected line.

#include <windows.h>

namespace results {

// From now until the list is destroyed.
void takeListInput(HWND list);

} // namespace results
