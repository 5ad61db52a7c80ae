/*
 * Enumerates one folder through the UTF-16 find calls and turns each platform record into a
 * FolderEntry holding the attributes, the size, the write time and a lower-cased ANSI name. open
 * starts the enumeration with "*.*" appended to the level path and hands over the first record,
 * next fetches each later one, and close releases the find handle and the record buffer. pending_
 * is true while a fetched record is still uncopied, so when copyEntry throws std::bad_alloc, the
 * following next() copies that same record instead of fetching past it. A move hands over the
 * handle and the buffer and leaves the source closed.
 */
#include "search/folder_reader.h"

#include <cwchar>

#include "winlayer/long_path.h"
#include "winlayer/lower_case.h"

namespace search {
namespace {

const char allEntries[] = "*.*";

void copyEntry(const WIN32_FIND_DATAW& data, FolderEntry& entry) {
    entry.attributes = data.dwFileAttributes;
    entry.record.sizeHigh = data.nFileSizeHigh;
    entry.record.sizeLow = data.nFileSizeLow;
    entry.record.lastWriteTime =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    // Converted as the ANSI calls convert, into the entry's own buffer: a UTF-16 unit takes at
    // most three bytes in any ANSI code page.
    const int units = static_cast<int>(std::wcslen(data.cFileName));
    // The room is made first and then cut to the bytes written: a 10-unit name gets 30 bytes, then
    // keeps only those the conversion used, and none when it fails and returns 0.
    entry.name.resize(static_cast<size_t>(units) * 3);
    const int bytes = units == 0 ? 0
                                 : WideCharToMultiByte(CP_ACP, 0, data.cFileName, units,
                                                       &entry.name[0], units * 3, nullptr, nullptr);
    entry.name.resize(static_cast<size_t>(bytes));
    winlayer::lowerCaseInPlace(entry.name);
    entry.job = 0;
}

} // namespace

FolderReader::FolderReader(FolderReader&& other) noexcept
    : handle_(other.handle_), found_(std::move(other.found_)), pending_(other.pending_) {
    // The source is left closed, so its destructor does not call FindClose on the handle this
    // object now owns.
    other.handle_ = INVALID_HANDLE_VALUE;
    other.pending_ = false;
}

FolderReader& FolderReader::operator=(FolderReader&& other) noexcept {
    if (this != &other) {
        // Any enumeration this object still holds is ended first, or its find handle would be
        // lost.
        close();
        handle_ = other.handle_;
        found_ = std::move(other.found_);
        pending_ = other.pending_;
        other.handle_ = INVALID_HANDLE_VALUE;
        other.pending_ = false;
    }
    return *this;
}

bool FolderReader::open(const std::string& levelPath, FolderEntry& first) {
    // Opening again ends any earlier enumeration before starting the new one.
    close();
    std::wstring pattern;
    if (!winlayer::fileCallPath(levelPath + allEntries, pattern)) {
        return false;
    }
    found_ = std::make_unique<WIN32_FIND_DATAW>();
    handle_ = FindFirstFileW(pattern.c_str(), found_.get());
    if (handle_ == INVALID_HANDLE_VALUE) {
        // The buffer is dropped with the failed handle, so isOpen() is false and next() returns
        // false.
        found_.reset();
        return false;
    }
    pending_ = true;
    copyEntry(*found_, first);
    pending_ = false;
    return true;
}

bool FolderReader::next(FolderEntry& entry) {
    if (!pending_) {
        // After close() or a failed open() the handle is invalid, so nothing is fetched;
        // FindNextFileW fails at the end of the folder.
        if (handle_ == INVALID_HANDLE_VALUE || !FindNextFileW(handle_, found_.get())) {
            return false;
        }
        pending_ = true;
    }
    copyEntry(*found_, entry);
    pending_ = false;
    return true;
}

void FolderReader::close() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        FindClose(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    found_.reset();
    pending_ = false;
}

} // namespace search
