#include "winlayer/memory_reserve.h"

#include <windows.h>

#include <exception>
#include <memory>
#include <new>

#include "winlayer/services.h"

namespace winlayer {
namespace {

// Enough for a message box and the small steps of holding the run.
constexpr SIZE_T reserveBytes = 8 * 1024 * 1024;

struct ReleaseMemory {
    void operator()(void* block) const { VirtualFree(block, 0, MEM_RELEASE); }
};

// Committed, so that giving it up frees address space and commit alike; never touched, so that
// it costs no physical memory meanwhile.
std::unique_ptr<void, ReleaseMemory> reserve;

} // namespace

bool takeMemoryReserve() {
    if (!reserve) {
        reserve.reset(
            VirtualAlloc(nullptr, reserveBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    }
    return reserve != nullptr;
}

void releaseMemoryReserve() noexcept {
    reserve.reset();
}

void prepareToThrow() {
    // Asks for the thread's current exception, which the runtime reads from that state.
    static_cast<void>(std::current_exception());
}

void showOutOfMemory() noexcept {
    releaseMemoryReserve();
    const char* const text = "Out of memory";
    try {
        messageBox(text, MB_OK | MB_ICONHAND, "");
    } catch (const std::bad_alloc&) {
        // Not even the text's conversion found memory: the box converts it itself.
        MessageBoxA(nullptr, text, defaultCaption, MB_OK | MB_ICONHAND);
    }
}

} // namespace winlayer
