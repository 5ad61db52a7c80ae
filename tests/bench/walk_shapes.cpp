/*
 * Compares the program's walk with a bare one-thread recursion on each tree, and reports the peak
 * memory of a program used for one search alone. For each tree, printWalkShapes makes the tree the
 * only search folder and runs fastest twice, first with the track box unchecked and then checked.
 * Each fastest run pairs a bare walk with a no-match search, timedRuns times. It then prints each
 * search's time and its ratio to the fastest bare walk. printPeakMemory starts its own program,
 * searches once untracked and reads the process's peak counters before closing it.
 */
#include "walk_shapes.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>

#include "driver.h"
#include "search_timing.h"

namespace bench {
namespace {

// The find text of every timed search, meant to match no name, so the search walks the whole tree.
const wchar_t noName[] = L"qzqnonameholdsthisqzq";

// Each char becomes one wchar_t, so only ASCII folder paths come through unchanged.
std::wstring widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// A bare time of -1 means no walk has been timed yet, and the default search has done false, so
// the first finished search always replaces it.
struct ShapeRun {
    double bare = -1;
    long long entries = 0;
    SearchTiming search;
};

void fastest(ShapeRun& shape, DWORD processId, HWND query, const std::string& folder) {
    for (int run = 0; run < timedRuns; ++run) {
        // The count is written on every run, so the last walk's count is the one kept.
        const double bare = timeOneBareWalk(folder, shape.entries);
        if (shape.bare < 0 || bare < shape.bare) {
            shape.bare = bare;
        }
        const SearchTiming timing = timeSearch(processId, query, noName);
        // A search that did not finish ends the runs at once and is kept as the result, so the
        // report shows "NOT DONE" instead of a faster but partial time.
        if (!timing.done) {
            shape.search = timing;
            return;
        }
        if (!shape.search.done || timing.seconds < shape.search.seconds) {
            shape.search = timing;
        }
    }
}

} // namespace

void printWalkShapes(DWORD processId, HWND query, const std::vector<Tree>& trees) {
    for (const Tree& tree : trees) {
        if (!listSearchFolder(processId, query, widen(tree.folder), 1)) {
            std::printf("%s: could not be made the search folder\n", tree.name.c_str());
            continue;
        }
        ShapeRun untracked;
        ShapeRun tracked;
        // BM_SETCHECK raises no notification. The box is set back to unchecked afterwards, so the
        // next tree starts untracked.
        e2e::setCheck(query, e2e::query::track, BST_UNCHECKED);
        fastest(untracked, processId, query, tree.folder);
        e2e::setCheck(query, e2e::query::track, BST_CHECKED);
        fastest(tracked, processId, query, tree.folder);
        e2e::setCheck(query, e2e::query::track, BST_UNCHECKED);
        // The fastest of all the recursions timed beside the searches.
        const double bare = std::min(untracked.bare, tracked.bare);
        std::printf("%s (%s, %lld entries): bare recursion %.2f s\n", tree.name.c_str(),
                    tree.folder.c_str(), untracked.entries, bare);
        // A bare time of 0 prints a ratio of 0 rather than dividing by zero. A search that never
        // got a results window prints -1.00 s.
        for (const ShapeRun* run : {&untracked, &tracked}) {
            std::printf("  no-match search, %-12s %8.2f s   (%.2f x bare)%s\n",
                        run == &untracked ? "untracked" : "tracked", run->search.seconds,
                        bare > 0 ? run->search.seconds / bare : 0,
                        run->search.done ? "" : "  NOT DONE");
        }
    }
}

void printPeakMemory(const std::wstring& exe, const Tree& tree) {
    // This program is separate from the one used by printWalkShapes, so its peaks come from this
    // one search alone.
    e2e::Program program(exe, L"C:\\");
    const HWND query = e2e::waitForWindow(program.processId(), e2e::dialogClass, e2e::query::title);
    if (!program.started() || query == nullptr ||
        !listSearchFolder(program.processId(), query, widen(tree.folder), 1)) {
        std::printf("%s: the program did not start or take the folder\n", tree.name.c_str());
        return;
    }
    long long entries = 0;
    // The walk runs only for its entry count; its time is not printed.
    timeOneBareWalk(tree.folder, entries);
    const SearchTiming timing = timeSearch(program.processId(), query, noName);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    // The counters are read while the program still runs, after the search. The peak values hold
    // the highest use so far, search included.
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.processId());
    const bool haveMemory =
        process != nullptr && GetProcessMemoryInfo(process, &memory, sizeof memory);
    if (process != nullptr) {
        CloseHandle(process);
    }
    // SC_CLOSE is posted to the query dialog. waitExit waits up to 10 s, and Program's destructor
    // terminates the process if it still runs.
    e2e::closeWindow(query);
    program.waitExit();
    std::printf("%s (%lld entries): untracked search %.2f s%s; ", tree.name.c_str(), entries,
                timing.seconds, timing.done ? "" : " NOT DONE");
    if (haveMemory) {
        // Bytes are divided by 1,048,576: 52,428,800 bytes prints as 50.0 MiB.
        std::printf("peak working set %.1f MiB, peak private bytes %.1f MiB\n",
                    static_cast<double>(memory.PeakWorkingSetSize) / (1024 * 1024),
                    static_cast<double>(memory.PeakPagefileUsage) / (1024 * 1024));
    } else {
        std::printf("peak memory not available\n");
    }
}

} // namespace bench
