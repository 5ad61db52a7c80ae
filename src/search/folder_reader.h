#pragma once

// Reads one folder's entries in the order the platform returns them, with the names in the
// program's ANSI code page, lower-cased. The UTF-16 calls are used, with the conversion the ANSI
// ones make, because the ANSI ones refuse a path of more than MAX_PATH - 1 units on most systems
// and cut a name of more than MAX_PATH - 1 bytes, which a name in UTF-8 can be.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "search/found_item.h"

namespace search {

struct FolderEntry {
    std::uint32_t attributes = 0;
    FindRecord record;
    std::string name; // lower-cased
    // Set by whoever read the folder ahead when it queued this subfolder for reading too.
    std::uint32_t job = 0;
};

class FolderReader {
public:
    FolderReader() = default;
    ~FolderReader() { close(); }
    FolderReader(FolderReader&& other) noexcept;
    FolderReader& operator=(FolderReader&& other) noexcept;
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // Opens the folder levelPath (ending in "\") and reads its first entry; false when the
    // folder can't be read, its path being too long for any form of the call included.
    // Both may throw std::bad_alloc: an entry that found no memory is handed over by the next
    // call to next(), so that nothing of the folder is skipped.
    bool open(const std::string& levelPath, FolderEntry& first);

    // The next entry; false at the end of the folder, after a failure, and once closed.
    bool next(FolderEntry& entry);

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

    // Ends the enumeration; the destructor does it too.
    void close();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    // Where the platform writes each entry; held while the enumeration is open.
    std::unique_ptr<WIN32_FIND_DATAW> found_;
    // found_ holds an entry not handed over yet.
    bool pending_ = false;
};

// A part of a folder read at one go: its next entries, and the enumeration still open when
// the folder goes on beyond them. Who reads on takes the enumeration: the walk, entry by entry,
// or a reader, as the next part (continuation names that part's job).
struct FolderChunk {
    bool opened = false;
    std::vector<FolderEntry> entries;
    FolderReader rest;
    std::uint32_t continuation = 0;
};

// Reads at most maxEntries entries of the folder levelPath (at least the first one), or, when
// rest is open, of the rest of the folder it enumerates. Before each further entry it asks
// goOn, and stops reading (keeping the enumeration open) when it says no.
template <typename GoOn>
FolderChunk readChunk(FolderReader rest, const std::string& levelPath, std::size_t maxEntries,
                      GoOn goOn) {
    FolderChunk chunk;
    FolderEntry entry;
    // Room for the next entry is made before it is read, so that an entry once read is never
    // lost to a failed allocation.
    const auto makeRoom = [&chunk] {
        if (chunk.entries.size() == chunk.entries.capacity()) {
            chunk.entries.reserve(chunk.entries.empty() ? 1 : chunk.entries.size() * 2);
        }
    };
    try {
        if (rest.isOpen()) {
            chunk.rest = std::move(rest);
            chunk.opened = true;
        } else {
            makeRoom();
            chunk.opened = chunk.rest.open(levelPath, entry);
            if (!chunk.opened) {
                return chunk;
            }
            chunk.entries.push_back(std::move(entry));
        }
        while (chunk.entries.size() < maxEntries && goOn()) {
            makeRoom();
            if (!chunk.rest.next(entry)) {
                chunk.rest.close();
                break;
            }
            chunk.entries.push_back(std::move(entry));
        }
    } catch (const std::bad_alloc&) {
        // Out of memory before the folder was opened: nothing was read, and whoever asked may
        // ask again. Once it is open, the part read so far, with the enumeration where it is.
        if (!chunk.rest.isOpen()) {
            throw;
        }
        chunk.opened = true;
    }
    return chunk;
}

} // namespace search
