#include "search/folder_walk.h"

#include <windows.h>

#include <algorithm>
#include <deque>

#include "search/folder_identity.h"
#include "search/folder_reader.h"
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
    FolderReader reader;
    FolderEntry entry; // the entry being handled
    bool readOn = true;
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

// Opens the folder as the deepest level; a folder that can't be read is left at once.
void enter(Levels& levels, const std::string& levelPath) {
    levels.emplace_back(levelPath);
    Level& level = levels.back();
    if (!level.reader.open(level.path, level.entry)) {
        levels.pop_back();
    }
}

// Moves the deepest level to its next entry, leaving the folder after its last one.
void advance(Levels& levels) {
    Level& level = levels.back();
    if (!(level.readOn && level.reader.next(level.entry))) {
        levels.pop_back();
    }
}

} // namespace

void walkFolder(const std::string& path, const WalkCalls& calls) {
    const SearchRequest& request = searchRequest;
    Levels levels;
    enter(levels, levelPathOf(path));
    // Reused from entry to entry, so the loop allocates only for what it reports.
    std::string entryName;
    std::string entryPath;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.walkedEntry) {
            level.walkedEntry = false;
            if (calls.checkpoint() == Checkpoint::Abandon) {
                return;
            }
            advance(levels);
            continue;
        }

        winlayer::pumpOneMessage(0);
        if (!calls.keepPointer()) {
            winlayer::setPointer(winlayer::WaitPointer);
        }

        // Lowered in place: what lowerCase gives, without a copy.
        entryName.assign(level.entry.name);
        winlayer::lowerCaseInPlace(entryName);
        if (isDotEntry(entryName)) {
            advance(levels);
            continue;
        }
        const bool isFolder = (level.entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entryPath.assign(level.lowerPath).append(entryName);
        if (isFolder) {
            entryPath.push_back('\\');
        }
        const bool matches = entryMatches(request, entryName, entryPath);

        if (!isFolder) {
            if (request.wantFiles && matches) {
                calls.reportMatch(makeFileItem(level.path, entryName, level.entry.record, request));
            }
            if (calls.checkpoint() == Checkpoint::Abandon) {
                return;
            }
            advance(levels);
            continue;
        }

        if (isExceptFolder(request, entryPath)) {
            advance(levels);
            continue;
        }
        if (request.trackFolders && !appendTrackingLine(entryPath)) {
            reportTrackingFailure(entryPath);
            // This folder is still listed and entered; the rest of this level is not read.
            level.reader.close();
            level.readOn = false;
        }
        if (request.wantFolders && matches) {
            calls.reportMatch(makeFolderItem(entryPath));
        }
        if (calls.checkpoint() == Checkpoint::Abandon) {
            return;
        }
        // A folder that leads back to one the walk is in is not entered, like one that can't be
        // read; the checkpoint after its walk is made all the same.
        level.walkedEntry = true;
        if (!leadsBack(levels, level.entry, entryPath)) {
            enter(levels, entryPath);
        }
    }
}

} // namespace search
