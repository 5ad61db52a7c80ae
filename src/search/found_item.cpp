/*
 * Builds the FoundItem for a matched file or folder: the line the list shows, the size and date
 * sort keys, and the facts kept beside them. A file's line gets a rounded kilobyte count and a
 * month/day/year date appended only when the request asks for them. Dates come from the write
 * time, a count of 100-nanosecond intervals since 1601, turned into a Julian day number and from
 * there into a UTC calendar date.
 */
#include "search/found_item.h"

#include "winlayer/numbers.h"

namespace search {

namespace {

constexpr std::uint64_t intervalsPerSecond = 10000000ULL;
constexpr std::uint64_t secondsPerDay = 86400;
constexpr std::uint64_t intervalsPerDay = secondsPerDay * intervalsPerSecond;
// The Julian day number of 1 January 1601, the day the write time counts from.
constexpr std::int64_t julianDayOf1601 = 2305814;

} // namespace

FoundItem makeFolderItem(const std::string& folderText, const FindRecord& record) {
    FoundItem item{folderText, 0, 0, {}};
    // The walk hands folders in with a trailing "\", which the length leaves out: "c:\a\" counts
    // 4.
    const bool endsInSeparator = !folderText.empty() && folderText.back() == '\\';
    item.facts.pathLength =
        static_cast<std::uint32_t>(folderText.size() - (endsInSeparator ? 1 : 0));
    item.facts.isFolder = true;
    item.facts.lastWriteTime = record.lastWriteTime;
    return item;
}

FoundItem makeFileItem(const std::string& levelPath, const std::string& entryName,
                       const FindRecord& record, const SearchRequest& request) {
    FoundItem item{levelPath + entryName, 0, 0, {}};
    item.facts.pathLength = static_cast<std::uint32_t>(item.line.size());
    // The full 64-bit size is kept here even when the line cannot show it.
    item.facts.sizeBytes = (static_cast<std::uint64_t>(record.sizeHigh) << 32) | record.sizeLow;
    item.facts.lastWriteTime = record.lastWriteTime;
    // The size field holds only the low 32 bits; a file of 4 GiB or more shows no size.
    if (request.showSizes && record.sizeHigh == 0) {
        // sizeKey stays 0 whenever no size is shown.
        item.sizeKey = kilobytes(record.sizeLow);
        item.line += "," + winlayer::numberText(item.sizeKey) + " KB";
    }
    if (request.showDates) {
        const DateText date = formatDateText(record.lastWriteTime);
        item.line += ", " + date.text;
        item.dateKey = date.dateKey;
    }
    return item;
}

// Rounds half up to whole kilobytes, never below 1: 0 or 511 bytes give 1, 1535 gives 1, and 1536
// gives 2.
std::int32_t kilobytes(std::uint32_t sizeLow) {
    std::uint32_t q = sizeLow / 1024;
    if (sizeLow % 1024 >= 512) {
        ++q;
    }
    return winlayer::maxOf(static_cast<std::int32_t>(q), std::int32_t{1});
}

// Traced for write time 0: jdn 2305814, a 2337858, b 64, c 306, d 0, e 306, m 10, so the year is
// 1601, the month is 1 and the day is 1. m counts months from March, so m of 10 or 11 is January
// or February of the next year.
UtcTime utcTime(std::uint64_t lastWriteTime) {
    // Fliegel and Van Flandern: Julian Day Number to Gregorian date, all divisions truncating.
    const std::int64_t jdn =
        static_cast<std::int64_t>(lastWriteTime / intervalsPerDay) + julianDayOf1601;
    const std::int64_t a = jdn + 32044;
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - (146097 * b) / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - (1461 * d) / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    const auto secondOfDay =
        static_cast<std::int64_t>(lastWriteTime % intervalsPerDay / intervalsPerSecond);
    UtcTime time;
    time.year = 100 * b + d - 4800 + m / 10;
    time.month = m + 3 - 12 * (m / 10);
    time.day = e - (153 * m + 2) / 5 + 1;
    time.hour = secondOfDay / 3600;
    time.minute = secondOfDay / 60 % 60;
    time.second = secondOfDay % 60;
    return time;
}

DateText formatDateText(std::uint64_t lastWriteTime) {
    const UtcTime date = utcTime(lastWriteTime);
    DateText result;
    result.text = winlayer::zeroPadded(static_cast<int>(date.month), "00") + "/" +
                  winlayer::zeroPadded(static_cast<int>(date.day), "00") + "/" +
                  winlayer::zeroPadded(static_cast<int>(date.year), "0000");
    // The key is YYYYMMDD, so comparing keys as integers orders by date: 1601-01-01 gives
    // 16010101.
    result.dateKey = static_cast<std::int32_t>(date.year * 10000 + date.month * 100 + date.day);
    return result;
}

std::string countText(std::int32_t n) {
    return winlayer::numberText(n) + " items found";
}

} // namespace search
