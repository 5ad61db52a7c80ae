/*
 * Runs a visible top-level window on a thread of its own, so its messages are handled while the
 * test thread waits. The constructor starts that thread and waits up to ten seconds on the made_
 * event, which run sets once window_ has been decided. When drops are wanted, run initialises OLE
 * on that thread and registers a DropTarget whose Drop passes the CF_HDROP file names to dropped.
 * dropped appends them under dropsLock_, so drops() can copy them from the test thread. The
 * destructor posts WM_CLOSE, and WM_DESTROY revokes the target and ends the message loop.
 */
#include "front_window.h"

#include <ole2.h>
#include <shellapi.h>

namespace e2e {

namespace {

constexpr const wchar_t* className = L"SorvaneTestFrontWindow";

LRESULT CALLBACK frontProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        RevokeDragDrop(window); // when it took drops
        // The quit message makes GetMessageW in run return 0, which ends the thread's loop.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::vector<std::wstring> filesOf(IDataObject* data) {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    std::vector<std::wstring> files;
    // The file list is requested as an HGLOBAL; a data object that does not offer CF_HDROP gives
    // no files.
    if (FAILED(data->GetData(&format, &medium))) {
        return files;
    }
    const auto drop = static_cast<HDROP>(medium.hGlobal);
    // An index of 0xFFFFFFFF makes DragQueryFileW return the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first call returns the length without the terminating null, so one extra character
        // is reserved. The second call returns the number of characters copied, and resize drops
        // the null.
        std::wstring file(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        file.resize(DragQueryFileW(drop, i, &file[0], static_cast<UINT>(file.size())));
        files.push_back(file);
    }
    // Releasing the medium frees the HGLOBAL that GetData handed over, once every name has been
    // copied.
    ReleaseStgMedium(&medium);
    return files;
}

} // namespace

// Takes every drop as a copy and notes its files; lives as long as its window.
class FrontWindow::DropTarget final : public IDropTarget {
public:
    explicit DropTarget(FrontWindow& front) : front_(front) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed because the object lives on run's stack, and Release never deletes it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    // OLE calls Drop on the window's thread from within its message loop, so dropped takes the
    // lock to guard against drops() on the test thread.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        front_.dropped(filesOf(data));
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }

private:
    FrontWindow& front_;
};

FrontWindow::FrontWindow(bool takesDrops) : takesDrops_(takesDrops) {
    InitializeCriticalSection(&dropsLock_);
    made_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
    if (thread_ && made_) {
        WaitForSingleObject(made_, 10000);
    }
}

FrontWindow::~FrontWindow() {
    if (window_ && IsWindow(window_)) {
        PostMessageW(window_, WM_CLOSE, 0, 0);
    }
    if (thread_) {
        WaitForSingleObject(thread_, 10000);
        CloseHandle(thread_);
    }
    if (made_) {
        CloseHandle(made_);
    }
    DeleteCriticalSection(&dropsLock_);
}

std::vector<std::vector<std::wstring>> FrontWindow::drops() const {
    EnterCriticalSection(&dropsLock_);
    const auto copy = drops_;
    LeaveCriticalSection(&dropsLock_);
    return copy;
}

void FrontWindow::dropped(const std::vector<std::wstring>& files) {
    EnterCriticalSection(&dropsLock_);
    drops_.push_back(files);
    LeaveCriticalSection(&dropsLock_);
}

DWORD WINAPI FrontWindow::run(void* self) {
    FrontWindow& front = *static_cast<FrontWindow*>(self);
    // Drops come in calls that this thread's message loop answers.
    const bool ole = front.takesDrops_ && SUCCEEDED(OleInitialize(nullptr));
    // The target stays on this thread's stack while the loop runs. WM_DESTROY revokes it before
    // the loop ends.
    DropTarget target(front);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = frontProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass); // fails harmlessly once the class exists
    HWND window =
        CreateWindowExW(0, className, L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                        300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    const bool registered = ole && window && SUCCEEDED(RegisterDragDrop(window, &target));
    // window_ is written before made_ is set, so the constructor reads a settled value. When drops
    // were wanted but registration failed, it stays null.
    front.window_ = !front.takesDrops_ || registered ? window : nullptr;
    SetEvent(front.made_);
    if (window) {
        MSG msg;
        // GetMessageW returns 0 on the quit message and -1 on error, and either one ends the loop.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (ole) {
        OleUninitialize();
    }
    return window ? 0 : 1;
}

} // namespace e2e
