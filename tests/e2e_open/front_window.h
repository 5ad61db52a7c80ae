// A window of another program in front of Sorvane: a top-level window of the test process
// whose own thread handles its messages, so that the keys it gets are handled while the test
// waits. It can take files dropped on it, as a folder window does.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

class FrontWindow {
public:
    explicit FrontWindow(bool takesDrops = false);
    ~FrontWindow();
    FrontWindow(const FrontWindow&) = delete;
    FrontWindow& operator=(const FrontWindow&) = delete;

    // The window, or nullptr when it could not be made (or not registered to take drops).
    HWND window() const { return window_; }

    // The files of each drop (CF_HDROP) so far, in order.
    std::vector<std::vector<std::wstring>> drops() const;

private:
    static DWORD WINAPI run(void* self);
    void dropped(const std::vector<std::wstring>& files);

    class DropTarget;
    bool takesDrops_;
    HANDLE thread_ = nullptr;
    HANDLE made_ = nullptr;
    HWND window_ = nullptr;
    mutable CRITICAL_SECTION dropsLock_;
    std::vector<std::vector<std::wstring>> drops_;
};

} // namespace e2e
