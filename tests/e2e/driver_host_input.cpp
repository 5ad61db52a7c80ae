// Real keyboard and mouse input and screenshots through host programs (xdotool, ImageMagick).
// Under Wine a Windows process can start a host program by its Z:\ path, but gets no handle
// to wait on, so the shell that runs it writes its exit status to a file that is polled.
#include "driver.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <sstream>

namespace e2e {

namespace {

std::wstring widenAscii(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// At most 63 bytes are read, enough for an exit-status line. A failed read leaves got at 0, and
// the empty string then makes runHostCommand return -1.
std::string readSmallFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    char buffer[64];
    DWORD got = 0;
    ReadFile(file, buffer, sizeof(buffer) - 1, &got, nullptr);
    CloseHandle(file);
    return std::string(buffer, got);
}

// Reads 64 KiB at a time until ReadFile fails or reports 0 bytes at the end of the file.
std::string readWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string text;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    CloseHandle(file);
    return text;
}

// Key names and window numbers only: nothing the shell could take for syntax.
bool isPlainWord(const std::string& word) {
    // An empty word is refused, so no key name is ever blank.
    if (word.empty()) {
        return false;
    }
    for (char c : word) {
        // '+' is allowed for chords such as "shift+Tab".
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '+';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// With no such property the handle reads as null and the result is empty, which every caller
// treats as failure. Otherwise the X window number is written in decimal.
std::string xWindowOf(HWND window) {
    // Wine's X11 driver keeps the X window of a top-level window in this property.
    const auto xWindow = reinterpret_cast<UINT_PTR>(GetPropW(window, L"__wine_x11_whole_window"));
    return xWindow ? std::to_string(static_cast<unsigned long long>(xWindow)) : std::string();
}

} // namespace

int runHostCommand(const std::string& command, DWORD timeoutMs) {
    // The command is placed inside double quotes in the sh -c line, so a double quote in it would
    // end that quoting early; such a command returns -1 unstarted.
    if (command.find('"') != std::string::npos) {
        return -1;
    }
    // The process id and this per-call number give every call its own status file, even across
    // threads or parallel test processes.
    static std::atomic<unsigned> counter{0};
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring status = std::wstring(temp, length) + L"sorvane-e2e-host-" +
                                std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(++counter) + L".status";
    // A stale file of the same name would end the wait below at once with an old status.
    DeleteFileW(status.c_str());
    const std::string statusOnHost = hostPath(status);
    // hostPath is empty when not under Wine. The status path goes inside single quotes, where a
    // quote would break the line.
    if (statusOnHost.empty() || statusOnHost.find('\'') != std::string::npos) {
        return -1;
    }
    // The shell writes the status to a ".part" file and renames it once written, so the poll below
    // never finds a half-written number. For example, a command that exits 0 leaves "0\n", which
    // atoi reads as 0.
    std::wstring commandLine = L"Z:\\bin\\sh -c \"" + widenAscii(command) + L"; echo $? > '" +
                               widenAscii(statusOnHost) + L".part' && mv '" +
                               widenAscii(statusOnHost) + L".part' '" + widenAscii(statusOnHost) +
                               L"'\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        return -1;
    }
    // Both handles are closed at once; completion is told only by the status file.
    if (info.hThread) {
        CloseHandle(info.hThread);
    }
    if (info.hProcess) {
        CloseHandle(info.hProcess);
    }
    // waitUntil checks every 10 ms. On a timeout the status file may still appear later, and it is
    // left in the temporary folder.
    if (!waitUntil([&] { return GetFileAttributesW(status.c_str()) != INVALID_FILE_ATTRIBUTES; },
                   timeoutMs)) {
        return -1;
    }
    const std::string text = readSmallFile(status);
    DeleteFileW(status.c_str());
    // atoi stops at the newline: "1\n" gives 1, and an empty file gives -1.
    return text.empty() ? -1 : std::atoi(text.c_str());
}

bool focusForKeys(HWND topLevelWindow) {
    const std::string xWindow = xWindowOf(topLevelWindow);
    // --sync makes xdotool wait until the focus has moved before it exits.
    if (xWindow.empty() || runHostCommand("xdotool windowfocus --sync " + xWindow) != 0) {
        return false;
    }
    // X focus alone need not activate the Wine window (on a display without a window manager
    // it does not): Wine sends keys to its own foreground window, so that is set as well.
    SetForegroundWindow(topLevelWindow);
    return waitUntil([&] { return GetForegroundWindow() == topLevelWindow; });
}

// Every key is checked before anything runs, so one bad name means no key is pressed at all.
bool pressKeys(HWND topLevelWindow, const std::vector<std::string>& keys) {
    std::string command = "xdotool key";
    for (const std::string& key : keys) {
        if (!isPlainWord(key)) {
            return false;
        }
        command += " " + key;
    }
    // Focus comes first, so the keys land in this window and not the one that had the focus.
    return focusForKeys(topLevelWindow) && runHostCommand(command) == 0;
}

bool clickMouse(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) {
        return false;
    }
    // The middle of the window's screen rectangle, used as X root coordinates as they stand. A
    // rect of 100,200,300,260 gives 200,230.
    const long x = (rect.left + rect.right) / 2;
    const long y = (rect.top + rect.bottom) / 2;
    return runHostCommand("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                          " click 1") == 0;
}

bool clickToFocus(HWND dialog, int id) {
    // Three tries, each waiting up to 3 s for the focus to arrive, so at most nine seconds of
    // waiting.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (clickMouse(control(dialog, id)) &&
            waitUntil([&] { return focusedId(dialog) == id; }, 3000)) {
            return true;
        }
    }
    return false;
}

bool listItemPoint(HWND list, int index, POINT& point) {
    // Near the end of the list it cannot scroll index to the top, so the actual top is read back.
    // For example, top 5, item height 16 and index 7 give y = 2*16 + 16/2 = 40.
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    RECT client;
    if (top == LB_ERR || height == LB_ERR || height <= 0 || !GetClientRect(list, &client)) {
        return false;
    }
    point = POINT{client.right / 4, static_cast<long>((index - top) * height + height / 2)};
    // A row starting at or below the client bottom is off screen, which gives false.
    return point.y < client.bottom && ClientToScreen(list, &point);
}

bool clickAt(POINT point, int clicks) {
    // Clicks are 60 ms apart, so two of them arrive in quick succession.
    return runHostCommand("xdotool mousemove " + std::to_string(point.x) + " " +
                          std::to_string(point.y) + " click --repeat " + std::to_string(clicks) +
                          " --delay 60 1") == 0;
}

bool clickListItem(HWND list, int index, int clicks) {
    POINT point{};
    return listItemPoint(list, index, point) && clickAt(point, clicks);
}

bool screenshot(const std::string& hostFile) {
    // The path is put inside single quotes in the shell line, so a quote in it is refused.
    if (hostFile.find('\'') != std::string::npos) {
        return false;
    }
    const size_t slash = hostFile.rfind('/');
    // A bare file name has no slash and goes into the shell's current folder. mkdir -p creates the
    // folder first, then ImageMagick's import captures the root window, with up to 30 s allowed.
    const std::string folder = slash == std::string::npos ? "." : hostFile.substr(0, slash);
    return runHostCommand("mkdir -p '" + folder + "' && import -window root '" + hostFile + "'",
                          30000) == 0;
}

std::vector<XIcon> xWindowIcons(HWND topLevelWindow) {
    const std::string xWindow = xWindowOf(topLevelWindow);
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // runHostCommand returns only an exit status, so the xprop output goes to a file that is read
    // back here.
    const std::wstring listing = std::wstring(temp, length) + L"sorvane-e2e-icon-" +
                                 std::to_wstring(GetCurrentProcessId()) + L".txt";
    const std::string listingOnHost = hostPath(listing);
    if (xWindow.empty() || listingOnHost.empty() || listingOnHost.find('\'') != std::string::npos ||
        runHostCommand("xprop -id " + xWindow + " -notype 32c _NET_WM_ICON > '" + listingOnHost +
                       "'") != 0) {
        return {};
    }
    // "_NET_WM_ICON = 16, 16, argb, argb, ..., 32, 32, ...": each image is its width, its
    // height and then its pixels.
    const std::string text = readWholeFile(listing);
    DeleteFileW(listing.c_str());
    // The numbers follow the '='. Output with no '=' gives no icons.
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
        return {};
    }
    std::vector<unsigned long> numbers;
    std::istringstream values(text.substr(equals + 1));
    for (std::string value; std::getline(values, value, ',');) {
        // strtoul skips the space after each comma and reads base 10.
        numbers.push_back(std::strtoul(value.c_str(), nullptr, 10));
    }
    std::vector<XIcon> icons;
    // Two numbers are needed for a width and height. For example, 16, 16 and then 256 pixels make
    // one icon, and at moves on by 258.
    for (size_t at = 0; at + 2 <= numbers.size();) {
        XIcon icon{static_cast<int>(numbers[at]), static_cast<int>(numbers[at + 1]), {}};
        const size_t pixels = static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height);
        // A size of zero or less, or too few numbers left, discards every icon rather than
        // returning part of the list.
        if (icon.width <= 0 || icon.height <= 0 || at + 2 + pixels > numbers.size()) {
            return {};
        }
        icon.argb.assign(numbers.begin() + static_cast<std::ptrdiff_t>(at + 2),
                         numbers.begin() + static_cast<std::ptrdiff_t>(at + 2 + pixels));
        icons.push_back(icon);
        at += 2 + pixels;
    }
    return icons;
}

} // namespace e2e
