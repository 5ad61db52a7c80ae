/*
 * Prepares each walk test and lets a test act from inside a running walk. SetUp restores the
 * program's reader settings, moves the current folder into the test tree, and resets the search
 * request, found items and run control; TearDown moves back to the saved folder. requestEverything
 * asks for the tree root's own name, and found copies out the committed lines. PumpedAction posts
 * a message to a hidden window and reposts it each time the walk's message pumping handles it,
 * running its action on the handling that brings the count to zero.
 */
#include "walk_fixture.h"

#include "search/read_ahead.h"
#include "winlayer/lower_case.h"

namespace walktest {

namespace {

// The program's own settings, which each test starts from.
const int programReaders = search::ReadAhead::readers;
const std::uint32_t programSlowOpen = search::ReadAhead::slowOpenMicroseconds;

} // namespace

int WalkTest::readers() {
    return search::ReadAhead::readers;
}

void WalkTest::SetUp() {
    // SORVANE_READERS asks for another number of readers (0: every folder read by the walk
    // itself), as it does of the program. They start with each walk either way: the small trees
    // here open too quickly for them to start on their own.
    search::ReadAhead::readers = programReaders;
    // Both are restored before the environment is read, so one test's changes never carry into the
    // next, and SORVANE_READERS applies on top of the program's own value.
    search::ReadAhead::slowOpenMicroseconds = programSlowOpen;
    search::ReadAhead::readersFromEnvironment();
    search::ReadAhead::foldersFirst = 0;
    char folder[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    // Saved so TearDown can return to it.
    previousFolder_ = folder;
    SetCurrentDirectoryA(tree.root().c_str());
    search::searchRequest = search::SearchRequest();
    results::clearFound();
    results::runControl = {0, results::Resume::Wait};
    results::overStopButton = false;
}

void WalkTest::TearDown() {
    SetCurrentDirectoryA(previousFolder_.c_str());
}

void WalkTest::requestEverything(const TestTree& tree) {
    // The root ends with a backslash. Trimming it leaves the last folder name: "c:\t\Tree1\" gives
    // "tree1" after lowering.
    const std::string root = tree.root().substr(0, tree.root().size() - 1);
    search::SearchRequest& request = search::searchRequest;
    request.findText = lower(root.substr(root.rfind('\\') + 1));
    request.filter.text = request.findText;
    request.filter.exactBase = request.findText;
    request.matchMode = search::MatchMode::ExactName;
    request.wantFiles = true;
    request.wantFolders = true;
}

std::vector<std::string> WalkTest::found() {
    const results::FoundStore& items = *results::foundItems();
    std::vector<std::string> lines(items.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        items.lineAt(i, lines[i]);
    }
    return lines;
}

std::string WalkTest::lower(const std::string& text) {
    return winlayer::lowerCase(text);
}

namespace {

const char actionClass[] = "SorvaneWalkTestAction";
constexpr UINT actionMessage = WM_APP + 1;

} // namespace

PumpedAction::PumpedAction(int entry, std::function<void()> action)
    : remaining_(entry), action_(std::move(action)) {
    // The static initializer registers the class once per process.
    static const ATOM registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = actionClass;
        return RegisterClassA(&windowClass);
    }();
    (void)registered;
    // HWND_MESSAGE gives a message-only window, which is never shown.
    window_ = CreateWindowA(actionClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    // windowProc finds the object through this pointer, so the object must not move while the
    // window exists.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    PostMessageA(window_, actionMessage, 0, 0);
}

PumpedAction::~PumpedAction() {
    DestroyWindow(window_);
    MSG message;
    // Removes any action message still queued, so a later pump finds none left behind.
    while (PeekMessageA(&message, nullptr, actionMessage, actionMessage, PM_REMOVE)) {
    }
}

LRESULT CALLBACK PumpedAction::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == actionMessage) {
        auto* self = reinterpret_cast<PumpedAction*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // With entry 3, the first two handlings repost and the third runs the action. An entry of
        // 0 or less never runs it.
        if (self != nullptr && self->remaining_ > 0 && --self->remaining_ == 0) {
            self->action_();
        } else if (self != nullptr && self->remaining_ > 0) {
            PostMessageA(window, actionMessage, 0, 0);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace walktest
