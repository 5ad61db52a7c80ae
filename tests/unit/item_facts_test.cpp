#include "results/item_facts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

search::ItemFacts factsFor(std::int32_t position) {
    search::ItemFacts facts;
    facts.pathLength = static_cast<std::uint32_t>(position) * 3;
    facts.isFolder = position % 2 == 0;
    facts.sizeBytes = 0xFFFFFFFF00000000ULL + static_cast<std::uint64_t>(position);
    facts.lastWriteTime = UINT64_MAX - static_cast<std::uint64_t>(position);
    return facts;
}

bool same(const search::ItemFacts& a, const search::ItemFacts& b) {
    return a.pathLength == b.pathLength && a.isFolder == b.isFolder && a.sizeBytes == b.sizeBytes &&
           a.lastWriteTime == b.lastWriteTime;
}

// Positions on both sides of a block's end keep their own facts; a position never kept, or
// outside the run, has none; a new run starts with none.
TEST(ItemFacts, KeptByPositionAcrossBlocksAndForgotten) {
    results::forgetItemFacts();
    const std::int32_t kept[] = {1, 2, 4095, 4096, 4097, 8193, 20000};
    for (const std::int32_t position : kept) {
        results::keepItemFacts(position, factsFor(position));
    }
    for (const std::int32_t position : kept) {
        search::ItemFacts facts;
        ASSERT_TRUE(results::itemFactsAt(position, facts)) << position;
        EXPECT_TRUE(same(facts, factsFor(position))) << position;
    }
    search::ItemFacts facts;
    for (const std::int32_t position : {0, -1, 3, 4098, 20001, 1000000}) {
        EXPECT_FALSE(results::itemFactsAt(position, facts)) << position;
    }

    results::keepItemFacts(2, factsFor(3));
    ASSERT_TRUE(results::itemFactsAt(2, facts));
    EXPECT_TRUE(same(facts, factsFor(3)));

    results::forgetItemFacts();
    EXPECT_FALSE(results::itemFactsAt(1, facts));
    EXPECT_FALSE(results::itemFactsAt(20000, facts));
}

} // namespace
