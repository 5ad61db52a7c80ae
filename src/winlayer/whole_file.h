#pragma once

// A file written whole or not at all: the bytes go to a new file beside the target, which takes
// the target's place only once all of them are on the disk. A failure leaves the target as it
// was and no other file behind.

#include <windows.h>

#include <string>

namespace winlayer {

class WholeFile {
public:
    explicit WholeFile(const std::wstring& target);
    // Removes the new file unless it has taken the target's place.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Adds bytes to the file; after a failure, does nothing.
    void write(const std::string& bytes);

    // Puts the file in the target's place. The Windows error code of the first step that
    // failed, 0 when the target now holds every byte written.
    DWORD finish();

private:
    void flush();
    void fail();

    std::wstring target_;
    std::wstring written_; // the new file beside the target
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::string pending_;
    DWORD failure_ = ERROR_SUCCESS;
};

} // namespace winlayer
