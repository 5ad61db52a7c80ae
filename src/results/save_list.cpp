#include "results/save_list.h"

#include <windows.h>

#include <string>

#include "results/found_line.h"
#include "results/list_file.h"
#include "results/results_ids.h"
#include "results/results_window.h"
#include "winlayer/controls.h"
#include "winlayer/error_text.h"
#include "winlayer/save_dialog.h"
#include "winlayer/services.h"
#include "winlayer/wide_text.h"
#include "winlayer/whole_file.h"

namespace results {
namespace {

const std::vector<winlayer::FileType> listTypes = {
    {"Text (*.txt)", "*.txt"},
    {"CSV (*.csv)", "*.csv"},
};
constexpr int csvType = 1;

bool endsWith(const std::wstring& path, const wchar_t* extension) {
    const std::wstring tail = path.size() >= 4 ? path.substr(path.size() - 4) : std::wstring();
    return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, tail.c_str(), -1, extension, -1) ==
           CSTR_EQUAL;
}

// By the name's extension; by the type chosen in the dialog for a name with another.
bool savesCsv(const winlayer::SaveChoice& choice) {
    if (endsWith(choice.path, L".csv")) {
        return true;
    }
    return !endsWith(choice.path, L".txt") && choice.typeIndex == csvType;
}

std::string utf8(const std::string& text) {
    return winlayer::toUtf8(winlayer::toWide(text));
}

// The row of the line at position: its item's, or, for a line whose facts could not be kept,
// the whole line as the path. "None found" stands for no item and gets no row.
std::string csvRowAt(int position) {
    LineItem item;
    if (lineItemAt(position, item)) {
        return csvRow(utf8(item.path), item.facts);
    }
    if (foundPositionAt(position) == 0) {
        return std::string();
    }
    return csvField(utf8(winlayer::listItemText(resultsDialog, IDC_RESULT_LIST, position))) + ",," +
           lineEnd;
}

void writeList(winlayer::WholeFile& file, bool csv) {
    file.write(byteOrderMark);
    if (csv) {
        file.write(csvHeading);
    }
    const int count =
        static_cast<int>(winlayer::sendToControl(resultsDialog, IDC_RESULT_LIST, LB_GETCOUNT));
    for (int position = 1; position <= count; ++position) {
        if (csv) {
            file.write(csvRowAt(position));
        } else {
            file.write(utf8(winlayer::listItemText(resultsDialog, IDC_RESULT_LIST, position)) +
                       lineEnd);
        }
    }
}

} // namespace

void saveList() {
    const winlayer::SaveChoice choice =
        winlayer::chooseFileToSave(resultsDialog, "Save list as", listTypes, "found", "txt");
    // The window may have been closed while the dialog was open.
    if (choice.path.empty() || resultsDialog == nullptr) {
        return;
    }
    const HCURSOR previousPointer = winlayer::setPointer(winlayer::WaitPointer);
    DWORD failure = ERROR_SUCCESS;
    {
        winlayer::WholeFile file(choice.path);
        writeList(file, savesCsv(choice));
        failure = file.finish();
    }
    winlayer::setPointer(reinterpret_cast<INT_PTR>(previousPointer));
    if (failure != ERROR_SUCCESS) {
        const int errorNumber = winlayer::errorNumberFromWindowsCode(failure);
        winlayer::messageBox("The list could not be saved as\r\n" +
                                 winlayer::fromWide(choice.path) + "\r\n" +
                                 winlayer::errorLine(errorNumber),
                             MB_OK | MB_ICONHAND, std::string());
    }
}

} // namespace results
