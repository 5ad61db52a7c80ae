#include "results/line_action.h"

#include "results/list_painting.h"
#include "results/results_window.h"
#include "results/run_control.h"

namespace results {
namespace {

bool running = false;
// The Enter key was down when the last action ended.
bool enterDownAfterAction = false;

constexpr LPARAM keyReleaseBit = static_cast<LPARAM>(1) << 31;

bool runGoesOn() {
    return resultsDialog != nullptr && runControl.held == 0 && runControl.resume != Resume::Abandon;
}

} // namespace

LineAction::LineAction() : started_(!running) {
    if (!started_) {
        return;
    }
    running = true;
    duringRun_ = runGoesOn();
    if (duringRun_) {
        paintNormally();
    }
}

LineAction::~LineAction() {
    if (!started_) {
        return;
    }
    running = false;
    enterDownAfterAction = GetKeyState(VK_RETURN) < 0;
    // Escape pressed for the menu or a dialog is done with: the Escape check must not see it.
    GetAsyncKeyState(VK_ESCAPE);
    // Unless the action's time saw "&Stop" or the window closed, the run goes on as before.
    if (duringRun_ && runGoesOn()) {
        paintByTime();
    }
}

bool lineActionRunning() {
    return running;
}

bool enterKeyOfLineAction(LPARAM keyData) {
    if (running) {
        return true;
    }
    if (!enterDownAfterAction) {
        return false;
    }
    if ((keyData & keyReleaseBit) != 0) {
        enterDownAfterAction = false;
    }
    return true;
}

} // namespace results
