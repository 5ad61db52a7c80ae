/*
 * Carries out the commands on a found line's item and the copy of every line. Opening goes through
 * the shell, and copying goes through the clipboard. Each clipboard result passes through
 * reportClipboard, which tells the user when the text or file could not be put there. openItem and
 * copyItem first check that the item still exists, while copyItemPath copies the path even when it
 * does not.
 */
#include "results/line_commands.h"

#include <shellapi.h>

#include <cstddef>

#include "results/results_window.h"
#include "winlayer/clipboard.h"
#include "winlayer/error_text.h"
#include "winlayer/message_count.h"
#include "winlayer/services.h"
#include "winlayer/wide_text.h"

namespace results {
namespace {

// Put stays silent, while Busy and NoMemory each show an error box with only an OK button.
void reportClipboard(winlayer::ClipboardResult result) {
    switch (result) {
    case winlayer::ClipboardResult::Put:
        return;
    case winlayer::ClipboardResult::Busy:
        winlayer::messageBox("The clipboard is in use by another program", MB_OK | MB_ICONHAND,
                             std::string());
        return;
    case winlayer::ClipboardResult::NoMemory:
        winlayer::messageBox(winlayer::errorText(winlayer::OutOfMemoryError), MB_OK | MB_ICONHAND,
                             std::string());
        return;
    }
}

const wchar_t lineEnd[] = L"\r\n";
constexpr std::size_t lineEndLength = 2;

} // namespace

void openItem(const LineItem& item) {
    if (!itemStillThere(item)) {
        return;
    }
    const std::wstring path = winlayer::toWide(item.path);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof(execute);
    // Done before it returns; a failure is told by the shell itself.
    execute.fMask = SEE_MASK_FLAG_DDEWAIT;
    execute.hwnd = resultsDialog;
    execute.lpFile = path.c_str();
    execute.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&execute);
    winlayer::noteMessageTaken();
}

void copyItemPath(const LineItem& item) {
    reportClipboard(winlayer::putTextOnClipboard(resultsDialog, winlayer::toWide(item.path)));
}

void copyItem(const LineItem& item) {
    if (itemStillThere(item)) {
        reportClipboard(winlayer::putFileOnClipboard(resultsDialog, winlayer::toWide(item.path)));
    }
}

void copyAllLines() {
    HWND list = resultListHandle;
    // With no list the count is 0, so an empty text of length 0 still goes to the clipboard.
    const LRESULT count = list ? SendMessageW(list, LB_GETCOUNT, 0, 0) : 0;
    std::size_t length = 0;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT lineLength = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // Each line adds its text length plus two for CR LF, and a negative length (LB_ERR) counts
        // as 0; lines "ab" and "cde" give (2+2)+(3+2) = 9 characters.
        length += static_cast<std::size_t>(lineLength > 0 ? lineLength : 0) + lineEndLength;
    }
    // Straight from the list into the clipboard's memory: a copy of millions of lines in
    // between would need as much memory again.
    reportClipboard(winlayer::putTextOnClipboard(resultsDialog, length, [&](wchar_t* text) {
        std::size_t at = 0;
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT also writes a terminating null after the line, which lands where the CR
            // goes next, so a buffer of exactly length characters holds everything.
            const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                                reinterpret_cast<LPARAM>(text + at));
            at += static_cast<std::size_t>(copied > 0 ? copied : 0);
            text[at++] = lineEnd[0];
            text[at++] = lineEnd[1];
        }
    }));
}

} // namespace results
