/*
 * Converts a path to the wide form Windows file calls take, adding the long-path prefix only when
 * it reaches MAX_PATH characters.
 */
#include "winlayer/file_call_path.h"

#include <windows.h>

#include "winlayer/wide_text.h"

namespace winlayer {

bool fileCallPath(const std::string& path, std::wstring& wide) {
    wide = toWide(path);
    if (wide.size() < MAX_PATH) {
        return true;
    }
    const bool alreadyLong = wide.compare(0, 4, L"\\\\?\\") == 0;
    const bool share = !alreadyLong && wide.compare(0, 2, L"\\\\") == 0;
    if (share) {
        // \\server\share becomes \\?\UNC\server\share.
        wide.replace(0, 2, L"\\\\?\\UNC\\");
    } else if (!alreadyLong) {
        wide.insert(0, L"\\\\?\\");
    }
    // False when even the prefixed path exceeds longestFilePath.
    return wide.size() <= longestFilePath;
}

} // namespace winlayer
