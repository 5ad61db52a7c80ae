// What users do with found lines, as they do it: the menu of a line (a right-click, Shift+F10,
// the menu key) and each of its commands, Ctrl+C and dragging a line out, read back as other
// programs see it (the clipboard, the saved files, a started program, a window taking drops).
#include "front_window.h"
#include "line_driver.h"

#include <functional>

namespace e2e {
namespace {

using Lines = std::vector<std::wstring>;
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

const std::wstring japaneseFile = L"\u65E5\u672C\u8A9E\u306E\u5831\u544A.sorvtest";
const std::wstring commaFile = L"o'neil, draft.txt";
const std::wstring folder = L"reports";

std::wstring lastWrittenUtc(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    SYSTEMTIME utc{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    FileTimeToSystemTime(&data.ftLastWriteTime, &utc);
    wchar_t text[32];
    swprintf(text, 32, L"%04u-%02u-%02uT%02u:%02u:%02uZ", utc.wYear, utc.wMonth, utc.wDay,
             utc.wHour, utc.wMinute, utc.wSecond);
    return text;
}

// Whether a save left a file of its own (".tmp") behind in folder.
bool anyLeftOverIn(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW((folder + L"\\*.tmp").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        FindClose(find);
    }
    return find != INVALID_HANDLE_VALUE;
}

std::wstring joined(const Lines& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) {
        text += line + L"\r\n";
    }
    return text;
}

AssertionResult clipboardHolds(const std::wstring& expected) {
    if (!waitUntil([&] { return clipboardText() == expected; })) {
        return AssertionFailure() << "clipboard: " << narrow(clipboardText(), CP_UTF8);
    }
    return AssertionSuccess();
}

class LineMenu : public OpenFixture {
protected:
    // Work\ with a Japanese file name, a name with a comma and a quote, and a folder, searched
    // for "r" with sizes and dates; the results window, done.
    struct NamesSearch {
        TempFolder root;
        Session session{L"", SW_SHOWNORMAL, program()};
        std::wstring work = root.path() + L"\\Work";
        HWND window = nullptr;
        HWND list = nullptr;
        Lines lines;

        NamesSearch() {
            root.makeFile(L"Work\\" + japaneseFile, 1500);
            root.makeFile(L"Work\\" + commaFile);
            root.makeFolder(L"Work\\" + folder);
            setLastWriteUtc(path(japaneseFile), 2021, 3, 4, 5, 6);
            setLastWriteUtc(path(commaFile), 2019, 12, 31, 23, 59);
            SearchSetup setup;
            setup.findText = L"r";
            setup.sizes = setup.dates = true;
            if (session.dialog() && useSearchFolders(session, {work}) == Lines{work + L"\\"} &&
                applySetup(session.dialog(), setup) && (window = beginAndWait(session))) {
                list = control(window, results::list);
                lines = listItems(window, results::list);
            }
        }
        std::wstring path(const std::wstring& name) const { return work + L"\\" + name; }
        // The item's line: the found path is lower-cased below the search folder.
        int index(const std::wstring& name) const {
            for (size_t i = 0; i < lines.size(); ++i) {
                if (lowerCase(lines[i]).rfind(lowerCase(path(name)), 0) == 0) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        }
        std::wstring foundPath(const std::wstring& name) const {
            return index(name) < 0 ? L"" : lines[index(name)].substr(0, path(name).size());
        }
        bool ready() const { return lines.size() == 3 && index(japaneseFile) >= 0; }
    };

    // Opens the menu of the item's line as the user does: it must open at the pointer, or from
    // the keyboard under the selected line.
    enum class Opening { Mouse, ShiftF10, MenuKey };
    static AssertionResult openMenu(const NamesSearch& search, const std::wstring& name,
                                    Opening opening) {
        const int index = search.index(name);
        const RECT line = listItemRect(search.list, index);
        POINT expected{line.left, line.bottom};
        // A click on the line selected already could make a double-click of the last one.
        const bool selected = listSelection(search.window, results::list) == index;
        if ((opening != Opening::Mouse && !selected && !clickListItem(search.list, index)) ||
            !(opening == Opening::Mouse
                  ? rightClickListItem(search.list, index, expected)
                  : pressKeys(search.window,
                              {opening == Opening::ShiftF10 ? "shift+F10" : "Menu"}))) {
            return AssertionFailure() << "no click or key";
        }
        RECT shown{};
        const HWND menu = waitForMenu(search.session.processId());
        if (!menu || !GetWindowRect(menu, &shown) || shown.left != expected.x ||
            shown.top != expected.y) {
            return AssertionFailure() << "menu at " << shown.left << "," << shown.top << ", not "
                                      << expected.x << "," << expected.y;
        }
        return AssertionSuccess();
    }
};

// Every command of the menu, the shell's among them, chosen as the user does; the Enter key that
// chooses a command or saves opens nothing else, and the list stays as it was.
TEST_F(LineMenu, EachCommandDoesItsJob) {
    ASSERT_FALSE(program().empty());
    const TestFileType fileType(programFolder->path());
    ASSERT_TRUE(fileType.registered());
    NamesSearch search;
    ASSERT_TRUE(search.ready()) << search.lines.size();
    const DWORD process = search.session.processId();
    const TempFolder saved;
    const std::wstring txtFile = saved.path() + L"\\" + japaneseFile + L" list.txt";
    const std::wstring csvFile = saved.path() + L"\\found, \u4E00\u89A7.csv";
    const std::wstring heldFile = saved.makeFile(L"held.csv", 4);
    // Shown by date (the folder first), no longer in the order found.
    const Lines asFound = search.lines;
    ASSERT_TRUE(setBox(search.window, results::byDate, true));
    ASSERT_TRUE(waitUntil([&] { return listItems(search.window, results::list) != asFound; }));
    search.lines = listItems(search.window, results::list);

    std::string txt = "\xEF\xBB\xBF";
    std::string csv = "\xEF\xBB\xBFPath,Size in bytes,Last written (UTC)\r\n";
    for (const std::wstring& line : search.lines) {
        txt += narrow(line, CP_UTF8) + "\r\n";
        // From the items' own facts, not the lines.
        if (line == search.lines[search.index(japaneseFile)]) {
            csv +=
                narrow(search.foundPath(japaneseFile), CP_UTF8) + ",1500,2021-03-04T05:06:00Z\r\n";
        } else if (line == search.lines[search.index(commaFile)]) {
            csv += "\"" + narrow(search.foundPath(commaFile)) + "\",0,2019-12-31T23:59:00Z\r\n";
        } else {
            csv += narrow(search.foundPath(folder)) + ",," +
                   narrow(lastWrittenUtc(search.path(folder))) + "\r\n";
        }
    }

    size_t calls = 0;
    auto called = [&](const std::wstring& expected) {
        if (!waitForCalls(search.session, ++calls) ||
            explorerCalls(search.session).back() != expected) {
            return AssertionFailure() << explorerCalls(search.session).size() << " calls";
        }
        return AssertionSuccess();
    };
    auto saves = [&](const std::wstring& file, const std::string& expected, bool enterKey) {
        if (!saveAs(process, file, false, enterKey) ||
            !waitUntil([&] { return readFile(file) == expected; })) {
            return AssertionFailure() << "saved: " << readFile(file);
        }
        return AssertionSuccess();
    };
    // Another program holds the file open without sharing it: the save says so and keeps it.
    auto savesNot = [&](const std::wstring& file) {
        const HANDLE held =
            CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        const HWND box =
            saveAs(process, file, true) ? waitForMessageBox(process, L"Sorvane") : nullptr;
        const std::wstring text = box ? messageBoxText(box) : L"";
        const bool answered = box && pressMessageBoxButton(box);
        CloseHandle(held);
        if (!answered ||
            text.rfind(L"The list could not be saved as\r\n" + file + L"\r\n", 0) != 0 ||
            readFile(file) != std::string(4, '\0') || anyLeftOverIn(saved.path())) {
            return AssertionFailure() << "box: " << narrow(text);
        }
        return AssertionSuccess();
    };
    auto shellProperties = [&](const std::wstring& name) {
        const HWND properties = waitForWindow(process, dialogClass, L"Properties for " + name);
        return properties && pressMessageBoxButton(properties, IDCANCEL)
                   ? AssertionSuccess()
                   : AssertionFailure() << "no properties";
    };

    struct Command {
        const char* name;
        const std::wstring& item;
        Opening opening;
        std::vector<std::string> keys;
        std::function<AssertionResult()> doneWell;
    };
    const Command commands[] = {
        {"Show in folder",
         commaFile,
         Opening::Mouse,
         {"f"},
         [&] { return called(explorerCommand(search.lines[search.index(commaFile)])); }},
        {"Open",
         japaneseFile,
         Opening::MenuKey,
         {"o"},
         [&] {
             return called(
                 TestFileType::openCommand(programFolder->path(), search.foundPath(japaneseFile)));
         }},
        {"Copy path",
         japaneseFile,
         Opening::ShiftF10,
         {"y"},
         [&] { return clipboardHolds(search.foundPath(japaneseFile)); }},
        {"Copy all lines, with Enter",
         folder,
         Opening::Mouse,
         {"Down", "Down", "Down", "Down", "Return"},
         [&] { return clipboardHolds(joined(search.lines)); }},
        {"Save list as... a .txt file, with Enter",
         commaFile,
         Opening::Mouse,
         {"a"},
         [&] { return saves(txtFile, txt, true); }},
        {"Save list as... a .csv file",
         folder,
         Opening::MenuKey,
         {"a"},
         [&] { return saves(csvFile, csv, false); }},
        {"Save list as... a file held open",
         folder,
         Opening::Mouse,
         {"a"},
         [&] { return savesNot(heldFile); }},
        // Up from the top is the last command: the shell's "Properties".
        {"the shell's Properties of a file",
         japaneseFile,
         Opening::Mouse,
         {"Up", "Return"},
         [&] { return shellProperties(japaneseFile); }},
        {"the shell's Properties of a folder",
         folder,
         Opening::MenuKey,
         {"Up", "Return"},
         [&] { return shellProperties(folder); }},
        // The shell's "Copy" is the only command with the access key C.
        {"the shell's Copy of a folder",
         folder,
         Opening::ShiftF10,
         {"c"},
         [&] {
             return waitUntil([&] { return clipboardFiles() == Lines{search.path(folder)}; })
                        ? AssertionSuccess()
                        : AssertionFailure() << clipboardFiles().size() << " files";
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        ASSERT_TRUE(putClipboardText(L"before"));
        ASSERT_TRUE(openMenu(search, command.item, command.opening));
        ASSERT_TRUE(pressKeys(search.window, command.keys));
        ASSERT_TRUE(waitForNoMenu(process));
        EXPECT_TRUE(command.doneWell());
    }

    // Ctrl+C copies the selected item as the file explorer does: as a file and as its path.
    ASSERT_EQ(listSelection(search.window, results::list), search.index(folder));
    ASSERT_TRUE(pressKeys(search.window, {"ctrl+c"}));
    EXPECT_TRUE(clipboardHolds(search.foundPath(folder)));
    EXPECT_EQ(clipboardFiles(), Lines{search.foundPath(folder)});

    letEscapeChecksRun();
    EXPECT_EQ(explorerCalls(search.session).size(), calls);
    EXPECT_EQ(listItems(search.window, results::list), search.lines);
}

// Without an item, on "None found" or on a line whose item is gone, the item's commands are
// greyed and do nothing, the shell's part is left out, and the list's commands stay.
TEST_F(LineMenu, WithoutAnItemOnlyTheListsCommandsAreOffered) {
    ASSERT_FALSE(program().empty());
    const std::vector<bool> listCommandsOnly = {false, false, false, true, true};
    auto menuRows = [](DWORD process) {
        const HWND menu = waitForMenu(process);
        return menu && runHostCommand("xdotool mousemove 0 0") == 0 ? menuRowsEnabled(menu, 5)
                                                                    : std::vector<bool>();
    };
    SmallSearch none;
    ASSERT_TRUE(none.ready);
    setText(none.session.dialog(), query::findText, L"nowhere");
    const HWND window = beginAndWait(none.session);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(listItems(window, results::list), Lines{L"None found"});
    ASSERT_TRUE(putClipboardText(L"before"));
    POINT at{};
    for (const char* key : {"y", "i"}) {
        ASSERT_TRUE(rightClickListItem(control(window, results::list), 0, at));
        EXPECT_EQ(menuRows(none.session.processId()), listCommandsOnly);
        ASSERT_TRUE(pressKeys(window, {key}));
        // A greyed command cannot be chosen: the menu stays until Escape.
        if (shownMenu(none.session.processId())) {
            ASSERT_TRUE(pressKeys(window, {"Escape"}));
        }
        ASSERT_TRUE(waitForNoMenu(none.session.processId()));
    }
    EXPECT_TRUE(clipboardHolds(L"None found\r\n"));

    NamesSearch search;
    ASSERT_TRUE(search.ready()) << search.lines.size();
    ASSERT_TRUE(DeleteFileW(search.path(commaFile).c_str()));
    ASSERT_TRUE(openMenu(search, commaFile, Opening::Mouse));
    EXPECT_EQ(menuRows(search.session.processId()), listCommandsOnly);
    ASSERT_TRUE(pressKeys(search.window, {"Escape"}));
    ASSERT_TRUE(waitForNoMenu(search.session.processId()));
    // Ctrl+C names the item that is gone and copies nothing.
    ASSERT_TRUE(putClipboardText(L"before"));
    ASSERT_TRUE(pressKeys(search.window, {"ctrl+c"}));
    const HWND box = waitForMessageBox(search.session.processId(), L"Sorvane");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), search.foundPath(commaFile) + L"\r\n 53   File not found");
    ASSERT_TRUE(pressMessageBoxButton(box));
    EXPECT_EQ(clipboardText(), L"before");
}

// The menu opened while the walk goes on holds the walk where it was: the lines do not move
// while it is open, what it copies is the list as it stood, and the run then ends with every
// line, in order.
TEST_F(LineMenu, OpenDuringTheRunTheRunStaysExact) {
    ASSERT_FALSE(program().empty());
    ManyEntriesTree tree;
    Session session(L"", SW_SHOWNORMAL, program());
    ASSERT_NE(session.dialog(), nullptr);
    ASSERT_EQ(useSearchFolders(session, {tree.bigFolder()}).size(), 1u);
    SearchSetup setup;
    setup.findText = L"hit";
    setup.sizes = setup.dates = true;
    ASSERT_TRUE(applySetup(session.dialog(), setup));
    const Lines found = tree.foundLines();
    const HWND window = begin(session);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitForCount(window, 3));
    POINT first{};
    ASSERT_TRUE(listItemPoint(control(window, results::list), 0, first));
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
    EXPECT_TRUE(clipboardHolds(joined(shown)));
    ASSERT_TRUE(waitDone(window, 120000));
    EXPECT_EQ(listItems(window, results::list), found);
    EXPECT_EQ(windowText(control(window, results::count)),
              L" " + std::to_wstring(found.size()) + L" items found");
    ASSERT_TRUE(exitResults(window, session.dialog()));
}

// A line dragged past the drag distance and dropped on another program's window gives it the
// item as a file; a press that moves less stays a click.
TEST_F(LineMenu, ALineDraggedOutDropsItsItem) {
    ASSERT_FALSE(program().empty());
    NamesSearch search;
    ASSERT_TRUE(search.ready()) << search.lines.size();
    const FrontWindow target(true);
    RECT drop{};
    ASSERT_TRUE(target.window() && GetWindowRect(target.window(), &drop));
    ASSERT_TRUE(focusForKeys(search.window));
    auto pointText = [](long x, long y) { return std::to_string(x) + " " + std::to_string(y); };

    POINT at{};
    ASSERT_TRUE(listItemPoint(search.list, search.index(folder), at));
    ASSERT_EQ(runHostCommand("xdotool mousemove " + pointText(at.x, at.y) +
                             " mousedown 1 mousemove " + pointText(at.x + 2, at.y) + " mouseup 1"),
              0);
    ASSERT_TRUE(waitUntil(
        [&] { return listSelection(search.window, results::list) == search.index(folder); }));

    ASSERT_TRUE(listItemPoint(search.list, search.index(japaneseFile), at));
    ASSERT_EQ(runHostCommand("xdotool mousemove " + pointText(at.x, at.y) +
                             " mousedown 1 sleep 0.2 mousemove " + pointText(at.x, at.y + 12) +
                             " sleep 0.3 mousemove " +
                             pointText((drop.left + drop.right) / 2, (drop.top + drop.bottom) / 2) +
                             " sleep 0.3 mousemove_relative 3 3 sleep 0.3 mouseup 1"),
              0);
    ASSERT_TRUE(waitUntil([&] { return !target.drops().empty(); }));
    EXPECT_EQ(target.drops(), std::vector<Lines>{Lines{search.foundPath(japaneseFile)}});
    EXPECT_EQ(listSelection(search.window, results::list), search.index(japaneseFile));
}

} // namespace
} // namespace e2e
