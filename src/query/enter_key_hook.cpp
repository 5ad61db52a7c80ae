/*
 * Watches this thread's key events through a keyboard hook so that Enter starts a search from the
 * query dialog or acts on the results list; installing and removing set and clear the hook handle
 * that the hook procedure passes on.
 */
#include "query/enter_key_hook.h"

#include "query/query_dialog.h"
#include "query/query_ids.h"
#include "results/line_action.h"
#include "results/open_item.h"
#include "results/results_ids.h"
#include "results/results_window.h"
#include "winlayer/controls.h"

namespace query {

HHOOK keyboardHook = nullptr;
std::int32_t hookEventCount = 0;

LRESULT CALLBACK EnterKeyHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0) {
        return CallNextHookEx(keyboardHook, code, wParam, lParam);
    }
    if (code != HC_ACTION) {
        return 0;
    }
    // Read before the event count so that line-action tracking sees every Enter press and release.
    const bool lineActionKey = wParam == VK_RETURN && results::enterKeyOfLineAction(lParam);
    // A press and its release are two events: acting on every other one acts on the presses.
    if (++hookEventCount == 2) {
        hookEventCount = 0;
        return 0;
    }
    if (wParam == VK_RETURN) {
        if (GetParent(GetFocus()) == queryDialog) {
            winlayer::sendMessage(queryDialog, WM_COMMAND, MAKEWPARAM(IDC_BEGIN, 0), 0);
        } else if (!lineActionKey) {
            // Raised only around this one send, marking the list command as one from Enter.
            results::enterPressed = true;
            winlayer::sendMessage(results::resultsDialog, WM_COMMAND,
                                  MAKEWPARAM(results::IDC_RESULT_LIST, 0), 0);
            results::enterPressed = false;
        }
    }
    return 0;
}

void installEnterKeyHook() {
    keyboardHook = SetWindowsHookExA(WH_KEYBOARD, EnterKeyHook, nullptr, GetCurrentThreadId());
}

void removeEnterKeyHook() {
    UnhookWindowsHookEx(keyboardHook);
    keyboardHook = nullptr;
}

} // namespace query
