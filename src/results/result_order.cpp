/*
 * Turns sort keys into a display order: positions 1..n are sorted by the shared tag sort together
 * with the caller's copied keys.
 */
#include "results/result_order.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "winlayer/sort_with_tags.h"

namespace results {

std::vector<std::int32_t> positionsByKey(std::vector<std::int32_t> keys, std::int32_t count) {
    // A negative count gives an empty order, and a count past keys.size() is capped there.
    const std::size_t n = count < 0 ? 0 : std::min(static_cast<std::size_t>(count), keys.size());
    std::vector<std::int32_t> positions(n);
    std::iota(positions.begin(), positions.end(), 1);
    winlayer::sortWithTags(keys, positions, static_cast<int>(n), false);
    return positions;
}

} // namespace results
