#pragma once

// The facts of every found item of the run (where its path ends in its line, its size in bytes
// and its last-write time), by found position. Each item costs a fixed 20 bytes, kept in large
// blocks: no heap block per item.

#include <cstdint>

#include "search/found_item.h"

namespace results {

// Keeps the facts of the item found at position (from 1), replacing what that position held.
// When memory for them cannot be had, the position is left without facts.
void keepItemFacts(std::int32_t position, const search::ItemFacts& facts);

// The facts kept for position; false when it has none.
bool itemFactsAt(std::int32_t position, search::ItemFacts& facts);

// Every position is left without facts, for a new run.
void forgetItemFacts();

} // namespace results
