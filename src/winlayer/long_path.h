#pragma once

// Paths of any length for the wide file functions, which take a path longer than MAX_PATH only
// in its extended form.

#include <string>

namespace winlayer {

// "\\?\C:\..." or "\\?\UNC\server\share\..." for a full path too long for its plain form;
// any other path as it is.
std::wstring longPathForm(const std::wstring& path);

// Whether a file or folder is at path; when not, errorNumber gets the reason (File not found,
// Path not found, Permission denied, ...).
bool pathExists(const std::wstring& path, int& errorNumber);

} // namespace winlayer
