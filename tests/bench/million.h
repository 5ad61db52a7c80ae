#pragma once

// The benchmark's case of a million found lines: one tree listed several times over through the
// search-folder list, searched with sizes and dates by a program started for it alone, so that
// its peak memory is that of the case.

#include <windows.h>

#include <string>
#include <vector>

#include "responsiveness.h"

namespace bench {

struct MillionSetup {
    std::wstring exe;
    std::wstring folder; // added this many times to the search-folder list
    int times = 1;
    std::wstring findText;
    long long expectedLines = 0; // where the holds are spread
    int holds = 30;
    DWORD timeoutMs = 0;
};

struct MillionFigures {
    bool started = false;
    bool done = false;
    long long lines = 0;
    double averageLength = 0; // characters, over a sample of the lines
    std::wstring count;
    double seconds = -1; // from "&Begin" to "Done", with no hold
    double peakPrivateMiB = 0;
    double peakPrivateAtDoneMiB = 0; // up to "Done", before any sort choice
    double peakWorkingSetMiB = 0;
    double bySizeSeconds = -1;
    double asFoundSeconds = -1;
    bool sortsKeptAllLines = false;
    Holds holds; // during a second search, spread over it
};

MillionFigures timeMillion(const MillionSetup& setup);

} // namespace bench
