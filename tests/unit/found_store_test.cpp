#include "results/found_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "search/found_item.h"

namespace {

using results::FoundStore;

struct Item {
    std::string line;
    std::int32_t sizeKey;
    std::int32_t dateKey;
};

// Lines of every kind the store holds differently: files whose keys give their size and date
// part, folders, lines whose end looks like such a part without the keys for it, bytes of any
// value, lines longer than a text block, and lines equal to or a beginning of the one before.
std::vector<Item> mixedItems() {
    search::SearchRequest request;
    request.showSizes = true;
    request.showDates = true;
    search::FindRecord record;
    std::vector<Item> items;
    for (int i = 0; i < 150; ++i) {
        const std::string folder = "c:\\data\\f" + std::to_string(i / 7) + "\\";
        record.sizeLow = static_cast<std::uint32_t>(i * 997);
        record.sizeHigh = i % 50 == 3 ? 1 : 0;
        record.lastWriteTime = 132249870000000000ULL + static_cast<std::uint64_t>(i) * 864000000000;
        request.showDates = i % 11 != 5;
        const search::FoundItem file =
            search::makeFileItem(folder, "n" + std::to_string(i) + ".txt", record, request);
        items.push_back({file.line, file.sizeKey, file.dateKey});
        if (i % 7 == 0) {
            items.push_back({folder, 0, 0});
        }
    }
    items.push_back({"c:\\x, 5 KB", 0, 0});
    items.push_back({"c:\\x, 5 KB", 6, 0});
    items.push_back({"c:\\x, 01/02/2003", 0, 20030102});
    items.push_back({"", 0, 0});
    items.push_back({"", 7, 0});
    items.push_back({std::string("c:\\\x80\xff\x01\0z", 8), 0, 0});
    items.push_back({"c:\\" + std::string(70000, 'a') + ", 9 KB", 9, 0});
    items.push_back({"c:\\" + std::string(70000, 'a') + "b", 0, 0});
    items.push_back({"c:\\" + std::string(69999, 'a'), 0, 0});
    items.push_back({"c:\\" + std::string(69999, 'a'), 0, 0});
    for (int i = 0; i < 40; ++i) {
        items.push_back({"d:\\" + std::string(static_cast<size_t>(i), 'q'), 0, -i});
    }
    // Keys as far apart as they can be, one after the other.
    items.push_back({"e:\\min", INT32_MIN, INT32_MAX});
    items.push_back({"e:\\max", INT32_MAX, INT32_MIN});
    items.push_back({"e:\\min", INT32_MIN, INT32_MAX});
    return items;
}

TEST(FoundStore, GivesBackEveryLineAndKeyFromAnyPlace) {
    const std::vector<Item> items = mixedItems();
    FoundStore store;
    for (const Item& item : items) {
        ASSERT_TRUE(store.append(item.line, item.sizeKey, item.dateKey));
    }
    ASSERT_EQ(store.size(), items.size());
    std::string line = "left over";
    for (size_t i = 0; i < items.size(); ++i) {
        store.lineAt(i, line);
        ASSERT_EQ(line, items[i].line) << "item " << i;
    }
    for (const size_t first : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17},
                               items.size() - 1, items.size()}) {
        FoundStore::Reader reader(store, first);
        for (size_t i = first; i < items.size(); ++i) {
            ASSERT_TRUE(reader.next(line));
            ASSERT_EQ(line, items[i].line) << "from " << first << ", item " << i;
        }
        EXPECT_FALSE(reader.next(line));
    }
    const std::vector<std::int32_t> sizes = store.sizeKeys(items.size() + 5);
    const std::vector<std::int32_t> dates = store.dateKeys(items.size() - 1);
    ASSERT_EQ(sizes.size(), items.size());
    ASSERT_EQ(dates.size(), items.size() - 1);
    for (size_t i = 0; i < dates.size(); ++i) {
        EXPECT_EQ(sizes[i], items[i].sizeKey) << "item " << i;
        EXPECT_EQ(dates[i], items[i].dateKey) << "item " << i;
    }
}

// What the keys give is exactly the end of the walk's own line for the file.
TEST(FoundStore, KeysGiveTheSizeAndDatePartOfAFileLine) {
    search::SearchRequest request;
    search::FindRecord record;
    for (const bool sizes : {false, true}) {
        for (const bool dates : {false, true}) {
            for (const std::uint32_t size : {0u, 1536u, 99999999u, 4294967295u}) {
                for (const std::uint64_t time : {0ULL, 132249870000000000ULL, ~0ULL}) {
                    request.showSizes = sizes;
                    request.showDates = dates;
                    record.sizeLow = size;
                    record.lastWriteTime = time;
                    const search::FoundItem item =
                        search::makeFileItem("c:\\d\\", "f.txt", record, request);
                    char tail[results::lineTailRoom];
                    EXPECT_EQ(item.line, "c:\\d\\f.txt" + std::string(tail, results::writeLineTail(
                                                                                tail, item.sizeKey,
                                                                                item.dateKey)));
                }
            }
        }
    }
}

// A reader made at the end reads what is appended after it; an item prepared but not committed
// is not there; a cleared store starts again.
TEST(FoundStore, OnlyCommittedItemsCountAndClearStartsAgain) {
    FoundStore store;
    FoundStore::Reader late(store, 0);
    const std::string dropped = "c:\\dropped.txt";
    ASSERT_TRUE(store.prepare(dropped, 0, 0));
    const std::string kept = "c:\\kept.txt";
    ASSERT_TRUE(store.prepare(kept, 3, 0));
    EXPECT_EQ(store.size(), 0u);
    store.commit();
    std::string line;
    ASSERT_TRUE(late.next(line));
    EXPECT_EQ(line, kept);
    EXPECT_FALSE(late.next(line));

    store.clear();
    EXPECT_EQ(store.size(), 0u);
    ASSERT_TRUE(store.append("c:\\again", 0, 0));
    store.lineAt(0, line);
    EXPECT_EQ(line, "c:\\again");
}

} // namespace
