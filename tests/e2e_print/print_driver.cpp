/*
 * Drives the print tests from the Windows side and reads back what the host's cups-pdf queue made
 * of each print. Host commands run through runHostCommand, and hostOutput captures their output
 * through a file that both sides can see. printJobs, lastPrintJob and waitPrintedJob find the job
 * a print produced by its number above one seen before. readPrintedDocument and pdfWords turn that
 * job's PDF into pages of lines and placed words, and expectedPages builds the pages a list of cut
 * lines should give. reportPrinter runs a separate program that prints and writes down its
 * measurements, which are parsed into a PrinterReport.
 */
#include "print_driver.h"

#include <algorithm>
#include <sstream>

#include "search_driver.h"

namespace e2e {

namespace {

// Opens every expected page, followed by one empty line.
const char* const heading = "List of found files and folders";

// Where cups-pdf writes a job of this user: the home folder of the passwd entry, not $HOME.
std::string pdfOfJob(int job) {
    // Left as a shell glob with command substitutions, so it only works inside a host command; job
    // 7 matches any name ending in "-job_7.pdf" in that PDF folder.
    return "$(getent passwd $(id -u) | cut -d: -f6)/PDF/*-job_" + std::to_string(job) + ".pdf";
}

// getline drops each "\n" but keeps a "\r" before it, and a final newline adds no empty last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Only spaces and carriage returns go, so "ab \r" becomes "ab"; tabs stay.
std::string trimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// pdftotext gives the printer font's hyphen as a soft hyphen (U+00AD in UTF-8).
std::string plainHyphens(std::string text) {
    for (size_t at; (at = text.find("\xC2\xAD")) != std::string::npos;) {
        text.replace(at, 2, "-");
    }
    return text;
}

double numberAttribute(const std::string& element, const std::string& name) {
    const size_t at = element.find(name + "=\"");
    // Gives 0 when the attribute is absent; atof starts just after the opening quote and stops at
    // the closing one, so xMin="72.5" gives 72.5.
    return at == std::string::npos ? 0 : std::atof(element.c_str() + at + name.size() + 2);
}

std::optional<int> intAfter(const std::string& line, const std::string& key) {
    // The key must be followed by a space: "linesPerPage 60" gives 60, while "linesPerPageX 1"
    // gives nothing; stoi throws if no number follows.
    if (line.compare(0, key.size() + 1, key + " ") != 0) {
        return std::nullopt;
    }
    return std::stoi(line.substr(key.size() + 1));
}

} // namespace

std::wstring widen(const std::string& text) {
    // Each byte becomes one wide character, so only ASCII text comes out right.
    return std::wstring(text.begin(), text.end());
}

HWND waitForPrintDialog(DWORD processId, DWORD timeoutMs) {
    return waitForWindow(processId, dialogClass, L"Print", timeoutMs);
}

bool confirmPrint(HWND dialog, bool allPages) {
    // OK is pressed only once the radio button reads checked, so the dialog has taken the choice
    // before it closes.
    if (allPages) {
        click(dialog, printDialog::allPages);
        if (!waitUntil([&] { return checkState(dialog, printDialog::allPages) == BST_CHECKED; })) {
            return false;
        }
    }
    click(dialog, IDOK);
    return waitForClose(dialog);
}

bool cancelPrint(HWND dialog) {
    click(dialog, IDCANCEL);
    return waitForClose(dialog);
}

std::optional<std::string> hostOutput(const std::string& command, DWORD timeoutMs) {
    TempFolder folder;
    const std::wstring file = folder.path() + L"\\output.txt";
    const std::string onHost = hostPath(file);
    // The command runs in a subshell with all of its output sent to the file; there is no result
    // when the folder has no host path or the command exits nonzero.
    if (onHost.empty() || runHostCommand("(" + command + ") > '" + onHost + "'", timeoutMs) != 0) {
        return std::nullopt;
    }
    return readFile(file);
}

std::vector<int> printJobs() {
    std::vector<int> jobs;
    const std::string prefix = std::string(printQueue) + "-";
    // "|| true" keeps an empty or missing listing from failing hostOutput; listed lines look like
    // "queue-12 ...", and atoi reads the number after the prefix.
    const auto listing = hostOutput("lpstat -W all -o " + std::string(printQueue) + " || true");
    for (const std::string& line : splitLines(listing.value_or(""))) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            jobs.push_back(std::atoi(line.c_str() + prefix.size()));
        }
    }
    return jobs;
}

int lastPrintJob() {
    const std::vector<int> jobs = printJobs();
    // 0 when nothing is listed, so waiting for a job after 0 takes any job.
    return jobs.empty() ? 0 : *std::max_element(jobs.begin(), jobs.end());
}

// Takes the lowest job number above after, so two prints made after the same mark are found in
// order, then polls until lpstat lists it as completed and its PDF exists; the number found is
// returned whatever the wait's outcome, and 0 if none appeared.
int waitPrintedJob(int after, DWORD timeoutMs) {
    int job = 0;
    waitUntil(
        [&] {
            for (int id : printJobs()) {
                if (id > after && (job == 0 || id < job)) {
                    job = id;
                }
            }
            if (job == 0) {
                return false;
            }
            const std::string queue = printQueue;
            // The space after the number in the grep pattern keeps job 1 from matching job 12.
            return runHostCommand("lpstat -W completed -o " + queue + " | grep -q '^" + queue +
                                  "-" + std::to_string(job) + " ' && ls " + pdfOfJob(job) +
                                  " >/dev/null 2>&1") == 0;
        },
        timeoutMs);
    return job;
}

std::optional<PrintedDocument> readPrintedDocument(int job) {
    const auto name = hostOutput("basename " + pdfOfJob(job));
    const auto info = hostOutput("pdfinfo " + pdfOfJob(job));
    // Read beyond the page's edges as well: the PDF printer places text a few units wider than
    // the printer's font measures it, so a line cut at the printable width can end past the edge.
    const auto text =
        hostOutput("pdftotext -layout -x 0 -y 0 -W 10000 -H 10000 " + pdfOfJob(job) + " -");
    if (!name || !info || !text) {
        return std::nullopt;
    }
    PrintedDocument document;
    // basename prints one line; trimming drops a "\r" or trailing spaces.
    document.fileName = trimRight(splitLines(*name).empty() ? "" : splitLines(*name).front());
    for (const std::string& line : splitLines(*info)) {
        if (line.compare(0, 6, "Title:") == 0) {
            // The title is what follows the spaces after "Title:".
            document.title = line.substr(line.find_first_not_of(' ', 6));
        }
        if (line.compare(0, 6, "Pages:") == 0) {
            document.pageCount = std::atoi(line.c_str() + 6);
        }
    }
    // pdftotext ends every page with a form feed.
    std::string pageText;
    // Characters collect until a form feed closes the page, so each form feed yields one page.
    for (char c : *text) {
        if (c != '\f') {
            pageText += c;
            continue;
        }
        std::vector<std::string> lines;
        for (const std::string& line : splitLines(pageText)) {
            lines.push_back(asLaidOut(plainHyphens(trimRight(line))));
        }
        // Blank lines at a page's foot are dropped, so pages compare by their text alone.
        while (!lines.empty() && lines.back().empty()) {
            lines.pop_back();
        }
        document.pages.push_back(lines);
        pageText.clear();
    }
    return document;
}

std::string asLaidOut(const std::string& line) {
    const size_t text = line.find_first_not_of(' ');
    // A leading indent of any width becomes one space, so "    abc" gives " abc"; unindented and
    // all-space lines stay as they are.
    return text == std::string::npos || text == 0 ? line : " " + line.substr(text);
}

std::vector<PdfWord> pdfWords(int job) {
    std::vector<PdfWord> words;
    const auto xml = hostOutput("pdftotext -bbox " + pdfOfJob(job) + " -");
    int page = 0;
    for (const std::string& line : splitLines(xml.value_or(""))) {
        // Counted on each page element, so words on the first page carry page 1.
        if (line.find("<page ") != std::string::npos) {
            ++page;
        }
        const size_t open = line.find("<word ");
        const size_t close = line.find('>', open);
        const size_t end = line.find("</word>", close);
        if (open == std::string::npos || close == std::string::npos || end == std::string::npos) {
            continue;
        }
        // The element's attributes, up to its closing bracket, give the word's position, and the
        // text up to "</word>" gives the word itself.
        const std::string element = line.substr(open, close - open);
        words.push_back({page, numberAttribute(element, "xMin"), numberAttribute(element, "yMin"),
                         plainHyphens(line.substr(close + 1, end - close - 1))});
    }
    return words;
}

bool writePagePicture(int job, const std::string& hostFile) {
    const size_t slash = hostFile.rfind('/');
    const std::string folder = hostFile.substr(0, slash);
    // pdftoppm with -singlefile adds ".png" itself, so "out/a.png" is passed as "out/a"; only page
    // 1 is drawn, at 100 dots per inch.
    std::string root = hostFile;
    if (root.size() > 4 && root.compare(root.size() - 4, 4, ".png") == 0) {
        root.resize(root.size() - 4);
    }
    return runHostCommand("mkdir -p '" + folder + "' && pdftoppm -png -r 100 -f 1 -l 1 " +
                              "-singlefile " + pdfOfJob(job) + " '" + root + "'",
                          60000) == 0;
}

std::optional<PrinterReport> reportPrinter(const std::vector<std::string>& lines) {
    TempFolder folder;
    const std::wstring linesFile = folder.path() + L"\\lines.txt";
    const std::wstring reportFile = folder.path() + L"\\report.txt";
    {
        std::string text;
        for (const std::string& line : lines) {
            // The program reads the lines with CRLF endings.
            text += line + "\r\n";
        }
        HANDLE file = CreateFileW(linesFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    // The job is credited to the report only when a higher number than this one appears.
    const int before = lastPrintJob();
    Program program(windowsPath(PRINTER_REPORT_EXE), folder.path(),
                    L"\"" + linesFile + L"\" \"" + reportFile + L"\"");
    if (!program.started()) {
        return std::nullopt;
    }
    HWND dialog = waitForPrintDialog(program.processId());
    // The program must show its Print dialog, be confirmed and exit with 0, or there is no report.
    if (dialog == nullptr || !confirmPrint(dialog) || program.waitExit() != DWORD{0}) {
        return std::nullopt;
    }
    PrinterReport report;
    report.job = lastPrintJob() > before ? lastPrintJob() : 0;
    for (const std::string& line : splitLines(readFile(reportFile))) {
        const std::string text = line.substr(0, line.size() - (line.back() == '\r' ? 1 : 0));
        if (text.compare(0, 8, "printer ") == 0) {
            report.printer = text.substr(8);
        } else if (auto v = intAfter(text, "printableWidth")) {
            report.printableWidth = *v;
        } else if (auto v = intAfter(text, "printableHeight")) {
            report.printableHeight = *v;
        } else if (auto v = intAfter(text, "physicalWidth")) {
            report.physicalWidth = *v;
        } else if (auto v = intAfter(text, "physicalHeight")) {
            report.physicalHeight = *v;
        } else if (auto v = intAfter(text, "pixelsPerInchY")) {
            report.pixelsPerInchY = *v;
        } else if (auto v = intAfter(text, "lineHeight")) {
            report.lineHeight = *v;
        } else if (auto v = intAfter(text, "lineGap")) {
            report.lineGap = *v;
        } else if (auto v = intAfter(text, "linesPerPage")) {
            report.linesPerPage = *v;
        } else if (auto v = intAfter(text, "error")) {
            report.error = *v;
        } else if (text.compare(0, 6, "width ") == 0) {
            report.widths.push_back(std::stod(text.substr(6)));
            report.cuts.emplace_back();
        } else if (text.compare(0, 6, "piece ") == 0 && !report.cuts.empty()) {
            report.cuts.back().push_back(text.substr(6));
        }
    }
    return report;
}

std::vector<std::vector<std::string>>
expectedPages(const std::vector<std::vector<std::string>>& cuts, int linesPerPage) {
    std::vector<std::vector<std::string>> pages;
    // Starting full makes the first group open a page, whose heading and empty line count as 2
    // used lines. A group is never split: with linesPerPage 4 and groups {a}, {b,c}, {d}, page one
    // gets heading, "", a, b, c (5 lines) and d starts page two.
    int used = linesPerPage;
    for (const std::vector<std::string>& printed : cuts) {
        if (used >= linesPerPage) {
            pages.push_back({heading, ""});
            used = 2;
        }
        for (const std::string& line : printed) {
            pages.back().push_back(line);
            ++used;
        }
    }
    return pages;
}

} // namespace e2e
