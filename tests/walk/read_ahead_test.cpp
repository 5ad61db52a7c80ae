// Folders read ahead of the walk on other threads: the walk sees what it sees reading every
// folder itself, a held run reads nothing, and an abandoned one leaves no reader behind.

#include "search/folder_walk.h"
#include "search/read_ahead.h"

#include <tlhelp32.h>

#include "walk_fixture.h"

namespace walktest {
namespace {

using Lines = std::vector<std::string>;

// Everything the walk hands its partner, in order: matches, checkpoints and pointer asks.
struct Recorder {
    static Lines events;
    static bool readersRan; // at some checkpoint
    static void reportMatch(const search::FoundItem& item) { events.push_back(item.line); }
    static search::Checkpoint checkpoint() {
        events.push_back("checkpoint");
        readersRan = readersRan || results::readAhead.running();
        return search::Checkpoint::Go;
    }
    static bool keepPointer() {
        events.push_back("pointer");
        return true;
    }
};
Lines Recorder::events;
bool Recorder::readersRan = false;

int threadsOfThisProcess() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    int threads = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        threads += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    }
    CloseHandle(snapshot);
    return threads;
}

class ReadingAhead : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        requestEverything(tree);
        if (tree.unixPath("").empty()) {
            GTEST_SKIP() << "needs Wine's Linux side";
        }
        search::ReadAhead::readers = 2;
    }

    // Folders of many files each, made on the Linux side: a tree the readers take a while for.
    std::string makeManyFiles(int folders, int files) {
        const std::string script = "mkdir Many && for d in $(seq " + std::to_string(folders) +
                                   "); do mkdir Many/d$d && (cd Many/d$d && touch $(seq -f "
                                   "f%g.txt " +
                                   std::to_string(files) + ")) || exit 1; done";
        EXPECT_TRUE(tree.runShell(script));
        return tree.root() + "Many\\";
    }
};

TEST_F(ReadingAhead, TheWalkSeesWhatItSeesReadingEveryFolderItself) {
    // Deep and wide folders, a folder read in several parts, a link, and an except folder.
    tree.makeFile("Mixed\\a\\b\\c\\d\\deep.txt");
    tree.makeFile("Mixed\\left\\x.txt");
    tree.makeFile("Mixed\\skipped\\hidden.txt");
    tree.makeFile("Mixed\\z.txt");
    ASSERT_TRUE(tree.runShell("mkdir Mixed/big && (cd Mixed/big && touch $(seq -f n%g 9000) && "
                              "mkdir sub && touch sub/in.txt) && ln -s \"$PWD/Mixed/left\" "
                              "Mixed/a/link"));
    const std::string mixed = tree.root() + "Mixed\\";
    search::searchRequest.exceptFolders = {lower(mixed) + "skipped\\"};
    const search::WalkCalls calls = {Recorder::reportMatch, Recorder::checkpoint,
                                     Recorder::keepPointer, &results::readAhead};

    // Readers from the start, or after the walk opened three folders itself: started when
    // those opens were slow enough (every open is, for 0 microseconds), and never when no open is.
    struct Case {
        int readers;
        int foldersFirst;
        std::uint32_t slowOpenMicroseconds;
        bool readersRan;
    };
    const Case cases[] = {{0, 0, 0, false},  {1, 0, 0, true}, {2, 0, 0, true},
                          {4, 0, 0, true},   {2, 3, 0, true}, {2, 3, UINT32_MAX, false},
                          {2, 100, 0, false}};
    Lines reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.readers << " readers after " << c.foldersFirst << " folders of "
                     << c.slowOpenMicroseconds << " microseconds");
        search::ReadAhead::readers = c.readers;
        search::ReadAhead::foldersFirst = c.foldersFirst;
        search::ReadAhead::slowOpenMicroseconds = c.slowOpenMicroseconds;
        Recorder::events.clear();
        Recorder::readersRan = false;

        search::walkFolder(mixed, calls);

        if (c.readers == 0) {
            reference = Recorder::events;
            // Every entry but "." and "..": the 9,000 files and sub in big among them.
            ASSERT_GT(reference.size(), 3 * 9000u);
        } else {
            EXPECT_TRUE(Recorder::events == reference) << "the walk went another way";
        }
        EXPECT_EQ(Recorder::readersRan, c.readersRan);
        EXPECT_FALSE(results::readAhead.running());
    }
}

// The reads counted 300 ms into a hold, and two seconds later, when the run goes on.
struct Hold {
    std::uint64_t readsSoonAfter = 0;
    std::uint64_t readsLater = 0;
};
Hold hold;

void CALLBACK goOnAfterTwoSeconds(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    hold.readsLater = results::readAhead.readsByReaders();
    results::runControl.resume = results::Resume::Continue;
    results::runControl.held = 0;
}

void CALLBACK countSoonAfter(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    hold.readsSoonAfter = results::readAhead.readsByReaders();
    SetTimer(nullptr, 0, 2000, goOnAfterTwoSeconds);
}

TEST_F(ReadingAhead, AHeldRunReadsNothing) {
    const std::string many = makeManyFiles(40, 2000);
    hold = Hold();
    // "&Stop" in the first folder of files, once the readers are under way.
    PumpedAction stop(100, [] {
        results::runControl.held = 1;
        results::runControl.resume = results::Resume::Wait;
        SetTimer(nullptr, 0, 300, countSoonAfter);
    });
    const std::uint64_t readsBefore = results::readAhead.readsByReaders();

    search::walkFolder(many, results::runWalkCalls());

    ASSERT_TRUE(stop.done());
    EXPECT_EQ(found().size(), 40u * 2001);
    EXPECT_EQ(hold.readsLater, hold.readsSoonAfter) << "a reader read while the run was held";
    // The readers were still at work when the run was held: the test holds something.
    EXPECT_LT(hold.readsSoonAfter, results::readAhead.readsByReaders());
    EXPECT_GT(hold.readsSoonAfter, readsBefore);
}

TEST_F(ReadingAhead, AbandonEndsEveryReaderAtOnce) {
    const std::string many = makeManyFiles(40, 2000);
    const int threadsBefore = threadsOfThisProcess();
    int threadsWhileReading = 0;
    int threadsAfterClose = 0;
    std::uint64_t readsAtClose = 0;
    // Closing the window abandons the run and ends the readers, as the close command does.
    PumpedAction close(3, [&] {
        threadsWhileReading = threadsOfThisProcess();
        results::runControl.resume = results::Resume::Abandon;
        results::readAhead.end();
        threadsAfterClose = threadsOfThisProcess();
        readsAtClose = results::readAhead.readsByReaders();
    });

    search::walkFolder(many, results::runWalkCalls());

    ASSERT_TRUE(close.done());
    EXPECT_EQ(threadsWhileReading, threadsBefore + 2);
    EXPECT_EQ(threadsAfterClose, threadsBefore);
    EXPECT_EQ(results::readAhead.readsByReaders(), readsAtClose);
    EXPECT_LT(found().size(), 40u * 2001);
}

} // namespace
} // namespace walktest
