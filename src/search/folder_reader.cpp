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
    entry.name.resize(static_cast<size_t>(units) * 3);
    const int bytes = units == 0 ? 0
                                 : WideCharToMultiByte(CP_ACP, 0, data.cFileName, units,
                                                       &entry.name[0], units * 3, nullptr, nullptr);
    entry.name.resize(static_cast<size_t>(bytes));
    winlayer::lowerCaseInPlace(entry.name);
    entry.job = 0;
}

} // namespace

FolderReader::FolderReader(FolderReader&& other) noexcept : handle_(other.handle_) {
    other.handle_ = INVALID_HANDLE_VALUE;
}

FolderReader& FolderReader::operator=(FolderReader&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    return *this;
}

bool FolderReader::open(const std::string& levelPath, FolderEntry& first) {
    close();
    std::wstring pattern;
    if (!winlayer::fileCallPath(levelPath + allEntries, pattern)) {
        return false;
    }
    WIN32_FIND_DATAW data;
    handle_ = FindFirstFileW(pattern.c_str(), &data);
    if (handle_ == INVALID_HANDLE_VALUE) {
        return false;
    }
    copyEntry(data, first);
    return true;
}

bool FolderReader::next(FolderEntry& entry) {
    WIN32_FIND_DATAW data;
    if (handle_ == INVALID_HANDLE_VALUE || !FindNextFileW(handle_, &data)) {
        return false;
    }
    copyEntry(data, entry);
    return true;
}

void FolderReader::close() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        FindClose(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
}

} // namespace search
