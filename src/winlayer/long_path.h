#pragma once

// Paths of any length for the wide file functions, which take a path longer than MAX_PATH only
// in its extended form. The ANSI ones, and the wide ones given a plain path, take at most
// MAX_PATH - 1 units on systems without long paths turned on (and always under Wine); the
// extended form takes up to 32,767 units on every system of the NT family.

#include <cstddef>
#include <string>

namespace winlayer {

// The longest path, in UTF-16 units, that the file calls take in any form.
constexpr std::size_t longestFilePath = 32767;

// "\\?\C:\..." or "\\?\UNC\server\share\..." for a full path too long for its plain form;
// any other path as it is.
std::wstring longPathForm(const std::wstring& path);

// path in the program's ANSI code page, converted, in the form longPathForm gives. False, with
// nothing handed to any call, when even that form would be too long: a longer string would be
// cut by the system's counted strings, naming some other file.
bool fileCallPath(const std::string& path, std::wstring& wide);

// Whether a file or folder is at path; when not, errorNumber gets the reason (File not found,
// Path not found, Permission denied, ...).
bool pathExists(const std::wstring& path, int& errorNumber);

} // namespace winlayer
