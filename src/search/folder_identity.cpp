#include "search/folder_identity.h"

#include <windows.h>

#include "winlayer/long_path.h"
#include "winlayer/handles.h"

namespace search {

bool operator==(const FolderIdentity& a, const FolderIdentity& b) {
    return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

bool folderIdentity(const std::string& path, FolderIdentity& identity) {
    std::wstring wide;
    if (!winlayer::fileCallPath(path, wide)) {
        return false;
    }
    // Backup semantics open a folder; reading its attributes needs no other right, so a folder
    // whose entries are denied still tells who it is.
    const HANDLE opened = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return false;
    }
    const winlayer::KernelHandle folder(opened);
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(folder.get(), &information)) {
        return false;
    }
    identity.volume = information.dwVolumeSerialNumber;
    identity.indexHigh = information.nFileIndexHigh;
    identity.indexLow = information.nFileIndexLow;
    return true;
}

} // namespace search
