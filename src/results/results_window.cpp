/*
 * Builds the modal results window of a search and routes its messages. BuildResultsWindow creates
 * the dialog and its controls and shows it with ResultsWindowProc. On WM_INITDIALOG, initialise
 * sets the fonts and the order option, makes the measuring context and posts the start command, so
 * the walk then runs inside that posted command's handler. The window and control handles are kept
 * in globals so the walk can reach the controls cheaply. On WM_DESTROY, windowEnded abandons the
 * run and clears the handles.
 */
#include "results/results_window.h"

#include <memory>
#include <string>

#include "query/program_resources.h"
#include "query/query_dialog.h"
#include "results/item_menu.h"
#include "results/list_input.h"
#include "results/list_painting.h"
#include "results/open_item.h"
#include "results/print_list.h"
#include "results/results_ids.h"
#include "results/run_control.h"
#include "results/search_run.h"
#include "results/show_order.h"
#include "search/search_request.h"
#include "winlayer/controls.h"
#include "winlayer/dialogs.h"
#include "winlayer/fonts.h"
#include "winlayer/handles.h"
#include "winlayer/text_width.h"
#include "winlayer/window_icon.h"

namespace results {

// Null while no results window exists; keepMatch and saveList test it before touching any control.
HWND resultsDialog = nullptr;
HWND resultListHandle = nullptr;
HWND countLabelHandle = nullptr;
// The widest line lineWidth has reported in this run; runSearch resets it to 0, and presentFound
// sets the list's sideways extent to it plus 10.
int32_t maxLineWidth = 0;

namespace {

// The window's device context with the list's font selected; the font that was there before
// is put back before the context is released.
class MeasuringDc {
public:
    // dc_ is declared before previousFont_, so the context exists before the font is selected into
    // it; swapping the two fields would select into an unset context.
    MeasuringDc(HWND window, HFONT font)
        : dc_(window), previousFont_(SelectObject(dc_.get(), font)) {}
    // Runs before dc_ is destroyed, so the old font goes back while the context is still held; a
    // null result from SelectObject means nothing was swapped.
    ~MeasuringDc() {
        if (previousFont_ != nullptr) {
            SelectObject(dc_.get(), previousFont_);
        }
    }
    // Only one owner, so the font is restored just once.
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC get() const { return dc_.get(); }

private:
    winlayer::WindowDC dc_;
    HGDIOBJ previousFont_;
};

// Where list lines are measured while the window lives.
std::unique_ptr<MeasuringDc> measureDc;
// Bound to measureDc's context in initialise and unbound in windowEnded.
winlayer::TextWidths widths;

constexpr int statusFontPoints = 14;

void initialise(HWND window) {
    winlayer::setControlFont(window, IDC_STATUS,
                             winlayer::createFont("MS Sans Serif", statusFontPoints, 0, 0));
    // Checks As found within the option range IDC_AS_FOUND..IDC_BY_DATE, and the list is set to
    // show found order to match.
    winlayer::checkOption(window, IDC_AS_FOUND, IDC_BY_DATE, IDC_AS_FOUND);
    listShowsFoundOrder();
    HWND list = winlayer::controlHandle(window, IDC_RESULT_LIST);
    // Lines are measured in the font the list itself draws with, so maxLineWidth fits the list's
    // own text.
    const auto listFont = reinterpret_cast<HFONT>(winlayer::sendMessage(list, WM_GETFONT, 0, 0));
    measureDc = std::make_unique<MeasuringDc>(window, listFont);
    winlayer::measureOn(widths, measureDc->get());
    winlayer::setControlSize(window, IDC_RESULT_LIST, 360, 220);
    resultListHandle = list;
    takeListInput(list);
    countLabelHandle = winlayer::controlHandle(window, IDC_COUNT);
    // Posted, so that the run starts only once the modal loop runs and the window is shown.
    winlayer::postMessage(window, WM_COMMAND, MAKEWPARAM(IDC_START_RUN, 0), 0);
}

// However the window ends, a walk still on the stack must give up, nothing may be drawn into
// the window any more, and the memory of what it found is given back.
void windowEnded() {
    // Set first: a walk waiting in checkpoint sees Abandon, leaves its wait loop and returns
    // instead of waiting for a button that no longer exists.
    runControl.resume = Resume::Abandon;
    clearFound();
    // From here on, lineWidth returns false.
    measureDc.reset();
    winlayer::measureOn(widths, nullptr);
    resultsDialog = nullptr;
    resultListHandle = nullptr;
    countLabelHandle = nullptr;
    overStopButton = false;
    forgetResultsWindow();
}

// Button commands act only on BN_CLICKED, but every notification of the list goes to openFoundItem
// along with its code.
void command(int id, int notification) {
    switch (id) {
    case IDC_START_RUN:
        // The whole walk runs inside this call and handles messages from its checkpoints, so it
        // returns only once the run is done, has run out of memory or was abandoned.
        runSearch();
        break;
    case IDC_RESULT_LIST:
        openFoundItem(notification);
        break;
    case IDC_STOP:
        if (notification == BN_CLICKED) {
            runButtonClicked();
        }
        break;
    case IDC_PRINT:
        if (notification == BN_CLICKED) {
            printResultList();
        }
        break;
    case IDC_AS_FOUND:
        if (notification == BN_CLICKED) {
            showOrder(ListOrder::AsFound);
        }
        break;
    case IDC_BY_SIZE:
        if (notification == BN_CLICKED) {
            showOrder(ListOrder::BySize);
        }
        break;
    case IDC_BY_DATE:
        if (notification == BN_CLICKED) {
            showOrder(ListOrder::ByDate);
        }
        break;
    default:
        break;
    }
}

} // namespace

// False once the window is gone or measuring fails; width is written only on success, so the
// caller's 0 stays.
bool lineWidth(const std::string& line, int32_t& width) {
    int measuredWidth = 0;
    if (!measureDc || !winlayer::textWidth(widths, line, measuredWidth)) {
        return false;
    }
    width = measuredWidth;
    return true;
}

void BuildResultsWindow() {
    const std::string title =
        search::searchRequest.wantFiles ? "Matching Files" : "Matching Files and Folders";
    HWND window =
        winlayer::createDialog(winlayer::Units::DialogUnits, query::queryDialog,
                               winlayer::DefaultPosition, winlayer::DefaultPosition, 400, 320,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, title);
    // If creation fails, resultsDialog stays null and nothing is shown.
    if (window == nullptr) {
        return;
    }
    // Set before the modal loop, so the posted start command and the walk find the window.
    resultsDialog = window;
    winlayer::setWindowIcon(window, IDI_PROGRAM);
    using winlayer::ControlKind;
    // With LBS_NOTIFY the list reports clicks to command through WM_COMMAND. LBS_DISABLENOSCROLL
    // keeps its scroll bars visible, though disabled, when they are not needed.
    winlayer::addControl(ControlKind::ListBox, window, IDC_RESULT_LIST, "", 20, 10, 360, 220,
                         WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_DISABLENOSCROLL |
                             LBS_NOTIFY,
                         WS_EX_CLIENTEDGE);
    // WS_GROUP on the first option only makes the three auto radio buttons one group, so clicking
    // one clears the others.
    winlayer::addControl(ControlKind::Option, window, IDC_AS_FOUND, "As found", 140, 250, 40, 12,
                         BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0);
    winlayer::addControl(ControlKind::Option, window, IDC_BY_SIZE, "By size", 140, 262, 40, 12,
                         BS_AUTORADIOBUTTON | WS_TABSTOP, 0);
    winlayer::addControl(ControlKind::Option, window, IDC_BY_DATE, "By date", 140, 274, 40, 12,
                         BS_AUTORADIOBUTTON | WS_TABSTOP, 0);
    winlayer::addControl(ControlKind::Frame, window, IDC_NONE, "Sort", 130, 240, 65, 55,
                         BS_GROUPBOX, 0);
    // Its caption is the run's state: runButtonClicked chooses stop, continue or exit by comparing
    // this text.
    winlayer::addControl(ControlKind::Button, window, IDC_STOP, "&Stop", 212, 250, 50, 20,
                         BS_PUSHBUTTON | WS_TABSTOP, 0);
    winlayer::addControl(ControlKind::Button, window, IDC_PRINT, "&Print", 265, 250, 50, 20,
                         BS_PUSHBUTTON | WS_TABSTOP, 0);
    winlayer::addControl(ControlKind::Label, window, IDC_STATUS, "", 25, 250, 100, 20, SS_LEFT, 0);
    winlayer::addControl(ControlKind::Label, window, IDC_COUNT, "", 25, 270, 100, 15, SS_LEFT, 0);
    if (search::searchRequest.trackFolders) {
        winlayer::addControl(ControlKind::Label, window, IDC_TRACK_NOTE,
                             "See the file 'trackingLog.txt' for the folders searched", 25, 300,
                             220, 15, SS_LEFT, 0);
    }
    winlayer::showModal(window, ResultsWindowProc);
}

// Returns 0 for every message, so the dialog manager's default handling still follows each one.
INT_PTR ResultsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        initialise(window);
        break;
    case WM_SETCURSOR:
        // wParam is the window under the pointer; over the run button the arrow is set and
        // overStopButton tells the walk to leave it.
        trackPointer(reinterpret_cast<HWND>(wParam));
        break;
    case WM_TIMER:
        escapeCheck();
        break;
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_CONTEXTMENU:
        // Only the list has a menu; lParam carries the screen position of the click.
        if (reinterpret_cast<HWND>(wParam) == resultListHandle) {
            showItemMenu(lParam);
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of SC_ values, so they are masked off before the
        // comparison.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            closeResults();
        }
        break;
    case WM_DESTROY:
        windowEnded();
        break;
    }
    return 0;
}

} // namespace results
