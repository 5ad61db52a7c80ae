// What users do with found lines, as they do it: the menu of a line (a right-click, Shift+F10,
// the menu key) and each of its commands, Ctrl+C, saving the list and dragging a line out, read
// back as other programs see it (the clipboard, the saved files, a started program, a window
// that takes drops).
#include "front_window.h"
#include "line_driver.h"

#include <functional>

namespace e2e {
namespace {

using Lines = std::vector<std::wstring>;

constexpr const wchar_t* japaneseFile = L"\u65E5\u672C\u8A9E\u306E\u5831\u544A.sorvtest";
constexpr const wchar_t* commaFile = L"o'neil, draft.txt";
constexpr const wchar_t* folder = L"reports";
constexpr DWORD japaneseBytes = 1500;

std::wstring utcText(const FILETIME& time) {
    SYSTEMTIME utc{};
    FileTimeToSystemTime(&time, &utc);
    wchar_t text[32];
    swprintf(text, 32, L"%04u-%02u-%02uT%02u:%02u:%02uZ", utc.wYear, utc.wMonth, utc.wDay,
             utc.wHour, utc.wMinute, utc.wSecond);
    return text;
}

FILETIME lastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

Lines filesIn(const std::wstring& folder) {
    Lines names;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(entry.cFileName);
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

std::string utf8(const std::wstring& text) {
    return narrow(text, CP_UTF8);
}

// A search with sizes and dates of Work\ with a Japanese file name, a name with a comma and a
// quote, and a folder; its results window, done.
class LineMenu : public OpenFixture {
protected:
    struct NamesSearch {
        TempFolder root;
        Session session{L"", SW_SHOWNORMAL, program()};
        HWND window = nullptr;
        HWND list = nullptr;
        Lines lines;
        std::wstring work;

        NamesSearch() {
            work = root.path() + L"\\Work";
            root.makeFile(L"Work\\" + std::wstring(japaneseFile), japaneseBytes);
            root.makeFile(L"Work\\" + std::wstring(commaFile));
            root.makeFolder(L"Work\\" + std::wstring(folder));
            setLastWriteUtc(path(japaneseFile), 2021, 3, 4, 5, 6);
            setLastWriteUtc(path(commaFile), 2019, 12, 31, 23, 59);
            SearchSetup setup;
            setup.findText = L"r";
            setup.sizes = true;
            setup.dates = true;
            if (session.dialog() == nullptr ||
                useSearchFolders(session, {work}) != Lines{work + L"\\"} ||
                !applySetup(session.dialog(), setup)) {
                return;
            }
            window = beginAndWait(session);
            list = window ? control(window, results::list) : nullptr;
            lines = window ? listItems(window, results::list) : Lines();
        }
        ~NamesSearch() {
            if (window && IsWindow(window)) {
                closeOtherWindows(session.processId(), session.dialog());
            }
        }
        std::wstring path(const std::wstring& name) const { return work + L"\\" + name; }
        // The index of the item's line; the found path is lower-cased below the search folder.
        int index(const std::wstring& name) const {
            const std::wstring start = lowerCase(path(name));
            for (size_t i = 0; i < lines.size(); ++i) {
                if (lowerCase(lines[i]).compare(0, start.size(), start) == 0) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        }
        std::wstring foundPath(const std::wstring& name) const {
            const int at = index(name);
            return at < 0 ? std::wstring() : lines[at].substr(0, path(name).size());
        }
        bool ready() const { return window != nullptr && lines.size() == 3; }
    };

    // Opens the menu of the item's line as the user does; the menu must appear at the pointer,
    // or from the keyboard under the line.
    enum class Opening { Mouse, ShiftF10, MenuKey };
    static ::testing::AssertionResult openMenu(const NamesSearch& search, const std::wstring& name,
                                               Opening opening) {
        const int index = search.index(name);
        if (index < 0 || !clickListItem(search.list, index)) {
            return ::testing::AssertionFailure() << "no line to select";
        }
        POINT expected{};
        if (opening == Opening::Mouse) {
            if (!rightClickListItem(search.list, index, expected)) {
                return ::testing::AssertionFailure() << "no right-click";
            }
        } else {
            const RECT line = listItemRect(search.list, index);
            expected = POINT{line.left, line.bottom};
            if (!pressKeys(search.window, {opening == Opening::ShiftF10 ? "shift+F10" : "Menu"})) {
                return ::testing::AssertionFailure() << "no key";
            }
        }
        const HWND menu = waitForMenu(search.session.processId());
        RECT shown{};
        if (!menu || !GetWindowRect(menu, &shown)) {
            return ::testing::AssertionFailure() << "no menu";
        }
        if (shown.left != expected.x || shown.top != expected.y) {
            return ::testing::AssertionFailure() << "menu at " << shown.left << "," << shown.top
                                                 << ", not " << expected.x << "," << expected.y;
        }
        return ::testing::AssertionSuccess();
    }
};

std::wstring joinedLines(const Lines& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) {
        text += line + L"\r\n";
    }
    return text;
}

TEST_F(LineMenu, EachCommandDoesItsJob) {
    ASSERT_FALSE(program().empty());
    const TestFileType fileType(programFolder->path());
    ASSERT_TRUE(fileType.registered());
    NamesSearch search;
    ASSERT_TRUE(search.ready()) << search.lines.size();
    const std::wstring folderTime = utcText(lastWritten(search.path(folder)));
    const TempFolder saved;
    const std::wstring txtFile = saved.path() + L"\\" + japaneseFile + L" list.txt";
    const std::wstring csvFile = saved.path() + L"\\found, \u4E00\u89A7.csv";

    std::string txt = "\xEF\xBB\xBF";
    for (const std::wstring& line : search.lines) {
        txt += utf8(line) + "\r\n";
    }
    // Rows in the list's order: the program's own facts, not parsed back from the lines.
    std::string csv = "\xEF\xBB\xBFPath,Size in bytes,Last written (UTC)\r\n";
    for (const std::wstring& line : search.lines) {
        if (line == search.lines[search.index(japaneseFile)]) {
            csv += utf8(search.foundPath(japaneseFile)) + ",1500,2021-03-04T05:06:00Z\r\n";
        } else if (line == search.lines[search.index(commaFile)]) {
            csv += "\"" + utf8(search.foundPath(commaFile)) + "\",0,2019-12-31T23:59:00Z\r\n";
        } else {
            csv += utf8(search.foundPath(folder)) + ",," + utf8(folderTime) + "\r\n";
        }
    }

    struct Command {
        const char* name;
        const wchar_t* item;
        Opening opening;
        const char* key;
        std::function<::testing::AssertionResult()> doneWell;
    };
    size_t calls = 0;
    auto lastCallIs = [&](const std::wstring& expected) {
        if (!waitForCalls(search.session, ++calls)) {
            return ::testing::AssertionFailure()
                   << explorerCalls(search.session).size() << " calls";
        }
        const std::wstring last = explorerCalls(search.session).back();
        return last == expected ? ::testing::AssertionSuccess()
                                : ::testing::AssertionFailure() << "called: " << narrow(last);
    };
    auto clipboardHolds = [](const std::wstring& expected) {
        if (!waitUntil([&] { return clipboardText() == expected; })) {
            return ::testing::AssertionFailure() << "clipboard: " << narrow(clipboardText());
        }
        return ::testing::AssertionSuccess();
    };
    auto savedAs = [&](const std::wstring& file, const std::string& expected) {
        if (!saveAs(search.session.processId(), file)) {
            return ::testing::AssertionFailure() << "no save dialog";
        }
        if (!waitUntil([&] { return readFile(file) == expected; })) {
            return ::testing::AssertionFailure() << "saved: " << readFile(file);
        }
        return ::testing::AssertionSuccess();
    };
    const Command commands[] = {
        {"Show in folder", commaFile, Opening::Mouse, "f",
         [&] { return lastCallIs(explorerCommand(search.lines[search.index(commaFile)])); }},
        {"Open", japaneseFile, Opening::MenuKey, "o",
         [&] {
             return lastCallIs(
                 TestFileType::openCommand(programFolder->path(), search.foundPath(japaneseFile)));
         }},
        {"Copy path", japaneseFile, Opening::ShiftF10, "y",
         [&] { return clipboardHolds(search.foundPath(japaneseFile)); }},
        {"Copy all lines", folder, Opening::Mouse, "i",
         [&] { return clipboardHolds(joinedLines(search.lines)); }},
        {"Save list as... txt", commaFile, Opening::Mouse, "a",
         [&] { return savedAs(txtFile, txt); }},
        {"Save list as... csv", folder, Opening::MenuKey, "a",
         [&] { return savedAs(csvFile, csv); }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        ASSERT_TRUE(putClipboardText(L"before"));
        ASSERT_TRUE(openMenu(search, command.item, command.opening));
        ASSERT_TRUE(pressKeys(search.window, {command.key}));
        ASSERT_TRUE(waitForNoMenu(search.session.processId()));
        EXPECT_TRUE(command.doneWell());
    }

    // Ctrl+C copies the selected item as the file explorer does: as a file and as its path.
    ASSERT_TRUE(clickListItem(search.list, search.index(folder)));
    ASSERT_TRUE(pressKeys(search.window, {"ctrl+c"}));
    EXPECT_TRUE(clipboardHolds(search.foundPath(folder)));
    EXPECT_EQ(clipboardFiles(), Lines{search.foundPath(folder)});

    // Nothing of it changed the list.
    EXPECT_EQ(listItems(search.window, results::list), search.lines);
}

// Under Wine the shell's part holds "Select", "Open", "Cut", "Copy", "Create Link", "Delete" and
// "Properties" ("Explore" too for a folder). Wine's "Open" opens only folders, and then through
// a folder window that this Wine has not set up; its "Copy" and "Properties" are carried out
// here, for a file and for a folder.
TEST_F(LineMenu, TheShellsOwnCommandsFollowForAFileAndAFolder) {
    ASSERT_FALSE(program().empty());
    NamesSearch search;
    ASSERT_TRUE(search.ready()) << search.lines.size();
    const DWORD process = search.session.processId();

    for (const std::wstring name : {japaneseFile, folder}) {
        SCOPED_TRACE(narrow(name, CP_UTF8));
        // Up from the top of a menu is its last command.
        ASSERT_TRUE(openMenu(search, name, Opening::Mouse));
        ASSERT_TRUE(pressKeys(search.window, {"Up", "Return"}));
        const HWND properties = waitForWindow(process, dialogClass, L"Properties for " + name);
        ASSERT_NE(properties, nullptr);
        ASSERT_TRUE(pressMessageBoxButton(properties, IDCANCEL));

        // "Copy" is the only command with the access key C.
        ASSERT_TRUE(putClipboardText(L"before"));
        ASSERT_TRUE(openMenu(search, name, Opening::ShiftF10));
        ASSERT_TRUE(pressKeys(search.window, {"c"}));
        EXPECT_TRUE(waitUntil([&] { return clipboardFiles() == Lines{search.path(name)}; }))
            << clipboardFiles().size();
    }
}

// Without an item, on "None found" or on a line whose item is gone, the item's commands are
// greyed and do nothing, the shell's part is left out, and the list's commands stay.
TEST_F(LineMenu, WithoutAnItemOnlyTheListsCommandsAreOffered) {
    ASSERT_FALSE(program().empty());
    const std::vector<bool> listCommandsOnly = {false, false, false, true, true};
    {
        SmallSearch none;
        ASSERT_TRUE(none.ready);
        setText(none.session.dialog(), query::findText, L"nowhere");
        const HWND window = beginAndWait(none.session);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(listItems(window, results::list), Lines{L"None found"});
        ASSERT_TRUE(putClipboardText(L"before"));
        POINT at{};
        ASSERT_TRUE(rightClickListItem(control(window, results::list), 0, at));
        HWND menu = waitForMenu(none.session.processId());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(runHostCommand("xdotool mousemove 0 0"), 0);
        EXPECT_EQ(menuRowsEnabled(menu, 5), listCommandsOnly);
        // "Copy path" cannot be chosen.
        ASSERT_TRUE(pressKeys(window, {"y"}));
        if (shownMenu(none.session.processId())) {
            ASSERT_TRUE(pressKeys(window, {"Escape"}));
        }
        ASSERT_TRUE(waitForNoMenu(none.session.processId()));
        EXPECT_EQ(clipboardText(), L"before");
        ASSERT_TRUE(rightClickListItem(control(window, results::list), 0, at));
        ASSERT_NE(waitForMenu(none.session.processId()), nullptr);
        ASSERT_TRUE(pressKeys(window, {"i"}));
        EXPECT_TRUE(waitUntil([] { return clipboardText() == L"None found\r\n"; }));
        ASSERT_TRUE(exitResults(window, none.session.dialog()));
    }

    NamesSearch search;
    ASSERT_TRUE(search.ready()) << search.lines.size();
    ASSERT_TRUE(DeleteFileW(search.path(commaFile).c_str()));
    ASSERT_TRUE(putClipboardText(L"before"));
    ASSERT_TRUE(openMenu(search, commaFile, Opening::Mouse));
    ASSERT_EQ(runHostCommand("xdotool mousemove 0 0"), 0);
    EXPECT_EQ(menuRowsEnabled(shownMenu(search.session.processId()), 5), listCommandsOnly);
    ASSERT_TRUE(pressKeys(search.window, {"Escape"}));
    ASSERT_TRUE(waitForNoMenu(search.session.processId()));
    // Ctrl+C names the item that is gone.
    ASSERT_TRUE(pressKeys(search.window, {"ctrl+c"}));
    const HWND box = waitForMessageBox(search.session.processId(), L"Sorvane");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), search.foundPath(commaFile) + L"\r\n 53   File not found");
    ASSERT_TRUE(pressMessageBoxButton(box));
    EXPECT_EQ(clipboardText(), L"before");
    EXPECT_EQ(listItems(search.window, results::list), search.lines);
}

// A save that cannot be written says so, and loses nothing: the file it was to replace, which
// another program holds open without sharing it (as a spreadsheet program holds the file it
// shows), keeps what it held, nothing else is left beside it, and the list stays as it was.
TEST_F(LineMenu, ASaveThatCannotBeWrittenSaysSoAndKeepsWhatWasThere) {
    ASSERT_FALSE(program().empty());
    NamesSearch search;
    ASSERT_TRUE(search.ready()) << search.lines.size();
    const TempFolder saved;
    const std::wstring target = saved.makeFile(L"held.csv", 4);
    const std::string before = readFile(target);
    const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    ASSERT_TRUE(openMenu(search, folder, Opening::Mouse));
    ASSERT_TRUE(pressKeys(search.window, {"a"}));
    ASSERT_TRUE(saveAs(search.session.processId(), target, true));
    const HWND box = waitForMessageBox(search.session.processId(), L"Sorvane");
    const std::wstring text = box ? messageBoxText(box) : std::wstring();
    if (box) {
        pressMessageBoxButton(box);
    }
    CloseHandle(held);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text.rfind(L"The list could not be saved as\r\n" + target + L"\r\n", 0), 0u)
        << narrow(text);
    EXPECT_EQ(readFile(target), before);
    EXPECT_EQ(filesIn(saved.path()), Lines{L"held.csv"});
    EXPECT_EQ(listItems(search.window, results::list), search.lines);
}

// The menu opened while the walk goes on holds the walk where it was: the count and the lines
// do not move while it is open, what it copies is the list as it stood, and the run then ends
// with every line, in order.
TEST_F(LineMenu, OpenDuringTheRunTheRunStaysExact) {
    ASSERT_FALSE(program().empty());
    ManyEntriesTree tree;
    Session session(L"", SW_SHOWNORMAL, program());
    ASSERT_NE(session.dialog(), nullptr);
    ASSERT_EQ(useSearchFolders(session, {tree.bigFolder()}).size(), 1u);
    SearchSetup setup;
    setup.findText = L"hit";
    setup.sizes = true;
    setup.dates = true;
    ASSERT_TRUE(applySetup(session.dialog(), setup));
    const Lines found = tree.foundLines();

    const HWND window = begin(session);
    ASSERT_NE(window, nullptr);
    const HWND list = control(window, results::list);
    ASSERT_TRUE(waitForCount(window, 3));
    POINT first{};
    ASSERT_TRUE(listItemPoint(list, 0, first));
    const std::string rightClick =
        "xdotool mousemove " + std::to_string(first.x) + " " + std::to_string(first.y) + " click 3";
    ASSERT_TRUE(whileRunning(window, [&] { return runHostCommand(rightClick) == 0; }))
        << "the run ended before the right-click";
    ASSERT_NE(waitForMenu(session.processId()), nullptr);
    const Lines shown = listItems(window, results::list);
    Sleep(500);
    EXPECT_EQ(listItems(window, results::list), shown);
    EXPECT_EQ(windowText(control(window, results::run)), L"&Stop");
    ASSERT_LT(shown.size(), found.size());
    EXPECT_EQ(shown,
              Lines(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(shown.size())));

    ASSERT_TRUE(pressKeys(window, {"i"}));
    EXPECT_TRUE(waitUntil([&] { return clipboardText() == joinedLines(shown); }));
    ASSERT_TRUE(waitDone(window, 120000));
    EXPECT_EQ(listItems(window, results::list), found);
    EXPECT_EQ(windowText(control(window, results::count)),
              L" " + std::to_wstring(found.size()) + L" items found");
    ASSERT_TRUE(exitResults(window, session.dialog()));
}

// A line dragged past the drag distance and dropped on another program's window gives that
// window the item as a file; a press that moves less stays a click.
TEST_F(LineMenu, ALineDraggedOutDropsItsItem) {
    ASSERT_FALSE(program().empty());
    NamesSearch search;
    ASSERT_TRUE(search.ready()) << search.lines.size();
    const FrontWindow target(true);
    ASSERT_NE(target.window(), nullptr);
    RECT drop{};
    ASSERT_TRUE(GetWindowRect(target.window(), &drop));
    const long dropX = (drop.left + drop.right) / 2;
    const long dropY = (drop.top + drop.bottom) / 2;
    ASSERT_TRUE(focusForKeys(search.window));

    const int folderLine = search.index(folder);
    POINT at{};
    ASSERT_TRUE(listItemPoint(search.list, folderLine, at));
    const std::string x = std::to_string(at.x);
    const std::string y = std::to_string(at.y);
    ASSERT_EQ(runHostCommand("xdotool mousemove " + x + " " + y + " mousedown 1 mousemove " +
                             std::to_string(at.x + 2) + " " + y + " mouseup 1"),
              0);
    ASSERT_TRUE(
        waitUntil([&] { return listSelection(search.window, results::list) == folderLine; }));

    const int fileLine = search.index(japaneseFile);
    ASSERT_TRUE(listItemPoint(search.list, fileLine, at));
    const std::string to = std::to_string(dropX) + " " + std::to_string(dropY);
    ASSERT_EQ(runHostCommand("xdotool mousemove " + std::to_string(at.x) + " " +
                             std::to_string(at.y) + " mousedown 1 sleep 0.2 mousemove " +
                             std::to_string(at.x) + " " + std::to_string(at.y + 12) +
                             " sleep 0.3 mousemove " + to + " sleep 0.3 mousemove_relative 3 3" +
                             " sleep 0.3 mouseup 1"),
              0);
    ASSERT_TRUE(waitUntil([&] { return !target.drops().empty(); }));
    EXPECT_EQ(target.drops(), std::vector<Lines>{Lines{search.foundPath(japaneseFile)}});
    EXPECT_EQ(listSelection(search.window, results::list), fileLine);
    EXPECT_TRUE(target.drops().size() == 1 &&
                GetFileAttributesW(search.path(japaneseFile).c_str()) != INVALID_FILE_ATTRIBUTES);
}

} // namespace
} // namespace e2e
