#pragma once

// Timing a whole search of the real sorvane.exe, and a bare enumeration beside it.

#include <windows.h>

#include <string>

namespace bench {

class Stopwatch {
public:
    Stopwatch();
    double seconds() const;

private:
    LARGE_INTEGER frequency_;
    LARGE_INTEGER start_;
};

// Each time is the fastest of this many runs: other work on the machine can only slow a run
// down, so the fastest run is the one it disturbed least.
constexpr int timedRuns = 3;

// A search still running after this long is abandoned and reported with its count so far.
extern DWORD searchTimeoutMs;

struct SearchTiming {
    double seconds = -1;
    bool done = false;
    std::wstring count;
};

// From the press of "&Begin" until the results window shows "Done"; the window is closed again.
SearchTiming timeSearch(DWORD processId, HWND query, const std::wstring& findText);

// Clicks the box or radio button until it reads checked.
bool check(HWND dialog, int id);

// The query dialog's search-folder list holds folder, times over, and nothing else.
bool listSearchFolder(DWORD processId, HWND query, const std::wstring& folder, int times);

// One bare recursion of folder (ending in "\"); its time, and its entries in entries.
double timeOneBareWalk(const std::string& folder, long long& entries);

} // namespace bench
