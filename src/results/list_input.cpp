#include "results/list_input.h"

#include <cstdlib>
#include <new>

#include "results/found_line.h"
#include "results/line_action.h"
#include "results/line_commands.h"
#include "results/line_drag.h"
#include "winlayer/controls.h"
#include "winlayer/memory_reserve.h"

namespace results {
namespace {

WNDPROC listProcBefore = nullptr;

// A left press on a found line that may become a drag: where it was and the line.
struct Press {
    int position = 0; // 0: no press may become a drag
    POINT point{};
};
Press press;

bool movedPastDragDistance(POINT from, POINT to) {
    return std::abs(to.x - from.x) > GetSystemMetrics(SM_CXDRAG) ||
           std::abs(to.y - from.y) > GetSystemMetrics(SM_CYDRAG);
}

POINT pointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT passOn(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(listProcBefore, list, message, wParam, lParam);
}

// The mouse moved with the left button down. Within the drag distance of the press, the list
// box does not see it, so the line pressed stays selected; past it, the list box sees the button
// let go where it was pressed, as after a click on that line, and the line is dragged.
LRESULT mouseMoved(HWND list, WPARAM wParam, LPARAM lParam) {
    if (press.position == 0 || (wParam & MK_LBUTTON) == 0) {
        press.position = 0;
        return passOn(list, WM_MOUSEMOVE, wParam, lParam);
    }
    if (!movedPastDragDistance(press.point, pointOf(lParam))) {
        return 0;
    }
    const int position = press.position;
    press.position = 0;
    passOn(list, WM_LBUTTONUP, 0, MAKELPARAM(press.point.x, press.point.y));
    dragFoundLine(position);
    return 0;
}

void copySelectedItem(HWND list) {
    const LineAction action;
    LineItem item;
    const int selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) + 1;
    if (action.started() && selected > 0 && lineItemAt(selected, item)) {
        copyItem(item);
    }
}

bool isCopyKey(WPARAM key) {
    return key == 'C' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0 &&
           GetKeyState(VK_SHIFT) >= 0;
}

LRESULT handleListInput(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        const POINT point = pointOf(lParam);
        const int position = linePositionAt(point);
        LineItem item;
        press = Press{lineItemAt(position, item) ? position : 0, point};
        break;
    }
    case WM_MOUSEMOVE:
        return mouseMoved(list, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        press.position = 0;
        break;
    case WM_KEYDOWN:
        if (isCopyKey(wParam)) {
            copySelectedItem(list);
            return 0;
        }
        break;
    case WM_NCDESTROY: {
        const WNDPROC before = listProcBefore;
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(before));
        listProcBefore = nullptr;
        press.position = 0;
        return CallWindowProcW(before, list, message, wParam, lParam);
    }
    default:
        break;
    }
    return passOn(list, message, wParam, lParam);
}

LRESULT CALLBACK listInputProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return handleListInput(list, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        // What the press or key would have done is not done; the user is told why.
        winlayer::showOutOfMemory();
        return 0;
    }
}

} // namespace

void takeListInput(HWND list) {
    if (!list || listProcBefore) {
        return;
    }
    listProcBefore = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&listInputProc)));
}

} // namespace results
