// The end of memory, met for real: while a search runs, the test takes all the address space the
// 32-bit program has left, so that the next found line gets no memory, whichever asks for it
// first: the program's own store of found lines or the list control.
#include "search_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace e2e {
namespace {

using Lines = std::vector<std::wstring>;

// The free address space of another process, reserved for as long as this lives (or until
// released): the largest free blocks first, down to the allocation granularity.
class TakenAddressSpace {
public:
    explicit TakenAddressSpace(DWORD processId)
        : process_(
              OpenProcess(PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION, FALSE, processId)) {
        for (SIZE_T size = SIZE_T{1} << 30; process_ != nullptr && size >= granularity;) {
            if (void* block = VirtualAllocEx(process_, nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) {
                blocks_.push_back(block);
                bytes_ += size;
            } else {
                size /= 2;
            }
        }
    }
    ~TakenAddressSpace() {
        release();
        if (process_ != nullptr) {
            CloseHandle(process_);
        }
    }
    TakenAddressSpace(const TakenAddressSpace&) = delete;
    TakenAddressSpace& operator=(const TakenAddressSpace&) = delete;

    unsigned long long bytes() const { return bytes_; }
    void release() {
        for (void* block : blocks_) {
            VirtualFreeEx(process_, block, 0, MEM_RELEASE);
        }
        blocks_.clear();
    }

private:
    static constexpr SIZE_T granularity = 64 * 1024;
    HANDLE process_;
    std::vector<void*> blocks_;
    unsigned long long bytes_ = 0;
};

size_t lineCount(HWND window) {
    DWORD_PTR count = 0;
    SendMessageTimeoutW(control(window, results::list), LB_GETCOUNT, 0, 0, SMTO_NORMAL,
                        defaultTimeoutMs, &count);
    return count;
}

std::wstring lineAt(HWND window, size_t index) {
    const HWND list = control(window, results::list);
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(list, LB_GETTEXTLEN, index, 0, SMTO_NORMAL, defaultTimeoutMs,
                             &length)) {
        return {};
    }
    std::wstring line(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&line[0]), SMTO_NORMAL,
                        defaultTimeoutMs, &copied);
    line.resize(copied);
    return line;
}

TEST(EndOfMemory, TheRunIsHeldAndSaysSoKeepsWhatItFoundAndContinuesOnceThereIsMemory) {
    if (sizeof(void*) != 4) {
        GTEST_SKIP() << "a 64-bit program's address space is too large to fill";
    }
    TempFolder root;
    const std::wstring folder = root.makeFolder(L"Many");
    const std::wstring many = lowerCase(folder);
    Lines expected;
    for (int sub = 0; sub < 30; ++sub) {
        const std::wstring name = L"f" + std::to_wstring(100 + sub);
        ASSERT_TRUE(CreateDirectoryW((folder + L"\\" + name).c_str(), nullptr));
        for (int file = 0; file < 1000; ++file) {
            const std::wstring leaf = L"m" + std::to_wstring(10000 + file) + L".txt";
            // Made directly: the driver's makeFile makes every folder on the way for each file.
            const HANDLE made =
                CreateFileW((folder + L"\\" + name + L"\\" + leaf).c_str(), GENERIC_WRITE, 0,
                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(made, INVALID_HANDLE_VALUE);
            CloseHandle(made);
            expected.push_back(many + L"\\" + name + L"\\" + leaf);
        }
    }
    Session session;
    ASSERT_NE(session.dialog(), nullptr);
    ASSERT_EQ(useSearchFolders(session, {folder}), Lines{folder + L"\\"});
    SearchSetup setup;
    setup.findText = L"m1";
    setup.folders = false;
    ASSERT_TRUE(applySetup(session.dialog(), setup));
    HWND window = begin(session);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitForCount(window, 1));

    auto taken = std::make_unique<TakenAddressSpace>(session.processId());
    // Beyond the 2 GiB of a program not marked large-address-aware.
    EXPECT_GT(taken->bytes(), 2500ULL << 20);
    const HWND box = waitForBox(session, window);
    ASSERT_NE(box, nullptr) << "the run did not run out of memory; it shows "
                            << narrow(windowText(control(window, results::status)));
    EXPECT_EQ(windowText(box), L"Sorvane");
    EXPECT_EQ(messageBoxText(box), L"Out of memory");
    const ResultsView held = view(window);
    EXPECT_EQ(held.caption, L"&Continue");
    EXPECT_EQ(held.status, L"Stopped");
    ASSERT_LT(held.lines.size(), expected.size());
    EXPECT_EQ(held.lines, Lines(expected.begin(),
                                expected.begin() + static_cast<std::ptrdiff_t>(held.lines.size())));
    EXPECT_EQ(held.count, L" " + std::to_wstring(held.lines.size()) + L" items found");

    taken.reset();
    ASSERT_TRUE(pressMessageBoxButton(box, IDOK));
    ASSERT_TRUE(clickAndReturn(window, results::run));
    ASSERT_TRUE(waitDone(window, 120000));
    // Reading every line of a done window takes minutes: its modal loop sleeps between messages.
    // Around the line that met the end of memory and at the end of the list: a line lost or
    // listed twice there would move every line after it.
    EXPECT_EQ(windowText(control(window, results::count)),
              L" " + std::to_wstring(expected.size()) + L" items found");
    ASSERT_EQ(lineCount(window), expected.size());
    for (const size_t first : {held.lines.size() - 3, expected.size() - 3}) {
        for (size_t at = first; at < first + 6 && at < expected.size(); ++at) {
            EXPECT_EQ(lineAt(window, at), expected[at]) << "line " << at;
        }
    }
    ASSERT_TRUE(exitResults(window, session.dialog()));
}

} // namespace
} // namespace e2e
