#pragma once

// The UTF-16 form in which a path of the program's ANSI text is handed to the file calls. The
// ANSI calls, and the UTF-16 ones given a plain path, take at most MAX_PATH - 1 units on systems
// without long paths turned on (and always under Wine); the "\\?\" form takes up to 32,767 units
// on every system of the NT family.

#include <string>

namespace winlayer {

// The longest path, in UTF-16 units, that the file calls take in any form.
constexpr std::size_t longestFilePath = 32767;

// path converted with the ANSI code page, in the "\\?\" form (or "\\?\UNC\" for a share) when it
// is too long for the plain form. False, with nothing handed to any call, when even that form
// would be too long: a longer string would be cut by the system's counted strings, naming some
// other file.
bool fileCallPath(const std::string& path, std::wstring& wide);

} // namespace winlayer
