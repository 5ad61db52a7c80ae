/*
 * Rewrites wide paths that are too long for the plain form into the extended form. fileCallPath
 * and pathExists both pass their path through longPathForm before checking its length or calling
 * the system.
 */
#include "winlayer/long_path.h"

#include <windows.h>

#include "winlayer/error_text.h"
#include "winlayer/wide_text.h"

namespace winlayer {

std::wstring longPathForm(const std::wstring& path) {
    // A path of MAX_PATH - 1 units or fewer already fits the plain form.
    if (path.size() < MAX_PATH) {
        return path;
    }
    const bool drivePath = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
    if (drivePath) {
        return L"\\\\?\\" + path;
    }
    // A path already in "\\?\" form also begins with two backslashes, and is left as it is.
    const bool networkPath =
        path.compare(0, 2, L"\\\\") == 0 && path.compare(0, 4, L"\\\\?\\") != 0;
    if (networkPath) {
        return L"\\\\?\\UNC\\" + path.substr(2);
    }
    return path;
}

bool fileCallPath(const std::string& path, std::wstring& wide) {
    wide = longPathForm(toWide(path));
    // Measured after the prefix is added, so the "\\?\UNC\" units count toward the limit.
    return wide.size() <= longestFilePath;
}

bool pathExists(const std::wstring& path, int& errorNumber) {
    if (GetFileAttributesW(longPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
        errorNumber = NoError;
        return true;
    }
    errorNumber = errorNumberFromWindowsCode(GetLastError());
    return false;
}

} // namespace winlayer
