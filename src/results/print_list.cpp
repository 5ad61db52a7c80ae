#include "results/print_list.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "results/list_painting.h"
#include "results/print_layout.h"
#include "results/run_control.h"
#include "winlayer/dialogs.h"
#include "winlayer/fonts.h"
#include "winlayer/memory_reserve.h"
#include "winlayer/printer.h"

namespace results {
namespace {

constexpr double fontPoints = 9;
// Lines kept free at the bottom of every page, for a found line continued past the limit.
constexpr int reserveLines = 4;

// The width fitPrefix compares with the printable width.
double measure(HDC printerDc, const std::string& text) {
    SIZE extent = {0, 0};
    winlayer::textExtent(printerDc, text, extent);
    return extent.cx;
}

// A second "&Print" pressed while the first one prints, or while its dialog is open, would
// end the job that is being printed.
bool printing = false;

} // namespace

void printResultList() {
    if (printing) {
        return;
    }
    printing = true;
    // While the run goes on, the items found so far; the walk waits until printing is over. A
    // "&Stop" in the print dialog or between two lines takes a new snapshot, and the window may
    // be closed and a new run begun meanwhile: the count is taken now, and the found lines are
    // kept for as long as they are printed.
    if (runControl.held == 0 && foundCount > 0) {
        takeSnapshot();
    }
    const std::shared_ptr<const FoundStore> lines = foundItems();
    const auto count = static_cast<std::size_t>(
        std::max<std::int32_t>(std::min(foundCount, resultSnapshot.lines), 0));
    // The print dialog covers the list: it is drawn as it stands first.
    showFoundNow();
    winlayer::printerChoose("", PD_PAGENUMS);
    if (winlayer::printerName().empty()) {
        printing = false;
        return;
    }

    winlayer::printerSetFont(winlayer::createFont("MS Sans Serif", fontPoints, 0, ANSI_CHARSET));
    const double width = std::round(winlayer::printerArea().width);
    HDC printerDc = winlayer::printerDeviceContext();
    const int32_t linesPerPage = winlayer::printerLinesPerPage() - reserveLines;

    ListOutput output;
    output.text = winlayer::printerText;
    output.newLine = winlayer::printerNewLine;
    output.newPage = winlayer::printerNewPage;
    output.betweenLines = [] { winlayer::pumpOneMessage(0); };
    output.measure = [printerDc](const std::string& part) { return measure(printerDc, part); };
    bool done = true;
    try {
        FoundStore::Reader reader(*lines, 0);
        std::size_t printed = 0;
        const NextLine nextLine = [&](std::string& line) {
            return printed++ < count && reader.next(line);
        };
        printList(nextLine, linesPerPage, width, output);
    } catch (const std::bad_alloc&) {
        done = false;
    }
    winlayer::printerClose();
    printing = false;
    if (!done) {
        winlayer::showOutOfMemory();
    }
}

} // namespace results
