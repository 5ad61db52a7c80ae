// The program's entry: platform check, COM and common controls, then the query dialog.

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <new>

#include "query/program_main.h"
#include "search/read_ahead.h"
#include "search/search_request.h"
#include "winlayer/handles.h"
#include "winlayer/memory_reserve.h"
#include "winlayer/services.h"

namespace {

constexpr int unsupportedPlatformExit = 255;
constexpr int fatalErrorExit = 255;

// COM with OLE for the life of the program: the folder browser needs COM, and dragging a found
// item out of the list needs OLE.
class ComSession {
public:
    ComSession() { OleInitialize(nullptr); }
    ~ComSession() { OleUninitialize(); }
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;
};

DWORD WINAPI endAtOnce(void*) {
    return 0;
}

// Under Wine the host's thread library loads what ending a thread needs when a thread first
// ends, and ends the whole program when that finds no memory: at the end of memory, one of Wine's
// own idle threads ending would take the program with it. One thread ended now has it loaded
// while memory is plentiful.
void endOneThread() {
    const winlayer::KernelHandle thread(CreateThread(nullptr, 0, &endAtOnce, nullptr, 0, nullptr));
    if (thread) {
        WaitForSingleObject(thread.get(), INFINITE);
    }
}

bool isNtFamily() {
    return (GetVersion() & 0x80000000u) == 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandTail, int showState) {
    if (!isNtFamily()) {
        // The UTF-16 functions do not exist outside the NT family.
        MessageBoxA(nullptr, "Win98 No Support", winlayer::defaultCaption, MB_OK | MB_ICONHAND);
        return unsupportedPlatformExit;
    }
    endOneThread();
    winlayer::prepareToThrow();
    search::ReadAhead::readersFromEnvironment();
    int exitCode = 0;
    {
        const ComSession com;
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof(controls);
        controls.dwICC = ICC_WIN95_CLASSES;
        InitCommonControlsEx(&controls);
        winlayer::takeMemoryReserve();
        try {
            exitCode = query::ProgramMain(instance, nullptr, commandTail, showState);
        } catch (const std::bad_alloc&) {
            // Outside the handling of any message: the program cannot go on.
            winlayer::showOutOfMemory();
            exitCode = fatalErrorExit;
        }
        search::searchRequest = search::SearchRequest();
    }
    return exitCode;
}
