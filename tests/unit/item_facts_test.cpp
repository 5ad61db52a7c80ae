#include "results/item_facts.h"

#include <gtest/gtest.h>

namespace {

search::ItemFacts factsFor(std::int32_t position) {
    return {static_cast<std::uint32_t>(position) * 3, position % 2 == 0,
            0xFFFFFFFF00000000ULL + static_cast<std::uint64_t>(position),
            UINT64_MAX - static_cast<std::uint64_t>(position)};
}

// Positions on both sides of a block's end keep their own facts, whole; a position never kept,
// or outside the run, has none; a new run starts with none.
TEST(ItemFacts, KeptByPositionAcrossBlocksAndForgotten) {
    results::forgetItemFacts();
    const std::int32_t kept[] = {1, 4095, 4096, 4097, 20000};
    for (const std::int32_t position : kept) {
        results::keepItemFacts(position, factsFor(position));
    }
    search::ItemFacts facts;
    for (const std::int32_t position : kept) {
        ASSERT_TRUE(results::itemFactsAt(position, facts)) << position;
        const search::ItemFacts expected = factsFor(position);
        EXPECT_EQ(facts.pathLength, expected.pathLength);
        EXPECT_EQ(facts.isFolder, expected.isFolder);
        EXPECT_EQ(facts.sizeBytes, expected.sizeBytes);
        EXPECT_EQ(facts.lastWriteTime, expected.lastWriteTime);
    }
    for (const std::int32_t position : {0, -1, 2, 4098, 20001}) {
        EXPECT_FALSE(results::itemFactsAt(position, facts)) << position;
    }
    results::forgetItemFacts();
    EXPECT_FALSE(results::itemFactsAt(1, facts));
}

} // namespace
