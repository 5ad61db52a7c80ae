#pragma once

// Which folder a path leads to, whatever name or link it is reached by: the volume's serial
// number and the folder's index on it.

#include <cstdint>
#include <string>

namespace search {

struct FolderIdentity {
    std::uint32_t volume = 0;
    std::uint32_t indexHigh = 0;
    std::uint32_t indexLow = 0;
};

bool operator==(const FolderIdentity& a, const FolderIdentity& b);

// The identity of the folder at path (links followed); false when it can't be opened.
bool folderIdentity(const std::string& path, FolderIdentity& identity);

} // namespace search
