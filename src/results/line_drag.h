#pragma once

namespace results {

// Drags the item of the list's line at position out of the list as the file explorer drags a
// file: the shell's own data object for it, dropped where the user lets go (a folder window, the
// desktop, another program). Returns once it has been dropped or the drag was given up.
void dragFoundLine(int position);

} // namespace results
