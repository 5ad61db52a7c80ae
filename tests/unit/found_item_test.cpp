/*
 * Tests how sizes and file times become shown kilobytes and dates, how a found item's line, sort
 * keys and facts are built from a folder path or a file record, and the count label text.
 */
#include "search/found_item.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace search;

namespace {

// File times count 100-nanosecond intervals, ten million per second.
constexpr std::uint64_t intervalsPerSecond = 10000000ULL;
constexpr std::uint64_t intervalsPerDay = 86400 * intervalsPerSecond;
// 1 January 1970 00:00 UTC as a file time.
constexpr std::uint64_t unixEpoch = 116444736000000000ULL;
// 31 January 2020 00:00 UTC: 18292 days after 1 January 1970.
constexpr std::uint64_t jan31of2020 = unixEpoch + 18292 * intervalsPerDay;

SearchRequest showing(bool sizes, bool dates) {
    SearchRequest request;
    request.showSizes = sizes;
    request.showDates = dates;
    return request;
}

} // namespace

// Bytes over 1024 round half up: 1536 is 1.5 KB and gives 2, while 1535 gives 1. Zero bytes still
// show as 1 KB, and the largest 32-bit size, just under 4194304 KB, rounds up to it.
TEST(Kilobytes, HalvesRoundUpAndEmptyIsOne) {
    EXPECT_EQ(kilobytes(0), 1);
    EXPECT_EQ(kilobytes(511), 1);
    EXPECT_EQ(kilobytes(512), 1);
    EXPECT_EQ(kilobytes(1535), 1);
    EXPECT_EQ(kilobytes(1536), 2);
    EXPECT_EQ(kilobytes(2047), 2);
    EXPECT_EQ(kilobytes(4294967295U), 4194304);
}

TEST(FormatDateText, EpochAndDayBoundary) {
    const DateText epoch = formatDateText(0);
    EXPECT_EQ(epoch.text, "01/01/1601");
    EXPECT_EQ(epoch.dateKey, 16010101);

    // 23:30 on the 31st and the last interval before midnight stay on the 31st, midnight is the
    // 1st, and 29 days later lands on 29 February since 2020 is a leap year.
    const DateText lateEvening =
        formatDateText(jan31of2020 + (23 * 3600 + 1800) * intervalsPerSecond);
    EXPECT_EQ(lateEvening.text, "01/31/2020");
    EXPECT_EQ(lateEvening.dateKey, 20200131);
    EXPECT_EQ(formatDateText(jan31of2020 + intervalsPerDay - 1).text, "01/31/2020");
    EXPECT_EQ(formatDateText(jan31of2020 + intervalsPerDay).text, "02/01/2020");
    EXPECT_EQ(formatDateText(unixEpoch - 1).text, "12/31/1969");
    EXPECT_EQ(formatDateText(jan31of2020 + 29 * intervalsPerDay).text, "02/29/2020");
}

TEST(FormatDateText, LargestFileTimeStaysDefined) {
    // The date key reads as year times 10000 plus month times 100 plus day, so a five-digit year
    // of at least 60000 puts it above 600000000.
    const DateText last = formatDateText(UINT64_MAX);
    EXPECT_EQ(last.text.size(), 11u); // a five-digit year is written in full
    EXPECT_GT(last.dateKey, 600000000);
}

TEST(MakeItem, FolderLineIsThePathAlone) {
    const FoundItem folder = makeFolderItem("c:\\projects\\old\\", FindRecord{0, 0, jan31of2020});
    EXPECT_EQ(folder.line, "c:\\projects\\old\\");
    EXPECT_EQ(folder.sizeKey, 0);
    EXPECT_EQ(folder.dateKey, 0);
}

// The facts say where the path ends whatever the line shows after it (a name may hold ", "),
// and keep the whole size and time that the line rounds or leaves out.
TEST(MakeItem, FactsHoldThePathEndAndTheWholeSizeAndTime) {
    const FoundItem folder = makeFolderItem("c:\\a, b\\", FindRecord{0, 0, jan31of2020 + 7});
    EXPECT_EQ(folder.line.substr(0, folder.facts.pathLength), "c:\\a, b");
    EXPECT_TRUE(folder.facts.isFolder);
    EXPECT_EQ(folder.facts.sizeBytes, 0u);
    EXPECT_EQ(folder.facts.lastWriteTime, jan31of2020 + 7);

    // The record's first two fields are the high and low 32 bits of the size: 1 and 5 make
    // 0x100000005.
    const FindRecord huge{1, 5, jan31of2020 + 3};
    for (const bool sizes : {false, true}) {
        const FoundItem file = makeFileItem("C:\\x\\", "a, 1 kb.txt", huge, showing(sizes, true));
        EXPECT_EQ(file.line.substr(0, file.facts.pathLength), "C:\\x\\a, 1 kb.txt");
        EXPECT_FALSE(file.facts.isFolder);
        EXPECT_EQ(file.facts.sizeBytes, 0x100000005u);
        EXPECT_EQ(file.facts.lastWriteTime, jan31of2020 + 3);
    }
}

TEST(MakeItem, FileLineParts) {
    // 12 × 1024 bytes shows as 12 KB with key 12; with both parts off, the line is the path alone
    // and both keys are 0.
    const FindRecord record{0, 12 * 1024, jan31of2020};
    const std::string level = "C:\\Projects\\old\\";
    const FoundItem both = makeFileItem(level, "notes.txt", record, showing(true, true));
    EXPECT_EQ(both.line, "C:\\Projects\\old\\notes.txt, 12 KB, 01/31/2020");
    EXPECT_EQ(both.sizeKey, 12);
    EXPECT_EQ(both.dateKey, 20200131);
    EXPECT_EQ(makeFileItem(level, "notes.txt", record, showing(false, true)).line,
              "C:\\Projects\\old\\notes.txt, 01/31/2020");
    EXPECT_EQ(makeFileItem(level, "notes.txt", record, showing(true, false)).line,
              "C:\\Projects\\old\\notes.txt, 12 KB");
    const FoundItem plain = makeFileItem(level, "notes.txt", record, showing(false, false));
    EXPECT_EQ(plain.line, "C:\\Projects\\old\\notes.txt");
    EXPECT_EQ(plain.sizeKey, 0);
    EXPECT_EQ(plain.dateKey, 0);
}

TEST(MakeItem, FourGibibytesAndMoreShowNoSize) {
    // A high part of 1 means at least 4 GiB, so the size is left out and its key is 0 even though
    // sizes are shown; file time 0 prints as 01/01/1601.
    const FindRecord huge{1, 0, 0};
    const FoundItem item = makeFileItem("c:\\", "disk.img", huge, showing(true, true));
    EXPECT_EQ(item.line, "c:\\disk.img, 01/01/1601");
    EXPECT_EQ(item.sizeKey, 0);
}

TEST(CountText, NumberTextThenWords) {
    EXPECT_EQ(countText(1), " 1 items found");
    EXPECT_EQ(countText(12), " 12 items found");
    EXPECT_EQ(countText(0), " 0 items found");
}
