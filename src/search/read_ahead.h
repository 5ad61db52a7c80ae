#pragma once

// Reading folders ahead of the walk on other threads. Opening a folder costs far more than
// reading an entry, and most of that is waiting; while the walk on the user-interface thread
// handles one folder's entries, readers open and read the folders it will enter next, in the
// order it will enter them. The readers only read: they hand over entries, nothing else, and
// touch no window, no found item and nothing of the run.
//
// Reading ahead pays only where opening a folder waits (a disk, a network): where it is quick,
// the hand-overs cost more than they save. So the walk opens its first folders itself, timing
// them, and starts the readers only when those opens were slow.
//
// A folder is read ahead in parts of at most so many entries, each part read on from where the
// one before it ended, with the same enumeration: the walk sees exactly what one reading of the
// folder gives. What is read ahead and not yet taken stays under a fixed bound of folders and
// bytes; the folder the walk needs next is read whatever the bound, by the walk itself when no
// reader has started on it.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "search/folder_reader.h"

namespace search {

class ReadAhead {
public:
    // How many readers a walk starts; 0 reads every folder on the walk's own thread.
    static int readers;
    // How many folders the walk opens itself before it decides on readers (0: they start with
    // the walk), and the time an open of those must take on average for them to start.
    static int foldersFirst;
    static std::uint32_t slowOpenMicroseconds;
    // SORVANE_READERS=n, for tests and measurements: n readers, from the start of every walk.
    static void readersFromEnvironment();

    ReadAhead();
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Begins a walk of the tree below rootPath (a level path), to be read ahead leaving out the
    // folders whose lower-cased path (ending in "\") is one of exceptFolders and every link to a
    // folder. Returns false, reading nothing ahead, when there are to be no readers, or they
    // were to start now and none could.
    bool begin(const std::string& rootPath, const std::vector<std::string>& exceptFolders);

    // The part of a folder that job (0: a folder never queued) stands for, whose level path is
    // levelPath: as read ahead, or read now by the calling thread. While readers read, its
    // subfolders are queued for reading, and so is the rest of the folder when a reader read the
    // part; while none do, it is the folder's first entry, the walk reading on entry by entry.
    FolderChunk take(std::uint32_t job, const std::string& levelPath);

    // While held, no reader reads: one in the middle of a folder waits before its next entry.
    void hold(bool held);

    // Stops the readers and waits for them to end; what they read and nobody took is dropped.
    // Safe to call at any time, also when nothing was begun.
    void end();

    bool running() const { return !threads_.empty(); }

    // The folders and entries the readers have read since the program started.
    std::uint64_t readsByReaders() const { return readsByReaders_.load(); }

    // The job of the folder the walk enters first.
    static constexpr std::uint32_t rootJob = 1;

private:
    struct Job {
        std::uint32_t id = 0;
        std::string path;
        FolderReader rest; // open when the job is the rest of a folder read in part
    };

    bool startReaders();
    // Reads the folder on the calling thread, timing it while the readers are still to decide.
    FolderChunk readHere(const std::string& levelPath);
    static unsigned __stdcall readerMain(void* self);
    void readerLoop();
    bool mayStartLocked() const;
    bool readOn();
    FolderChunk readFolder(Job& job);
    // Keeps what a reader read of job for the walk; false when the memory for it could not be
    // had, and then it is kept aside, where the walk finds it all the same.
    bool keepLocked(const Job& job, FolderChunk& chunk);
    void queueLocked(FolderChunk& chunk, const std::string& levelPath);
    void workChangedLocked();
    void waitForWorkLocked();
    // A reader that ran out of memory waits here until the readers end.
    void idleUntilEndLocked();
    static std::size_t bytesOf(const FolderChunk& chunk);

    CRITICAL_SECTION lock_;
    // Set, for the readers that wait, when one may find new work: a job queued, room made, the
    // hold ended, the end.
    HANDLE workChanged_;
    // Set, when the walk waits, whenever a reader has finished a folder.
    HANDLE folderRead_;
    std::vector<HANDLE> threads_;

    // The folders the walk has opened itself so far while deciding, and their time.
    bool deciding_ = false;
    int foldersTimed_ = 0;
    std::uint64_t timedTicks_ = 0;

    // Under lock_.
    std::vector<Job> pending_; // the back is read first
    std::unordered_set<std::uint32_t> reading_;
    std::unordered_map<std::uint32_t, FolderChunk> read_;
    // Read by a reader that then ran out of memory: at most one for each reader.
    std::vector<std::pair<std::uint32_t, FolderChunk>> stranded_;
    std::size_t readBytes_ = 0;
    std::uint32_t lastJob_ = 0;
    std::vector<std::string> exceptFolders_;
    int idleReaders_ = 0;
    bool walkWaiting_ = false;

    std::atomic<bool> held_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> readsByReaders_{0};
};

} // namespace search
