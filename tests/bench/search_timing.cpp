/*
 * Times whole searches of the program, driven from another process, and a bare recursion of a
 * folder, both with the same performance-counter stopwatch. It also readies the query dialog for a
 * run. A Stopwatch records the counter when it is built, and seconds() gives the time since then.
 * timeSearch types the find text, starts its watch just before posting "&Begin", finds the results
 * window and polls its status label. listSearchFolder empties the search-folder list one item at a
 * time and then adds the folder again through the folder browser.
 */
#include "search_timing.h"

#include "bare_walk.h"
#include "driver.h"
#include "responsiveness.h"

namespace bench {

// Thirty minutes in milliseconds (1,800,000). It is a plain variable rather than a constant, so a
// run can change it.
DWORD searchTimeoutMs = 30 * 60 * 1000;

Stopwatch::Stopwatch() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
}

double Stopwatch::seconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) /
           static_cast<double>(frequency_.QuadPart);
}

SearchTiming timeSearch(DWORD processId, HWND query, const std::wstring& findText) {
    SearchTiming timing;
    e2e::setText(query, e2e::query::findText, findText);
    // The watch starts after the text is set and just before the click, so typing the find text is
    // not counted.
    const Stopwatch watch;
    e2e::click(query, e2e::query::begin);
    const HWND results = e2e::waitForOtherDialog(processId, query);
    // With no results window, seconds stays -1 and done stays false.
    if (results == nullptr) {
        return timing;
    }
    // Read without a message, which the program would answer only after the work that follows
    // "Done" (the snapshot, the focus, the list drawn once).
    timing.done = waitForStatus(results, L"Done", searchTimeoutMs);
    // The time is taken whether or not "Done" was seen, so a search that timed out reports its
    // time until the timeout and its count so far.
    timing.seconds = watch.seconds();
    timing.count = e2e::windowText(e2e::control(results, e2e::results::count));
    e2e::closeWindow(results);
    // Waiting until the window is gone keeps the next timeSearch's waitForOtherDialog from finding
    // this window again.
    e2e::waitForClose(results, searchTimeoutMs);
    return timing;
}

double timeOneBareWalk(const std::string& folder, long long& entries) {
    const Stopwatch watch;
    entries = bareWalk(folder);
    return watch.seconds();
}

bool check(HWND dialog, int id) {
    if (e2e::checkState(dialog, id) != BST_CHECKED) {
        e2e::click(dialog, id);
    }
    // click only posts BM_CLICK, so the new state is polled for rather than read at once.
    return e2e::waitUntil([&] { return e2e::checkState(dialog, id) == BST_CHECKED; });
}

bool listSearchFolder(DWORD processId, HWND query, const std::wstring& folder, int times) {
    if (!check(query, e2e::query::showSearch)) {
        return false;
    }
    // Items are deleted from the top. The count taken before each deletion lets the wait confirm
    // that exactly that deletion took effect.
    while (!e2e::listItems(query, e2e::query::folderList).empty()) {
        const size_t before = e2e::listItems(query, e2e::query::folderList).size();
        e2e::selectListItem(query, e2e::query::folderList, 0);
        e2e::click(query, e2e::query::del);
        if (!e2e::waitUntil(
                [&] { return e2e::listItems(query, e2e::query::folderList).size() < before; })) {
            return false;
        }
    }
    // Each copy goes through the folder browser, and an empty answer from addFolder means a step
    // failed.
    for (int i = 0; i < times; ++i) {
        if (e2e::addFolder(processId, query, folder).empty()) {
            return false;
        }
    }
    return true;
}

} // namespace bench
