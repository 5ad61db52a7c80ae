/*
 * Writes a file through a uniquely named temporary beside the target. The constructor creates the
 * temporary, write gathers bytes, and flush sends them in pieces of at most 64 KiB. finish forces
 * everything to disk and moves the temporary over the target. failure_ holds the first error; once
 * it is set, later steps skip their work and finish returns it.
 */
#include "winlayer/whole_file.h"

#include <algorithm>

#include "winlayer/long_path.h"

namespace winlayer {
namespace {

// Bytes gathered before each write.
constexpr std::string::size_type writeSize = 1 << 16;

// Names tried for the new file, should earlier ones be taken.
constexpr unsigned newNameTries = 100;

} // namespace

WholeFile::WholeFile(const std::wstring& target) : target_(longPathForm(target)) {
    // For example, target C:\a\out.txt in process 4242 tries C:\a\out.txt.4242-0.tmp, then -1 and
    // so on up to -99. CREATE_NEW fails on a name that exists, and any other error ends the loop
    // at once.
    const std::wstring stem = target + L"." + std::to_wstring(GetCurrentProcessId());
    for (unsigned n = 0; n < newNameTries && file_ == INVALID_HANDLE_VALUE; ++n) {
        written_ = longPathForm(stem + L"-" + std::to_wstring(n) + L".tmp");
        file_ = CreateFileW(written_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    if (file_ == INVALID_HANDLE_VALUE) {
        failure_ = GetLastError();
        // Cleared so the destructor has no file to delete.
        written_.clear();
    }
}

WholeFile::~WholeFile() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
    }
    if (!written_.empty()) {
        DeleteFileW(written_.c_str());
    }
}

void WholeFile::write(const std::string& bytes) {
    if (failure_ != ERROR_SUCCESS) {
        return;
    }
    pending_ += bytes;
    if (pending_.size() >= writeSize) {
        flush();
    }
}

void WholeFile::flush() {
    std::string::size_type done = 0;
    while (failure_ == ERROR_SUCCESS && done < pending_.size()) {
        const DWORD part =
            static_cast<DWORD>(std::min<std::string::size_type>(pending_.size() - done, writeSize));
        DWORD written = 0;
        if (!WriteFile(file_, pending_.data() + done, part, &written, nullptr)) {
            fail();
        } else if (written == 0) {
            failure_ = ERROR_DISK_FULL;
        }
        done += written;
    }
    pending_.clear();
}

void WholeFile::fail() {
    const DWORD code = GetLastError();
    // GetLastError may return 0 here; substituting a nonzero code keeps failure_ set, so every
    // later step still sees the failure.
    failure_ = code == ERROR_SUCCESS ? ERROR_WRITE_FAULT : code;
}

DWORD WholeFile::finish() {
    if (failure_ == ERROR_SUCCESS) {
        flush();
    }
    if (failure_ == ERROR_SUCCESS && !FlushFileBuffers(file_)) {
        fail();
    }
    if (file_ != INVALID_HANDLE_VALUE) {
        if (!CloseHandle(file_) && failure_ == ERROR_SUCCESS) {
            fail();
        }
        file_ = INVALID_HANDLE_VALUE;
    }
    if (failure_ == ERROR_SUCCESS &&
        !MoveFileExW(written_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail();
    }
    // After the move the temporary name no longer exists, so clearing it keeps the destructor from
    // deleting anything.
    if (failure_ == ERROR_SUCCESS) {
        written_.clear();
    }
    return failure_;
}

} // namespace winlayer
