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
    bucketStart.assign(buckets + 1, 0);
    memberBucket.resize(count);
    for (std::uint32_t m = 0; m < count; ++m) {
        const BroadPhaseProxy& p = proxies[members[m]];
        memberBucket[m] = bucketOf(cellOf(p.x, p.z));
        ++bucketStart[memberBucket[m] + 1];
    }
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
    packed.resize(count);
    for (std::uint32_t m = 0; m < count; ++m) {
        const std::uint32_t i = members[m];
        const BroadPhaseProxy& p = proxies[i];
        packed[bucketStart[memberBucket[m]]++] = {p.x, p.y, p.z, p.radius, p.layer, i, cellOf(p.x, p.z)};
    }
    // The fill moved every start to the next bucket's start; shift them back.
    for (std::uint32_t b = buckets; b > 0; --b) bucketStart[b] = bucketStart[b - 1];
    bucketStart[0] = 0;
}

template <class Visit>
void BroadPhaseGrid::Level::forEachIn(Cell c, const Visit& visit) const {
    const std::uint32_t b = bucketOf(c);
    for (std::uint32_t k = bucketStart[b]; k < bucketStart[b + 1]; ++k) {
        if (packed[k].cell == c) visit(k);  // other cells may share the bucket
    }
}

template <class Visit>
void BroadPhaseGrid::Level::forEachNear(float x, float z, float reach, const Visit& visit) const {
    if (packed.empty()) return;
    const Cell lo = cellOf(x - reach, z - reach);
    const Cell hi = cellOf(x + reach, z + reach);
    const std::uint64_t covered = std::uint64_t(hi.x - lo.x + 1) * std::uint64_t(hi.z - lo.z + 1);
    if (covered > packed.size()) {
        for (std::uint32_t k = 0; k < packed.size(); ++k) visit(k);
        return;
    }
    for (std::int32_t cz = lo.z; cz <= hi.z; ++cz) {
        for (std::int32_t cx = lo.x; cx <= hi.x; ++cx) forEachIn({cx, cz}, visit);
    }
}

void BroadPhaseGrid::query(const std::vector<BroadPhaseProxy>& proxies, const BroadPhaseProxy& sphere,
                           std::vector<std::uint32_t>& out) const {
    (void)proxies;  // the grid holds its own copy of what it was built from
    const Packed probe{sphere.x, sphere.y, sphere.z, sphere.radius, sphere.layer, 0, {0, 0}};
    for (const Level* level : {&fine_, &coarse_}) {
        level->forEachNear(sphere.x, sphere.z, sphere.radius + 0.5f * level->cellSize, [&](std::uint32_t k) {
            if (overlap(level->packed[k], probe)) out.push_back(level->packed[k].index);
        });
    }
}

void BroadPhaseGrid::pairsWithin(const Level& level, const LayerMatrix& layers,
                                 std::vector<std::uint64_t>& pairs) const {
    // Every member is at most half a cell in radius, so partners sit in the 3×3 cells around it. A pair is
    // reported from the member that comes first in the packed order.
    const std::uint32_t count = static_cast<std::uint32_t>(level.packed.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        const Packed& a = level.packed[k];
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                level.forEachIn({a.cell.x + dx, a.cell.z + dz}, [&](std::uint32_t other) {
                    const Packed& b = level.packed[other];
                    if (other > k && layers.meets(a.layer, b.layer) && overlap(a, b)) addPair(a.index, b.index, pairs);
                });
            }
        }
    }
}

void BroadPhaseGrid::findPairs(const std::vector<BroadPhaseProxy>& proxies, const LayerMatrix& layers,
                               std::vector<std::uint64_t>& pairs) {
    pairs.clear();
    const std::uint32_t count = static_cast<std::uint32_t>(proxies.size());
    fine_.members.clear();
    coarse_.members.clear();
    if (count < 2) {
        fine_.packed.clear();
        coarse_.packed.clear();
        return;
    }

    double radiusSum = 0.0;
    for (const BroadPhaseProxy& p : proxies) radiusSum += p.radius;
    const float fineCell = std::max(4.0f * static_cast<float>(radiusSum / count), 1e-3f);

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

    pairsWithin(fine_, layers, pairs);
    pairsWithin(coarse_, layers, pairs);

    // Large against small: the fine cells within reach of each large volume.
    for (const Packed& large : coarse_.packed) {
        fine_.forEachNear(large.x, large.z, large.radius + 0.5f * fine_.cellSize, [&](std::uint32_t k) {
            const Packed& small = fine_.packed[k];
            if (layers.meets(large.layer, small.layer) && overlap(large, small)) addPair(large.index, small.index, pairs);
        });
    }
}

}  // namespace engine
