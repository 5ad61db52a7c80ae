#include "results/item_facts.h"

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace results {
namespace {

// One item's facts in five 32-bit words, without padding.
struct PackedFacts {
    std::uint32_t pathAndKind; // keptBit, folderBit and the path length
    std::uint32_t sizeLow;
    std::uint32_t sizeHigh;
    std::uint32_t timeLow;
    std::uint32_t timeHigh;
};
static_assert(sizeof(PackedFacts) == 20, "an item's facts take 20 bytes");

constexpr std::uint32_t keptBit = 0x80000000u;
constexpr std::uint32_t folderBit = 0x40000000u;
constexpr std::uint32_t pathLengthMask = 0x3FFFFFFFu;

// A block holds this many items; a full block is never moved, so a long run never needs one
// piece of memory as large as all its facts.
constexpr std::size_t blockItems = 4096;

std::vector<std::unique_ptr<PackedFacts[]>> blocks;

std::uint32_t low(std::uint64_t value) {
    return static_cast<std::uint32_t>(value);
}

std::uint32_t high(std::uint64_t value) {
    return static_cast<std::uint32_t>(value >> 32);
}

std::uint64_t joined(std::uint32_t highPart, std::uint32_t lowPart) {
    return (static_cast<std::uint64_t>(highPart) << 32) | lowPart;
}

// The slot of position, allocated (zeroed: nothing kept) when its block is missing; null when
// the memory for it cannot be had.
PackedFacts* slotFor(std::int32_t position, bool allocate) {
    if (position < 1) {
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(position) - 1;
    const std::size_t block = index / blockItems;
    if (block >= blocks.size()) {
        if (!allocate) {
            return nullptr;
        }
        try {
            blocks.resize(block + 1);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    std::unique_ptr<PackedFacts[]>& items = blocks[block];
    if (!items && allocate) {
        items.reset(new (std::nothrow) PackedFacts[blockItems]());
    }
    return items ? &items[index % blockItems] : nullptr;
}

} // namespace

void keepItemFacts(std::int32_t position, const search::ItemFacts& facts) {
    PackedFacts* slot = slotFor(position, true);
    if (slot == nullptr) {
        return;
    }
    slot->pathAndKind =
        keptBit | (facts.isFolder ? folderBit : 0) | (facts.pathLength & pathLengthMask);
    slot->sizeLow = low(facts.sizeBytes);
    slot->sizeHigh = high(facts.sizeBytes);
    slot->timeLow = low(facts.lastWriteTime);
    slot->timeHigh = high(facts.lastWriteTime);
}

bool itemFactsAt(std::int32_t position, search::ItemFacts& facts) {
    const PackedFacts* slot = slotFor(position, false);
    if (slot == nullptr || (slot->pathAndKind & keptBit) == 0) {
        return false;
    }
    facts.pathLength = slot->pathAndKind & pathLengthMask;
    facts.isFolder = (slot->pathAndKind & folderBit) != 0;
    facts.sizeBytes = joined(slot->sizeHigh, slot->sizeLow);
    facts.lastWriteTime = joined(slot->timeHigh, slot->timeLow);
    return true;
}

void forgetItemFacts() {
    blocks.clear();
    blocks.shrink_to_fit();
}

} // namespace results
