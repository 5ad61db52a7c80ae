#include "results/line_action.h"

#include "results/list_painting.h"
#include "results/results_window.h"
#include "results/run_control.h"

namespace results {
namespace {

bool running = false;
// The Enter key was pressed during an action and has not been let go since.
bool enterPressedInAction = false;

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
    const bool release = (HIWORD(keyData) & KF_UP) != 0;
    if (running) {
        enterPressedInAction = !release;
        return true;
    }
    if (enterPressedInAction) {
        enterPressedInAction = false;
        return release;
    }
    return false;
}

} // namespace results
