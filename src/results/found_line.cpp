/*
 * Ties the results list's lines, counted from 1, to the found items behind them. A list position
 * becomes a found position through the show order, checked against foundCount, and that position's
 * kept facts say how much of the line's text is the path. The line under a point comes from the
 * list's scroll position and row height.
 */
#include "results/found_line.h"

#include "results/item_facts.h"
#include "results/results_ids.h"
#include "results/results_window.h"
#include "results/run_control.h"
#include "results/show_order.h"
#include "winlayer/controls.h"
#include "winlayer/error_text.h"
#include "winlayer/long_path.h"
#include "winlayer/services.h"
#include "winlayer/wide_text.h"

namespace results {

std::int32_t foundPositionAt(int position) {
    const std::int32_t found = foundPositionOfLine(position);
    return found >= 1 && found <= foundCount ? found : 0;
}

bool lineItemAt(int position, LineItem& item) {
    const std::int32_t found = foundPositionAt(position);
    if (found == 0 || !itemFactsAt(found, item.facts)) {
        return false;
    }
    item.line = winlayer::listItemText(resultsDialog, IDC_RESULT_LIST, position);
    // Facts whose path length does not fit this line's text give no item: for "C:\a.txt, 3 KB" a
    // path length of 8 gives "C:\a.txt".
    if (item.facts.pathLength == 0 || item.facts.pathLength > item.line.size()) {
        return false;
    }
    item.path = item.line.substr(0, item.facts.pathLength);
    return true;
}

int linePositionAt(POINT clientPoint) {
    HWND list = resultListHandle;
    RECT client{};
    if (!list || !GetClientRect(list, &client) || !PtInRect(&client, clientPoint)) {
        return 0;
    }
    // By the rows, as LB_ITEMFROMPOINT would give it, but for lines past the 65,535th too.
    const LRESULT top = winlayer::sendMessage(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = winlayer::sendMessage(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT count = winlayer::sendMessage(list, LB_GETCOUNT, 0, 0);
    if (top < 0 || height <= 0 || count <= 0) {
        return 0;
    }
    const LRESULT index = top + clientPoint.y / height;
    return index < count ? static_cast<int>(index) + 1 : 0;
}

bool itemStillThere(const LineItem& item) {
    int errorNumber = winlayer::NoError;
    if (winlayer::pathExists(winlayer::toWide(item.path), errorNumber)) {
        return true;
    }
    winlayer::messageBox(item.path + "\r\n" + winlayer::errorLine(errorNumber), MB_OK | MB_ICONHAND,
                         std::string());
    return false;
}

} // namespace results
