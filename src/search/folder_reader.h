#pragma once

// Reads one folder's entries in the order the platform returns them, with the names in the
// program's ANSI code page. The UTF-16 calls are used, with the conversion the ANSI ones make,
// because the ANSI ones refuse a path of more than MAX_PATH - 1 units on most systems and cut a
// name of more than MAX_PATH - 1 bytes, which a name in UTF-8 can be.

#include <windows.h>

#include <cstdint>
#include <string>

#include "search/found_item.h"

namespace search {

struct FolderEntry {
    std::uint32_t attributes = 0;
    FindRecord record;
    std::string name; // as the platform returns it, in the ANSI code page
};

class FolderReader {
public:
    FolderReader() = default;
    ~FolderReader() { close(); }
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // Opens the folder levelPath (ending in "\") and reads its first entry; false when the
    // folder can't be read, its path being too long for any form of the call included.
    bool open(const std::string& levelPath, FolderEntry& first);

    // The next entry; false at the end of the folder, after a failure, and once closed.
    bool next(FolderEntry& entry);

    // Ends the enumeration; the destructor does it too.
    void close();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

} // namespace search
