#include "search/read_ahead.h"

#include <process.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "winlayer/lower_case.h"
#include "winlayer/memory_reserve.h"

namespace search {
namespace {

// A folder is read at one go up to this many entries, about 20 ms under Wine; a larger one is
// read on from its open enumeration by the walk. So the walk, waiting for a folder a reader
// has begun, never waits for longer.
constexpr std::size_t entriesAtOneGo = 4096;

// What is read ahead and not yet taken: at most so many folders, and so many bytes.
constexpr std::size_t mostFoldersRead = 256;
constexpr std::size_t mostBytesRead = 16 * 1024 * 1024;

class Locked {
public:
    explicit Locked(CRITICAL_SECTION& section) : section_(section) {
        EnterCriticalSection(&section_);
    }
    ~Locked() { LeaveCriticalSection(&section_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CRITICAL_SECTION& section_;
};

// Waits for event with the section let go. The event is reset under the section first, so that
// whatever sets it under the section afterwards is not lost.
void waitUnlocked(CRITICAL_SECTION& section, HANDLE event) {
    ResetEvent(event);
    LeaveCriticalSection(&section);
    WaitForSingleObject(event, INFINITE);
    EnterCriticalSection(&section);
}

bool isDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

} // namespace

int ReadAhead::readers = 2;
// Measured under Wine on two cores: where a folder opened in about 0.1 ms the readers made the
// walk slower by a third, where one took 0.25 to 0.45 ms two readers halved it.
int ReadAhead::foldersFirst = 32;
std::uint32_t ReadAhead::slowOpenMicroseconds = 200;

void ReadAhead::readersFromEnvironment() {
    char value[16] = {};
    const DWORD length = GetEnvironmentVariableA("SORVANE_READERS", value, sizeof(value));
    if (length == 0 || length >= sizeof(value)) {
        return;
    }
    readers = std::min(std::max(std::atoi(value), 0), 64);
    foldersFirst = 0;
}

ReadAhead::ReadAhead()
    : workChanged_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      folderRead_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    InitializeCriticalSection(&lock_);
}

ReadAhead::~ReadAhead() {
    end();
    CloseHandle(workChanged_);
    CloseHandle(folderRead_);
    DeleteCriticalSection(&lock_);
}

bool ReadAhead::begin(const std::string& rootPath, const std::vector<std::string>& exceptFolders) {
    end();
    if (readers <= 0 || !workChanged_ || !folderRead_) {
        return false;
    }
    try {
        Locked locked(lock_);
        exceptFolders_ = exceptFolders;
        lastJob_ = rootJob;
        if (foldersFirst <= 0) {
            pending_.push_back(Job{rootJob, rootPath, FolderReader()});
        }
        // Made now, so that keeping what a reader has read never needs memory that may be gone
        // by then: each reader may add a folder beyond the bound, and keep one aside.
        read_.reserve(mostFoldersRead + static_cast<std::size_t>(readers));
        stranded_.reserve(static_cast<std::size_t>(readers));
    } catch (const std::bad_alloc&) {
        end();
        return false;
    }
    foldersTimed_ = 0;
    timedTicks_ = 0;
    deciding_ = foldersFirst > 0;
    return deciding_ || startReaders();
}

bool ReadAhead::startReaders() {
    stopping_ = false;
    for (int i = 0; i < readers; ++i) {
        const auto thread = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 0, &ReadAhead::readerMain, this, 0, nullptr));
        if (thread == nullptr) {
            break;
        }
        threads_.push_back(thread);
    }
    if (threads_.empty()) {
        end();
        return false;
    }
    return true;
}

FolderChunk ReadAhead::take(std::uint32_t job, const std::string& levelPath) {
    if (!running()) {
        return readHere(levelPath);
    }
    FolderReader rest;
    {
        Locked locked(lock_);
        if (job != 0) {
            // A reader that has begun on it finishes soon: at most one go of entries.
            while (reading_.count(job) != 0) {
                walkWaiting_ = true;
                waitUnlocked(lock_, folderRead_);
                walkWaiting_ = false;
            }
            const auto found = read_.find(job);
            if (found != read_.end()) {
                FolderChunk chunk = std::move(found->second);
                readBytes_ -= bytesOf(chunk);
                read_.erase(found);
                workChangedLocked();
                return chunk;
            }
            const auto aside = std::find_if(stranded_.begin(), stranded_.end(),
                                            [&](const std::pair<std::uint32_t, FolderChunk>& kept) {
                                                return kept.first == job;
                                            });
            if (aside != stranded_.end()) {
                FolderChunk chunk = std::move(aside->second);
                stranded_.erase(aside);
                return chunk;
            }
            const auto queued = std::find_if(pending_.begin(), pending_.end(),
                                             [&](const Job& pending) { return pending.id == job; });
            if (queued != pending_.end()) {
                rest = std::move(queued->rest);
                pending_.erase(queued);
            }
        }
    }
    // Not read yet: read here and now, and its subfolders ahead; the walk reads the rest of it.
    FolderChunk chunk = readChunk(std::move(rest), levelPath, entriesAtOneGo, [] { return true; });
    Locked locked(lock_);
    try {
        queueLocked(chunk, levelPath);
    } catch (const std::bad_alloc&) {
        // The subfolders left unqueued are read by the walk itself when it enters them.
    }
    return chunk;
}

FolderChunk ReadAhead::readHere(const std::string& levelPath) {
    const auto read = [&] { return readChunk(FolderReader(), levelPath, 1, [] { return true; }); };
    if (!deciding_) {
        return read();
    }
    LARGE_INTEGER before{};
    QueryPerformanceCounter(&before);
    FolderChunk chunk = read();
    LARGE_INTEGER after{};
    QueryPerformanceCounter(&after);
    timedTicks_ += static_cast<std::uint64_t>(after.QuadPart - before.QuadPart);
    if (++foldersTimed_ == foldersFirst) {
        deciding_ = false;
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        const std::uint64_t microseconds = timedTicks_ * 1000000 /
                                           static_cast<std::uint64_t>(frequency.QuadPart) /
                                           static_cast<std::uint64_t>(foldersFirst);
        if (microseconds >= slowOpenMicroseconds) {
            // The subfolders of what was read so far are read by the walk, each queuing its own.
            startReaders();
        }
    }
    return chunk;
}

void ReadAhead::hold(bool held) {
    Locked locked(lock_);
    held_ = held;
    if (!held) {
        workChangedLocked();
    }
}

void ReadAhead::end() {
    if (!threads_.empty()) {
        {
            Locked locked(lock_);
            stopping_ = true;
            SetEvent(workChanged_);
        }
        WaitForMultipleObjects(static_cast<DWORD>(threads_.size()), threads_.data(), TRUE,
                               INFINITE);
        for (HANDLE thread : threads_) {
            CloseHandle(thread);
        }
        threads_.clear();
    }
    Locked locked(lock_);
    pending_.clear();
    reading_.clear();
    read_.clear();
    stranded_.clear();
    readBytes_ = 0;
    held_ = false;
    deciding_ = false;
}

unsigned __stdcall ReadAhead::readerMain(void* self) {
    winlayer::prepareToThrow();
    static_cast<ReadAhead*>(self)->readerLoop();
    return 0;
}

bool ReadAhead::mayStartLocked() const {
    return !held_ && !pending_.empty() && read_.size() < mostFoldersRead &&
           readBytes_ < mostBytesRead;
}

void ReadAhead::readerLoop() {
    for (;;) {
        Job job;
        {
            Locked locked(lock_);
            while (!stopping_ && !mayStartLocked()) {
                waitForWorkLocked();
            }
            if (stopping_) {
                return;
            }
            // Out of memory, a reader reads no more in this walk, which reads whatever the readers
            // leave. It stays until the end: under Wine a thread's own end can need memory.
            try {
                reading_.insert(pending_.back().id);
            } catch (const std::bad_alloc&) {
                idleUntilEndLocked();
                return;
            }
            job = std::move(pending_.back());
            pending_.pop_back();
        }
        FolderChunk chunk;
        bool outOfMemory = false;
        try {
            chunk = readFolder(job);
        } catch (const std::bad_alloc&) {
            // Nothing of the folder was read: not read ahead, it is read by the walk.
            outOfMemory = true;
        }
        Locked locked(lock_);
        reading_.erase(job.id);
        if (!stopping_ && !outOfMemory) {
            outOfMemory = !keepLocked(job, chunk);
        }
        if (walkWaiting_) {
            SetEvent(folderRead_);
        }
        if (outOfMemory) {
            idleUntilEndLocked();
            return;
        }
    }
}

void ReadAhead::idleUntilEndLocked() {
    while (!stopping_) {
        waitForWorkLocked();
    }
}

bool ReadAhead::keepLocked(const Job& job, FolderChunk& chunk) {
    try {
        if (chunk.rest.isOpen()) {
            // The rest of the folder is read after what the walk meets before it. Room first:
            // the enumeration moves into the queue only where nothing can fail any more.
            if (pending_.size() == pending_.capacity()) {
                pending_.reserve(pending_.size() * 2 + 1);
            }
            Job rest{0, job.path, FolderReader()};
            rest.id = ++lastJob_;
            rest.rest = std::move(chunk.rest);
            chunk.continuation = rest.id;
            pending_.push_back(std::move(rest));
        }
        queueLocked(chunk, job.path);
        const std::size_t bytes = bytesOf(chunk);
        // Within the buckets reserved at the beginning, the chunk moves only once its node is had.
        read_.emplace(job.id, std::move(chunk));
        readBytes_ += bytes;
        return true;
    } catch (const std::bad_alloc&) {
        // Within the room reserved at the beginning: the walk takes it from there.
        stranded_.emplace_back(job.id, std::move(chunk));
        return false;
    }
}

// Whether a reader may read its next entry: it waits out a hold, and stops at the end.
bool ReadAhead::readOn() {
    if (held_ && !stopping_) {
        Locked locked(lock_);
        while (held_ && !stopping_) {
            waitForWorkLocked();
        }
    }
    if (stopping_) {
        return false;
    }
    ++readsByReaders_;
    return true;
}

FolderChunk ReadAhead::readFolder(Job& job) {
    if (!readOn()) {
        return FolderChunk();
    }
    return readChunk(std::move(job.rest), job.path, entriesAtOneGo, [this] { return readOn(); });
}

void ReadAhead::queueLocked(FolderChunk& chunk, const std::string& levelPath) {
    const std::string lowerPath = winlayer::lowerCase(levelPath);
    // Pushed last first, so that the first subfolder, which the walk enters first, is read first.
    for (auto entry = chunk.entries.rbegin(); entry != chunk.entries.rend(); ++entry) {
        // The walk enters a link only once it knows the link leads to no folder it is in.
        const bool isFolder = (entry->attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                              (entry->attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
        if (!isFolder || isDotEntry(entry->name)) {
            continue;
        }
        std::string path = lowerPath + entry->name + "\\";
        if (std::find(exceptFolders_.begin(), exceptFolders_.end(), path) != exceptFolders_.end()) {
            continue;
        }
        entry->job = ++lastJob_;
        pending_.push_back(Job{entry->job, std::move(path), FolderReader()});
    }
    workChangedLocked();
}

// Every call on an event is a round trip to the system (under Wine, to its server), costing as
// much as reading a few entries: the event is set only when a reader waits for it.
void ReadAhead::workChangedLocked() {
    if (idleReaders_ > 0) {
        SetEvent(workChanged_);
    }
}

void ReadAhead::waitForWorkLocked() {
    ++idleReaders_;
    waitUnlocked(lock_, workChanged_);
    --idleReaders_;
}

std::size_t ReadAhead::bytesOf(const FolderChunk& chunk) {
    std::size_t bytes = sizeof(chunk) + chunk.entries.capacity() * sizeof(FolderEntry);
    for (const FolderEntry& entry : chunk.entries) {
        bytes += entry.name.capacity() + 1;
    }
    return bytes;
}

} // namespace search
