/*
 * Drives a program started for the million-line case. timeMillion ticks the sizes and dates boxes,
 * lists the folder the given number of times and sets the find text, then runs up to two searches
 * in turn. The first is timed from the Begin click to "Done" while a MemorySampler thread reads
 * the program's memory every 10 ms; its line count, sampled line length and two sort choices are
 * read before its window is closed. A second search, run only when the first reached "Done", times
 * holds at even steps through the expected lines. All results land in one MillionFigures, whose
 * fields keep their defaults for steps that did not happen.
 */
#include "million.h"

#include <psapi.h>

#include <algorithm>

#include "driver.h"
#include "search_timing.h"

namespace bench {

namespace {

// nowMs counts milliseconds from the performance counter, so the difference of two calls here is
// elapsed seconds.
double nowSeconds() {
    return nowMs() / 1000;
}

// The 5 s limit keeps a program that stops answering from hanging the benchmark; -1 marks no
// answer, a value no count or length returns.
LRESULT askList(HWND list, UINT message, WPARAM wParam) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(list, message, wParam, 0, SMTO_NORMAL, 5000, &answer)) {
        return -1;
    }
    return static_cast<LRESULT>(answer);
}

double averageLength(HWND list, LRESULT lines) {
    constexpr LRESULT samples = 1000;
    // A prime stride, so that the lines read fall on every kind of line the tree repeats.
    constexpr long long stride = 999983;
    double total = 0;
    LRESULT counted = 0;
    for (LRESULT i = 0; i < samples && lines > 0; ++i) {
        const auto line = static_cast<WPARAM>(i * stride % lines);
        const LRESULT length = askList(list, LB_GETTEXTLEN, line);
        if (length >= 0) {
            total += static_cast<double>(length);
            ++counted;
        }
    }
    return counted > 0 ? total / static_cast<double>(counted) : 0;
}

// Seconds from the click until the program has refilled the list and returns from it.
double timeSortChoice(HWND results, int id, DWORD timeoutMs) {
    const double start = nowSeconds();
    // -1 marks a click that clickAndReturn reports as failed.
    if (!e2e::clickAndReturn(results, id, timeoutMs)) {
        return -1;
    }
    return nowSeconds() - start;
}

// The program's private bytes, read every few milliseconds while it lives, and its peak working
// set. Wine's peak of private bytes is only the private bytes of the moment, so their peak is
// taken here.
class MemorySampler {
public:
    explicit MemorySampler(DWORD processId)
        : process_(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId)),
          stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        // The thread starts only when both handles exist; otherwise the peaks come only from
        // samples taken on demand.
        if (process_ != nullptr && stop_ != nullptr) {
            thread_ = CreateThread(nullptr, 0, &MemorySampler::sample, this, 0, nullptr);
        }
    }
    ~MemorySampler() {
        if (thread_ != nullptr) {
            // readPeaks may already have stopped the thread; the event is manual-reset and stays
            // set, so this wait returns at once. Waiting here keeps the thread from touching
            // members after they are destroyed.
            SetEvent(stop_);
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
        }
        if (stop_ != nullptr) {
            CloseHandle(stop_);
        }
        if (process_ != nullptr) {
            CloseHandle(process_);
        }
    }
    MemorySampler(const MemorySampler&) = delete;
    MemorySampler& operator=(const MemorySampler&) = delete;

    // The peak of private bytes sampled so far.
    double peakPrivateMiB() {
        // A sample taken in the calling thread makes the figure include this very moment, not only
        // the last 10 ms tick.
        takeSample();
        return static_cast<double>(peakPrivate_) / (1024 * 1024);
    }

    // Stops sampling and reads the peaks.
    void readPeaks(MillionFigures& figures) {
        if (thread_ != nullptr) {
            SetEvent(stop_);
            WaitForSingleObject(thread_, INFINITE);
        }
        // One more sample after the thread has ended, so the peaks include the final state.
        takeSample();
        figures.peakPrivateMiB = static_cast<double>(peakPrivate_) / (1024 * 1024);
        figures.peakWorkingSetMiB = static_cast<double>(peakWorkingSet_) / (1024 * 1024);
    }

private:
    static DWORD WINAPI sample(void* self) {
        auto& sampler = *static_cast<MemorySampler*>(self);
        // A sample comes before the first wait; the 10 ms wait both paces the loop and ends it
        // once stop_ is set.
        do {
            sampler.takeSample();
        } while (WaitForSingleObject(sampler.stop_, 10) == WAIT_TIMEOUT);
        return 0;
    }

    void takeSample() {
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(process_, &memory, sizeof memory)) {
            // Keeps the largest value ever read, since Wine reports only the current private bytes
            // here.
            peakPrivate_ = std::max(peakPrivate_, memory.PeakPagefileUsage);
            peakWorkingSet_ = std::max(peakWorkingSet_, memory.PeakWorkingSetSize);
        }
    }

    HANDLE process_;
    HANDLE stop_;
    HANDLE thread_ = nullptr;
    SIZE_T peakPrivate_ = 0;
    SIZE_T peakWorkingSet_ = 0;
};

void closeResults(HWND results) {
    e2e::closeWindow(results);
    // Waits up to 60 s, so the next step begins with this results window gone.
    e2e::waitForClose(results, 60000);
}

// The first search: its time, lines, memory and the two sort choices.
void timeWholeSearch(DWORD processId, HWND query, const MillionSetup& setup,
                     MillionFigures& figures) {
    // Built before the click, so sampling covers the whole search; the thread ends in readPeaks.
    MemorySampler memory(processId);
    const double start = nowSeconds();
    e2e::click(query, e2e::query::begin);
    const HWND results = e2e::waitForOtherDialog(processId, query);
    if (results == nullptr) {
        return;
    }
    figures.done = waitForStatus(results, L"Done", setup.timeoutMs);
    figures.seconds = nowSeconds() - start;
    figures.peakPrivateAtDoneMiB = memory.peakPrivateMiB();
    const HWND list = e2e::control(results, e2e::results::list);
    figures.lines = lineCount(list);
    figures.count = e2e::windowText(e2e::control(results, e2e::results::count));
    // Only a finished search is sampled and sorted. Otherwise averageLength stays 0, both sort
    // times stay -1 and sortsKeptAllLines stays false.
    if (figures.done) {
        figures.averageLength = averageLength(list, figures.lines);
        figures.bySizeSeconds = timeSortChoice(results, e2e::results::bySize, setup.timeoutMs);
        const LRESULT bySizeLines = lineCount(list);
        figures.asFoundSeconds = timeSortChoice(results, e2e::results::asFound, setup.timeoutMs);
        // Both counts are compared with the count at "Done": one taken after By size, the other
        // after As found.
        figures.sortsKeptAllLines =
            bySizeLines == figures.lines && lineCount(list) == figures.lines;
    }
    memory.readPeaks(figures);
    closeResults(results);
}

// The second search: holds spread evenly over the lines it is expected to find.
void timeSpreadHolds(DWORD processId, HWND query, const MillionSetup& setup,
                     MillionFigures& figures) {
    e2e::click(query, e2e::query::begin);
    const HWND results = e2e::waitForOtherDialog(processId, query);
    if (results == nullptr) {
        return;
    }
    const HWND list = e2e::control(results, e2e::results::list);
    for (int k = 1; k <= setup.holds; ++k) {
        // Example: 1,000,000 expected lines and 30 holds give due 32,258 at k = 1 and 967,741 at k
        // = 30. The product is taken in long long before dividing.
        const LRESULT due = static_cast<LRESULT>(setup.expectedLines * k / (setup.holds + 1));
        const bool reached =
            e2e::waitUntil([&] { return lineCount(list) >= due; }, setup.timeoutMs);
        // Holds already timed stay in figures when the line count is not reached or a hold fails.
        if (!reached || !timeOneHold(results, figures.holds)) {
            break;
        }
    }
    closeResults(results);
}

} // namespace

MillionFigures timeMillion(const MillionSetup& setup) {
    MillionFigures figures;
    e2e::Program program(setup.exe, L"C:\\");
    const HWND query = e2e::waitForWindow(program.processId(), e2e::dialogClass, e2e::query::title);
    // Any setup step failing returns the figures with started still false.
    if (!program.started() || query == nullptr || !check(query, e2e::query::fileSizes) ||
        !check(query, e2e::query::fileDates) ||
        !listSearchFolder(program.processId(), query, setup.folder, setup.times)) {
        return figures;
    }
    figures.started = true;
    e2e::setText(query, e2e::query::findText, setup.findText);
    timeWholeSearch(program.processId(), query, setup, figures);
    // A second search runs only when the first reached "Done".
    if (figures.done) {
        timeSpreadHolds(program.processId(), query, setup, figures);
    }
    e2e::closeWindow(query);
    program.waitExit(60000);
    return figures;
}

} // namespace bench
