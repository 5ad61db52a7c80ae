/*
 * Builds the pieces of a saved list file: the fixed texts, CSV quoting, the UTC time text and one
 * CSV row per item.
 */
#include "results/list_file.h"

#include "winlayer/numbers.h"

namespace results {

const char byteOrderMark[] = "\xEF\xBB\xBF";
const char lineEnd[] = "\r\n";
const char csvHeading[] = "Path,Size in bytes,Last written (UTC)\r\n";

std::string csvField(const std::string& text) {
    // Quoting is needed only when the text holds a comma, a quote or a line break; for example,
    // a,"b becomes "a,""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string isoUtcText(std::uint64_t lastWriteTime) {
    const search::UtcTime time = search::utcTime(lastWriteTime);
    using winlayer::zeroPadded;
    return zeroPadded(static_cast<int>(time.year), "0000") + "-" +
           zeroPadded(static_cast<int>(time.month), "00") + "-" +
           zeroPadded(static_cast<int>(time.day), "00") + "T" +
           zeroPadded(static_cast<int>(time.hour), "00") + ":" +
           zeroPadded(static_cast<int>(time.minute), "00") + ":" +
           zeroPadded(static_cast<int>(time.second), "00") + "Z";
}

std::string csvRow(const std::string& path, const search::ItemFacts& facts) {
    // A folder leaves its size empty, so a file named a,b of 10 bytes gives the row "a,b",10,
    // followed by its time and CR LF.
    const std::string size = facts.isFolder ? std::string() : std::to_string(facts.sizeBytes);
    return csvField(path) + "," + size + "," + isoUtcText(facts.lastWriteTime) + lineEnd;
}

} // namespace results
