#pragma once

// What the user does with found lines (a line's menu and the command chosen in it, dragging a
// line, Ctrl+C) runs one at a time, inside whatever handled the click or key: a running walk
// waits below it until it is done. Meanwhile the list and the count label draw themselves as any
// control does, so that a menu, a dialog or a drag over the list leaves it drawn, and neither
// the Enter key hook nor the Escape check acts on keys meant for the menu or a dialog.

#include <windows.h>

namespace results {

class LineAction {
public:
    LineAction();
    ~LineAction();
    LineAction(const LineAction&) = delete;
    LineAction& operator=(const LineAction&) = delete;

    // False when another action was running: this one must do nothing.
    bool started() const { return started_; }

private:
    bool started_;
    bool duringRun_ = false;
};

bool lineActionRunning();

// Whether an event of the Enter key (keyData: a keyboard hook's lParam), of which every one
// must be told, belongs to a line action: it comes while one runs, or it lets go of a press that
// came while one ran (the press that chose a menu command or closed a dialog). Such a key must
// not also open the line that the list shows selected.
bool enterKeyOfLineAction(LPARAM keyData);

} // namespace results
