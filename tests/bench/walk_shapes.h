#pragma once

// The walk on trees of different shapes: each tree alone as the search folder, searched for a
// text no name holds, beside a bare one-thread recursion of the same tree.

#include <windows.h>

#include <string>
#include <vector>

namespace bench {

struct Tree {
    std::string name;
    std::string folder; // ending in "\"
};

// Prints, for each tree, its bare recursion and the program's search, untracked and tracked,
// each the fastest of timedRuns with a bare recursion timed beside each search. The program's
// search folders are the last tree's afterwards.
void printWalkShapes(DWORD processId, HWND query, const std::vector<Tree>& trees);

// Prints the peak memory of a program started for it alone, after an untracked search of tree.
void printPeakMemory(const std::wstring& exe, const Tree& tree);

} // namespace bench
