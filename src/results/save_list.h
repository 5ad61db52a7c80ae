#pragma once

namespace results {

// "Save list as...": the user names a file in the save dialog. A .txt file gets the list's
// lines as shown, a .csv file one row per found item with its path, size in bytes and
// last-write time; both UTF-8 with a byte-order mark and CR LF line ends. A file that cannot be
// written whole is not written at all, and a message says so.
void saveList();

} // namespace results
