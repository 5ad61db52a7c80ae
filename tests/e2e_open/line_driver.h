// What the tests of a found line's menu, copying, saving and dragging do as the user does, and
// read as another program would: the menu on the screen, the clipboard, the save dialog, a
// program registered for a file type, and a window that takes dropped files.
#pragma once

#include "open_fixture.h"

#include <string>
#include <vector>

namespace e2e {

// The popup menu the program shows, or nullptr once there is none.
HWND shownMenu(DWORD processId);
HWND waitForMenu(DWORD processId);
bool waitForNoMenu(DWORD processId);

// A real right-click on the list box's item index; at gets the screen point clicked.
bool rightClickListItem(HWND list, int index, POINT& at);

// The list's item index rectangle on the screen.
RECT listItemRect(HWND list, int index);

// How many of the menu's rows, from the top, of rowCount equal rows, show text in the menu's
// text colour (enabled) rather than greyed: one flag per row.
std::vector<bool> menuRowsEnabled(HWND menu, int rowCount);

// What another program reads from the clipboard.
std::wstring clipboardText();
std::vector<std::wstring> clipboardFiles();
// Puts text on the clipboard, to see that a command left it as it was.
bool putClipboardText(const std::wstring& text);

// Names path in the program's save dialog and presses its Save button, or the Enter key;
// replace answers the question whether an existing file is to be replaced.
bool saveAs(DWORD processId, const std::wstring& path, bool replace = false, bool enterKey = false);

// The file type ".sorvtest" opened by the test explorer.exe beside the program, which records
// "open" and the file; removed again at the end.
class TestFileType {
public:
    explicit TestFileType(const std::wstring& programFolder);
    ~TestFileType();
    TestFileType(const TestFileType&) = delete;
    TestFileType& operator=(const TestFileType&) = delete;
    bool registered() const { return registered_; }
    static std::wstring openCommand(const std::wstring& programFolder, const std::wstring& file);

private:
    bool registered_ = false;
};

} // namespace e2e
