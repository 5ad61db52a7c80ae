#pragma once

// The standard dialog in which the user names a file to save.

#include <windows.h>

#include <string>
#include <vector>

namespace winlayer {

struct FileType {
    std::string description; // "Text (*.txt)"
    std::string pattern;     // "*.txt"
};

struct SaveChoice {
    std::wstring path; // empty when the user cancelled
    int typeIndex = 0; // of the type chosen in the dialog, from 0
};

// The dialog owned by owner, offering types; a name typed without an extension gets the chosen
// type's (defaultExtension, without its ".", as the types' first). The dialog asks before a file
// is replaced, and the program's current folder stays as it was.
SaveChoice chooseFileToSave(HWND owner, const std::string& title,
                            const std::vector<FileType>& types, const std::string& defaultName,
                            const std::string& defaultExtension);

} // namespace winlayer
