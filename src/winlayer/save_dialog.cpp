#include "winlayer/save_dialog.h"

#include <commdlg.h>

#include <algorithm>

#include "winlayer/message_count.h"
#include "winlayer/wide_text.h"

namespace winlayer {
namespace {

// Room for the longest path the system takes.
constexpr std::size_t longestPath = 32768;

} // namespace

SaveChoice chooseFileToSave(HWND owner, const std::string& title,
                            const std::vector<FileType>& types, const std::string& defaultName,
                            const std::string& defaultExtension) {
    // Pairs of texts, each ended by a zero, and one more zero after the last.
    std::wstring filter;
    for (const FileType& type : types) {
        filter += toWide(type.description) + L'\0' + toWide(type.pattern) + L'\0';
    }
    filter += L'\0';
    std::vector<wchar_t> file(longestPath, L'\0');
    const std::wstring name = toWide(defaultName);
    name.copy(file.data(), std::min(name.size(), file.size() - 1));
    const std::wstring wideTitle = toWide(title);
    const std::wstring extension = toWide(defaultExtension);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = wideTitle.c_str();
    dialog.lpstrDefExt = extension.c_str();
    // The tracking log is written to the current folder, which the dialog would otherwise move.
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_NOCHANGEDIR | OFN_ENABLESIZING;
    const BOOL chosen = GetSaveFileNameW(&dialog);
    noteMessageTaken();
    SaveChoice choice;
    if (chosen) {
        choice.path = file.data();
        choice.typeIndex = dialog.nFilterIndex > 0 ? static_cast<int>(dialog.nFilterIndex) - 1 : 0;
    }
    return choice;
}

} // namespace winlayer
