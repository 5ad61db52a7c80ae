#include "results/list_file.h"

#include <gtest/gtest.h>

namespace {

// 31 January 2020 23:30:05 UTC as a file time.
constexpr std::uint64_t lateOnJan31of2020 =
    116444736000000000ULL + (18292ULL * 86400 + 23 * 3600 + 30 * 60 + 5) * 10000000ULL;

// Quotes exactly where a reader would otherwise split or end a field; a folder has no size; a
// size of 4 GiB or more is written in full; times are UTC to the second, fractions dropped.
TEST(ListFile, CsvRows) {
    const struct {
        std::string path;
        search::ItemFacts facts;
        std::string row;
    } cases[] = {
        {"c:\\r.pdf",
         {0, false, 421888, lateOnJan31of2020 + 9999999},
         "c:\\r.pdf,421888,2020-01-31T23:30:05Z\r\n"},
        {"c:\\a, \"b\"", {0, false, 0, 0}, "\"c:\\a, \"\"b\"\"\",0,1601-01-01T00:00:00Z\r\n"},
        {"c:\\\xE6\x97\xA5",
         {0, true, 0, lateOnJan31of2020},
         "c:\\\xE6\x97\xA5,,2020-01-31T23:30:05Z\r\n"},
        {"c:\\disk.img",
         {0, false, 0x100000000ULL, 0},
         "c:\\disk.img,4294967296,1601-01-01T00:00:00Z\r\n"},
        {"c:\\odd\r\nname", {0, false, 1, 0}, "\"c:\\odd\r\nname\",1,1601-01-01T00:00:00Z\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(results::csvRow(c.path, c.facts), c.row) << c.path;
    }
}

} // namespace
