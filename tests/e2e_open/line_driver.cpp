/*
 * Helpers that drive and read what the program shows around its results lines: its popup menus,
 * its clipboard contents, its save dialog and a file type for opening files. Popup menus are found
 * as top-level windows of the menu class and read by their pixels to tell enabled rows from greyed
 * ones. Each clipboard function opens the clipboard through OpenedClipboard, which retries for up
 * to two seconds and closes it when it goes out of scope. TestFileType writes its keys under
 * HKEY_CLASSES_ROOT in its constructor and deletes both trees in its destructor, so one object
 * limits the registration to a test.
 */
#include "line_driver.h"

#include <shellapi.h>

namespace e2e {

namespace {

constexpr const wchar_t* menuClass = L"#32768";
// Identifiers of the file name box of the save dialog: a combo box, or an edit box.
constexpr int fileNameCombo = 0x47C;
constexpr int fileNameEdit = 0x480;

// In the classes of the whole machine: Wine reads no classes of the user.
constexpr const wchar_t* typeKey = L".sorvtest";
constexpr const wchar_t* documentKey = L"SorvaneTest.Document";
constexpr const wchar_t* commandKey = L"SorvaneTest.Document\\shell\\open\\command";

// Another program may hold the clipboard open for a moment.
class OpenedClipboard {
public:
    OpenedClipboard() {
        // The assignment inside the lambda records the last attempt, so open_ is true only when a
        // try succeeded. Passing nullptr ties the open clipboard to this task rather than to a
        // window.
        waitUntil([&] { return (open_ = OpenClipboard(nullptr) != FALSE); }, 2000);
    }
    ~OpenedClipboard() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

bool setDefaultValue(const wchar_t* key, const std::wstring& value) {
    HKEY opened = nullptr;
    // RegCreateKeyExW opens the key when it exists and otherwise creates it along with any missing
    // parents. KEY_SET_VALUE is the only access the value write needs.
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG set =
        RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    return set == ERROR_SUCCESS;
}

bool isInk(const RGBQUAD& pixel) {
    // A pixel counts as ink when any channel is below 200, so both antialiased text and greyed
    // text count, while a pale menu background does not.
    return pixel.rgbRed < 200 || pixel.rgbGreen < 200 || pixel.rgbBlue < 200;
}

bool isDark(const RGBQUAD& pixel) {
    // A pixel is dark only when every channel is near black, which the lighter grey of disabled
    // text is not.
    return pixel.rgbRed < 60 && pixel.rgbGreen < 60 && pixel.rgbBlue < 60;
}

} // namespace

HWND shownMenu(DWORD processId) {
    // When several menus are up, only the first one listed is returned.
    const std::vector<HWND> menus = topLevelWindows(processId, menuClass);
    return menus.empty() ? nullptr : menus.front();
}

HWND waitForMenu(DWORD processId) {
    HWND menu = nullptr;
    waitUntil([&] { return (menu = shownMenu(processId)) != nullptr; });
    return menu;
}

bool waitForNoMenu(DWORD processId) {
    return waitUntil([&] { return shownMenu(processId) == nullptr; });
}

bool rightClickListItem(HWND list, int index, POINT& at) {
    return listItemPoint(list, index, at) &&
           runHostCommand("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                          " click 3") == 0;
}

RECT listItemRect(HWND list, int index) {
    // The row's top is its distance from the first visible item times the item height, so every
    // item is taken to have the same height. For example, index 5 with top index 2 and height 16
    // lands at y 48 in the client area, before conversion to screen coordinates.
    const auto top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    const auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    POINT corner{0, (index - top) * height};
    ClientToScreen(list, &corner);
    return RECT{corner.x, corner.y, corner.x + client.right, corner.y + height};
}

std::vector<bool> menuRowsEnabled(HWND menu, int rowCount) {
    RECT area{};
    GetWindowRect(menu, &area);
    const std::vector<RGBQUAD> pixels = screenPixels(area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // When the captured pixels do not match the window's size, the result is empty, just as it is
    // when the number of lines found differs from rowCount.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return {};
    }
    // Text lines: runs of pixel rows with ink, where runs closer than a few rows (a letter and
    // the line under its access key) are one line. A line is enabled when it has dark ink.
    constexpr int border = 3;
    constexpr int joinGap = 3;
    std::vector<bool> rows;
    // lastInk starts more than joinGap rows before any real row, so the first inked row always
    // opens a new line.
    int lastInk = -joinGap - 1;
    // The border pixels on each side are skipped so that the menu frame is not taken for ink.
    for (int y = border; y < height - border; ++y) {
        bool ink = false;
        bool dark = false;
        for (int x = border; x < width - border; ++x) {
            const RGBQUAD& pixel = pixels[static_cast<size_t>(y) * width + x];
            ink = ink || isInk(pixel);
            dark = dark || isDark(pixel);
        }
        if (!ink) {
            continue;
        }
        // For example, with ink on rows 10 to 20 and again on row 22, the gap of 2 is within
        // joinGap, so row 22 joins the same line. Ink that resumes at row 30 starts another line.
        if (y - lastInk > joinGap) {
            rows.push_back(false);
        }
        rows.back() = rows.back() || dark;
        lastInk = y;
    }
    if (static_cast<int>(rows.size()) != rowCount) {
        return {};
    }
    return rows;
}

std::wstring clipboardText() {
    const OpenedClipboard clipboard;
    // The clipboard keeps ownership of its data, so the text is locked only long enough to copy it
    // and is never freed here.
    const HANDLE data = clipboard.isOpen() ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (!text) {
        return {};
    }
    const std::wstring copy = text;
    GlobalUnlock(data);
    return copy;
}

std::vector<std::wstring> clipboardFiles() {
    const OpenedClipboard clipboard;
    // The HDROP is read entirely while the clipboard is open, because the scope of OpenedClipboard
    // covers the whole loop.
    const auto drop = static_cast<HDROP>(clipboard.isOpen() ? GetClipboardData(CF_HDROP) : nullptr);
    std::vector<std::wstring> files;
    const UINT count = drop ? DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) : 0;
    for (UINT i = 0; i < count; ++i) {
        std::wstring file(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        file.resize(DragQueryFileW(drop, i, &file[0], static_cast<UINT>(file.size())));
        files.push_back(file);
    }
    return files;
}

bool putClipboardText(const std::wstring& text) {
    const OpenedClipboard clipboard;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* target = memory ? static_cast<wchar_t*>(GlobalLock(memory)) : nullptr;
    // On failure the memory is freed here because the clipboard has not taken it yet. After
    // SetClipboardData succeeds, the system owns it.
    if (!clipboard.isOpen() || !target) {
        if (memory) {
            GlobalFree(memory);
        }
        return false;
    }
    text.copy(target, text.size());
    target[text.size()] = L'\0';
    GlobalUnlock(memory);
    // EmptyClipboard makes this task the owner and drops every other format, so only the new text
    // is left.
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

bool saveAs(DWORD processId, const std::wstring& path, bool replace, bool enterKey) {
    const HWND dialog = waitForWindow(processId, dialogClass, L"Save list as");
    if (!dialog) {
        return false;
    }
    // Both kinds of name box are tried, so the helper works with whichever style of save dialog is
    // shown.
    HWND name = GetDlgItem(dialog, fileNameCombo);
    if (!name) {
        name = GetDlgItem(dialog, fileNameEdit);
    }
    if (!name || !SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()))) {
        return false;
    }
    if (enterKey) {
        if (!pressKeys(dialog, {"Return"})) {
            return false;
        }
    } else {
        // The click is posted rather than sent, because handling it can raise the replace
        // question, and a sent message would block this thread until that box closed.
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }
    if (replace) {
        // The dialog's question, a box of its own with a Yes button.
        HWND question = nullptr;
        // The question is told apart from the save dialog as another dialog of the same process
        // that has a Yes button.
        waitUntil([&] {
            for (HWND window : topLevelWindows(processId, dialogClass)) {
                if (window != dialog && GetDlgItem(window, IDYES)) {
                    question = window;
                    return true;
                }
            }
            return false;
        });
        if (!question || !pressMessageBoxButton(question, IDYES)) {
            return false;
        }
    }
    // Success means the save dialog closed; it does not check that the file was written.
    return waitForClose(dialog);
}

TestFileType::TestFileType(const std::wstring& programFolder) {
    // The type key's default value names the document key, and that key's shell\open\command holds
    // the command, with "%1" where the shell puts the file's path. The && skips writing the
    // command when the first write fails, which leaves registered_ false.
    registered_ = setDefaultValue(typeKey, L"SorvaneTest.Document") &&
                  setDefaultValue(commandKey, openCommand(programFolder, L"%1"));
}

TestFileType::~TestFileType() {
    // Both trees are deleted whatever registered_ says, which also clears anything a half-finished
    // registration left behind.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, typeKey);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, documentKey);
}

std::wstring TestFileType::openCommand(const std::wstring& programFolder,
                                       const std::wstring& file) {
    // For example, folder C:\p and file %1 give "C:\p\explorer.exe" open "%1".
    return L"\"" + programFolder + L"\\explorer.exe\" open \"" + file + L"\"";
}

} // namespace e2e
