#include "search/folder_walk.h"

#include <windows.h>

#include <algorithm>
#include <deque>
#include <new>

#include "search/folder_identity.h"
#include "search/folder_reader.h"
#include "search/read_ahead.h"
#include "search/found_item.h"
#include "search/name_match.h"
#include "search/search_request.h"
#include "search/tracking_log.h"
#include "winlayer/dialogs.h"
#include "winlayer/services.h"
#include "winlayer/text.h"

namespace search {
namespace {

// One folder being read: the walk keeps one per folder from the search folder down to the one
// it reads now, on the heap, so that no depth of folders can overflow the thread's stack.
struct Level {
    explicit Level(const std::string& levelPath)
        : path(levelPath), lowerPath(winlayer::lowerCase(levelPath)) {}

    std::string path; // letter case as handed in; files directly in it keep it
    std::string lowerPath;
    // The entries read at one go and not yet handled, then the folder's enumeration.
    FolderChunk source;
    std::size_t handled = 0;
    FolderEntry entry; // the entry being handled
    // The entry is a folder whose own walk has ended; its second checkpoint is due.
    bool walkedEntry = false;
    enum class Known { NotAsked, Yes, No } identityKnown = Known::NotAsked;
    FolderIdentity identity;
};

using Levels = std::deque<Level>;

bool isDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

bool isExceptFolder(const SearchRequest& request, const std::string& folderText) {
    return std::find(request.exceptFolders.begin(), request.exceptFolders.end(), folderText) !=
           request.exceptFolders.end();
}

// The level path: no trailing "\" left, then exactly one appended ("C:" and "C:\\" give "C:\").
std::string levelPathOf(const std::string& path) {
    return winlayer::trimTrailing(path, "\\") + "\\";
}

bool identityOf(Level& level, FolderIdentity& identity) {
    if (level.identityKnown == Level::Known::NotAsked) {
        level.identityKnown =
            folderIdentity(level.path, level.identity) ? Level::Known::Yes : Level::Known::No;
    }
    identity = level.identity;
    return level.identityKnown == Level::Known::Yes;
}

// Whether the folder folderText leads back to a folder the walk is in. Only a link can: a
// folder that is no reparse point is asked nothing, since asking costs the walk more than
// reading the folder under Wine. A link to an ancestor is then entered at most once more, by
// way of the ancestor's own entries, before the link itself is met again and recognised.
bool leadsBack(Levels& levels, const FolderEntry& entry, const std::string& folderText) {
    if ((entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return false;
    }
    FolderIdentity target;
    if (!folderIdentity(folderText, target)) {
        return false;
    }
    FolderIdentity ancestor;
    return std::any_of(levels.begin(), levels.end(), [&](Level& level) {
        return identityOf(level, ancestor) && ancestor == target;
    });
}

// Whether level has an entry after the one being handled, which then becomes it.
bool takeNextEntry(Level& level, ReadAhead* ahead) {
    for (;;) {
        FolderChunk& source = level.source;
        if (level.handled < source.entries.size()) {
            level.entry = std::move(source.entries[level.handled++]);
            return true;
        }
        if (source.rest.isOpen()) {
            return source.rest.next(level.entry);
        }
        if (source.continuation == 0 || ahead == nullptr) {
            return false;
        }
        source = ahead->take(source.continuation, level.path);
        level.handled = 0;
    }
}

// Opens the folder as the deepest level at its first entry; a folder that can't be read is
// left at once. job is the folder's job for the readers ahead, when they read; without them the
// walk reads the folder entry by entry.
void enter(Levels& levels, const std::string& levelPath, std::uint32_t job, ReadAhead* ahead) {
    levels.emplace_back(levelPath);
    Level& level = levels.back();
    try {
        level.source = ahead != nullptr
                           ? ahead->take(job, level.path)
                           : readChunk(FolderReader(), level.path, 1, [] { return true; });
    } catch (const std::bad_alloc&) {
        // Nothing of the folder was read: entering it again begins afresh.
        levels.pop_back();
        throw;
    }
    if (!takeNextEntry(level, ahead)) {
        levels.pop_back();
    }
}

// Moves the deepest level to its next entry, leaving the folder after its last one.
void advance(Levels& levels, ReadAhead* ahead) {
    if (!takeNextEntry(levels.back(), ahead)) {
        levels.pop_back();
    }
}

// Reads the tree ahead for as long as the walk goes on, unless told not to.
class ReadingAhead {
public:
    ReadingAhead(ReadAhead* ahead, const std::string& rootPath, const SearchRequest& request)
        : ahead_(ahead != nullptr && ahead->begin(rootPath, request.exceptFolders) ? ahead
                                                                                   : nullptr) {}
    ~ReadingAhead() {
        if (ahead_ != nullptr) {
            ahead_->end();
        }
    }
    ReadingAhead(const ReadingAhead&) = delete;
    ReadingAhead& operator=(const ReadingAhead&) = delete;

    ReadAhead* get() const { return ahead_; }

private:
    ReadAhead* ahead_;
};

// Does step, which changes nothing when it throws std::bad_alloc, and does it again whenever it
// found no memory and the run may go on; false when the run was abandoned meanwhile.
template <typename Step> bool withMemory(const WalkCalls& calls, Step step) {
    for (;;) {
        try {
            step();
            return true;
        } catch (const std::bad_alloc&) {
            if (calls.memoryOut == nullptr) {
                throw;
            }
            if (calls.memoryOut() == Checkpoint::Abandon) {
                return false;
            }
        }
    }
}

} // namespace

void walkFolder(const std::string& path, const WalkCalls& calls) {
    const SearchRequest& request = searchRequest;
    const std::string rootPath = levelPathOf(path);
    // The tracking log names the folder being read when a failing disk stops the machine: with
    // it, the walk reads each folder itself, when it enters it.
    const ReadingAhead reading(request.trackFolders ? nullptr : calls.readAhead, rootPath, request);
    ReadAhead* const ahead = reading.get();
    Levels levels;
    if (!withMemory(calls, [&] { enter(levels, rootPath, ReadAhead::rootJob, ahead); })) {
        return;
    }
    // The deepest level's next entry; false when the run was abandoned meanwhile.
    const auto moveOn = [&] { return withMemory(calls, [&] { advance(levels, ahead); }); };
    // Reused from entry to entry, so the loop allocates only for what it reports.
    std::string entryPath;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.walkedEntry) {
            level.walkedEntry = false;
            if (calls.checkpoint() == Checkpoint::Abandon || !moveOn()) {
                return;
            }
            continue;
        }

        winlayer::pumpOneMessage(0);
        if (!calls.keepPointer()) {
            winlayer::setPointer(winlayer::WaitPointer);
        }

        const std::string& entryName = level.entry.name;
        if (isDotEntry(entryName)) {
            if (!moveOn()) {
                return;
            }
            continue;
        }
        const bool isFolder = (level.entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The item is made before it is reported, so that a step tried again never reports
        // twice.
        bool matches = false;
        FoundItem item;
        if (!withMemory(calls, [&] {
                entryPath.assign(level.lowerPath).append(entryName);
                if (isFolder) {
                    entryPath.push_back('\\');
                }
                matches = entryMatches(request, entryName, entryPath);
                if (!matches) {
                    return;
                }
                if (!isFolder && request.wantFiles) {
                    item = makeFileItem(level.path, entryName, level.entry.record, request);
                } else if (isFolder && request.wantFolders) {
                    item = makeFolderItem(entryPath, level.entry.record);
                }
            })) {
            return;
        }

        if (!isFolder) {
            if (request.wantFiles && matches) {
                calls.reportMatch(item);
            }
            if (calls.checkpoint() == Checkpoint::Abandon || !moveOn()) {
                return;
            }
            continue;
        }

        if (isExceptFolder(request, entryPath)) {
            if (!moveOn()) {
                return;
            }
            continue;
        }
        if (request.trackFolders && !appendTrackingLine(entryPath)) {
            reportTrackingFailure(entryPath);
            // This folder is still listed and entered; the rest of this level is not read.
            level.source = FolderChunk();
        }
        if (request.wantFolders && matches) {
            calls.reportMatch(item);
        }
        if (calls.checkpoint() == Checkpoint::Abandon) {
            return;
        }
        // A folder that leads back to one the walk is in is not entered, like one that can't be
        // read; the checkpoint after its walk is made all the same.
        if (!withMemory(calls, [&] {
                if (!leadsBack(levels, level.entry, entryPath)) {
                    enter(levels, entryPath, level.entry.job, ahead);
                }
            })) {
            return;
        }
        level.walkedEntry = true;
    }
}

} // namespace search
