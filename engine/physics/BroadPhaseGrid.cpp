#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

BroadPhaseGrid::Cell BroadPhaseGrid::Level::cellOf(float x, float z) const {
    return {static_cast<std::int32_t>(std::floor(x * inverseCellSize)),
            static_cast<std::int32_t>(std::floor(z * inverseCellSize))};
}

std::uint32_t BroadPhaseGrid::Level::bucketOf(Cell c) const {
    const std::uint32_t h = static_cast<std::uint32_t>(c.x) * 73856093u ^ static_cast<std::uint32_t>(c.z) * 19349663u;
    return h & bucketMask;
}

void BroadPhaseGrid::Level::build(const std::vector<BroadPhaseProxy>& proxies, float size) {
    cellSize = std::max(size, 1e-3f);
    inverseCellSize = 1.0f / cellSize;
    const std::uint32_t count = static_cast<std::uint32_t>(members.size());
    std::uint32_t buckets = 64;
    while (buckets < 2 * count) buckets *= 2;
    bucketMask = buckets - 1;
    cells.resize(count);
    bucketStart.assign(buckets + 1, 0);
    for (std::uint32_t m = 0; m < count; ++m) {
        const BroadPhaseProxy& p = proxies[members[m]];
        cells[m] = cellOf(p.x, p.z);
        ++bucketStart[bucketOf(cells[m]) + 1];
    }
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
    sorted.resize(count);
    for (std::uint32_t m = 0; m < count; ++m) sorted[bucketStart[bucketOf(cells[m])]++] = m;
    // The fill moved every start to the next bucket's start; shift them back.
    for (std::uint32_t b = buckets; b > 0; --b) bucketStart[b] = bucketStart[b - 1];
    bucketStart[0] = 0;
}

template <class Visit>
void BroadPhaseGrid::Level::forEachIn(Cell c, const Visit& visit) const {
    const std::uint32_t b = bucketOf(c);
    for (std::uint32_t k = bucketStart[b]; k < bucketStart[b + 1]; ++k) {
        const std::uint32_t m = sorted[k];
        if (cells[m] == c) visit(m);  // other cells may share the bucket
    }
}

void BroadPhaseGrid::testPair(std::uint32_t i, std::uint32_t j, const std::vector<BroadPhaseProxy>& proxies,
                              const LayerMatrix& layers, std::vector<std::uint64_t>& pairs) const {
    const BroadPhaseProxy& a = proxies[i];
    const BroadPhaseProxy& b = proxies[j];
    if (!layers.meets(a.layer, b.layer)) return;
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const float reach = a.radius + b.radius;
    if (dx * dx + dy * dy + dz * dz >= reach * reach) return;
    pairs.push_back(i < j ? (std::uint64_t(i) << 32 | j) : (std::uint64_t(j) << 32 | i));
}

void BroadPhaseGrid::pairsWithin(const Level& level, const std::vector<BroadPhaseProxy>& proxies,
                                 const LayerMatrix& layers, std::vector<std::uint64_t>& pairs) const {
    // Every member is at most half a cell in radius, so partners sit in the 3×3 cells around it.
    const std::uint32_t count = static_cast<std::uint32_t>(level.members.size());
    for (std::uint32_t m = 0; m < count; ++m) {
        const Cell home = level.cells[m];
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                level.forEachIn({home.x + dx, home.z + dz}, [&](std::uint32_t other) {
                    if (other > m) testPair(level.members[m], level.members[other], proxies, layers, pairs);
                });
            }
        }
    }
}

void BroadPhaseGrid::findPairs(const std::vector<BroadPhaseProxy>& proxies, const LayerMatrix& layers,
                               std::vector<std::uint64_t>& pairs) {
    pairs.clear();
    const std::uint32_t count = static_cast<std::uint32_t>(proxies.size());
    if (count < 2) return;

    double radiusSum = 0.0;
    for (const BroadPhaseProxy& p : proxies) radiusSum += p.radius;
    const float fineCell = std::max(4.0f * static_cast<float>(radiusSum / count), 1e-3f);

    fine_.members.clear();
    coarse_.members.clear();
    float largestRadius = 0.0f;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (2.0f * proxies[i].radius <= fineCell) {
            fine_.members.push_back(i);
        } else {
            coarse_.members.push_back(i);
            largestRadius = std::max(largestRadius, proxies[i].radius);
        }
    }
    fine_.build(proxies, fineCell);
    coarse_.build(proxies, 2.0f * largestRadius);

    pairsWithin(fine_, proxies, layers, pairs);
    pairsWithin(coarse_, proxies, layers, pairs);

    // Large against small: the fine cells within reach of the large volume, or every small one if fewer.
    const std::size_t smallCount = fine_.members.size();
    for (std::uint32_t l : coarse_.members) {
        const BroadPhaseProxy& p = proxies[l];
        const float reach = p.radius + 0.5f * fine_.cellSize;
        const Cell lo = fine_.cellOf(p.x - reach, p.z - reach);
        const Cell hi = fine_.cellOf(p.x + reach, p.z + reach);
        const std::uint64_t covered = std::uint64_t(hi.x - lo.x + 1) * std::uint64_t(hi.z - lo.z + 1);
        if (covered > smallCount) {
            for (std::uint32_t j : fine_.members) testPair(l, j, proxies, layers, pairs);
            continue;
        }
        for (std::int32_t z = lo.z; z <= hi.z; ++z) {
            for (std::int32_t x = lo.x; x <= hi.x; ++x) {
                fine_.forEachIn({x, z}, [&](std::uint32_t m) { testPair(l, fine_.members[m], proxies, layers, pairs); });
            }
        }
    }
}

}  // namespace engine
