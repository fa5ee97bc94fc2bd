#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
bool usable(const BroadPhaseProxy& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.radius);
}
// Cell coordinates saturate far out (a stray volume shares the outermost cells instead of overflowing).
std::int32_t cellCoordinate(float v) {
    constexpr float kLimit = 1 << 30;
    // The floor of the clamped value, by truncation and a step down for negative fractions (no library call).
    const float c = std::clamp(v, -kLimit, kLimit);
    const auto t = static_cast<std::int32_t>(c);
    return static_cast<float>(t) > c ? t - 1 : t;
}
bool inLayerSet(std::uint32_t set, std::int32_t layer) {
    return layer >= 0 && layer < LayerMatrix::kLayers && (set >> layer & 1u) != 0;
}
}  // namespace

BroadPhaseGrid::Cell BroadPhaseGrid::Level::cellOf(float x, float z) const {
    return {cellCoordinate(x * inverseCellSize), cellCoordinate(z * inverseCellSize)};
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
    memberCell.resize(count);
    for (std::uint32_t m = 0; m < count; ++m) {
        const BroadPhaseProxy& p = proxies[members[m]];
        memberCell[m] = cellOf(p.x, p.z);
        memberBucket[m] = bucketOf(memberCell[m]);
        ++bucketStart[memberBucket[m]];
    }
    // Running totals make each entry the end of its bucket; filling backwards from there leaves it at the start,
    // with every bucket's members in their original order.
    std::uint32_t total = 0;
    for (std::uint32_t b = 0; b <= buckets; ++b) {
        total += bucketStart[b];
        bucketStart[b] = total;
    }
    packed.resize(count);
    for (std::uint32_t m = count; m-- > 0;) {
        const std::uint32_t i = members[m];
        const BroadPhaseProxy& p = proxies[i];
        packed[--bucketStart[memberBucket[m]]] = {p.x, p.y, p.z, p.radius, p.layer, i, memberCell[m]};
    }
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
    const std::uint64_t covered = (std::uint64_t(std::int64_t(hi.x) - lo.x) + 1) * (std::uint64_t(std::int64_t(hi.z) - lo.z) + 1);
    if (covered > packed.size()) {
        for (std::uint32_t k = 0; k < packed.size(); ++k) visit(k);
        return;
    }
    for (std::int32_t cz = lo.z; cz <= hi.z; ++cz) {
        for (std::int32_t cx = lo.x; cx <= hi.x; ++cx) forEachIn({cx, cz}, visit);
    }
}

void BroadPhaseGrid::query(const BroadPhaseProxy& sphere, std::vector<std::uint32_t>& out) const {
    if (!usable(sphere)) return;
    const Packed probe{sphere.x, sphere.y, sphere.z, sphere.radius, sphere.layer, 0, {0, 0}};
    for (const Level* level : {&fine_, &coarse_}) {
        level->forEachNear(sphere.x, sphere.z, sphere.radius + 0.5f * level->cellSize, [&](std::uint32_t k) {
            if (overlap(level->packed[k], probe)) out.push_back(level->packed[k].index);
        });
    }
}

void BroadPhaseGrid::chooseSeekers(const LayerMatrix& layers) {
    // A greedy cover: for every pair of present layers that meet and is not covered yet, the side with fewer
    // volumes seeks (a layer that meets itself always seeks).
    seekingLayers_ = 0;
    for (int a = 0; a < LayerMatrix::kLayers; ++a) {
        if (!layerCounts_[a]) continue;
        for (int b = a; b < LayerMatrix::kLayers; ++b) {
            if (!layerCounts_[b] || !layers.meets(a, b)) continue;
            if (inLayerSet(seekingLayers_, a) || inLayerSet(seekingLayers_, b)) continue;
            seekingLayers_ |= 1u << (layerCounts_[a] <= layerCounts_[b] ? a : b);
        }
    }
}

void BroadPhaseGrid::pairsWithin(const Level& level, const LayerMatrix& layers,
                                 std::vector<std::uint64_t>& pairs) const {
    // Every member is at most half a cell in radius, so partners sit in the 3×3 cells around it. When both sides
    // seek, the pair is reported from the one that comes first in the packed order.
    const std::uint32_t count = static_cast<std::uint32_t>(level.packed.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        const Packed& a = level.packed[k];
        if (!inLayerSet(seekingLayers_, a.layer)) continue;
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                level.forEachIn({a.cell.x + dx, a.cell.z + dz}, [&](std::uint32_t other) {
                    const Packed& b = level.packed[other];
                    if (other == k || (other < k && inLayerSet(seekingLayers_, b.layer))) return;
                    if (layers.meets(a.layer, b.layer) && overlap(a, b)) addPair(a.index, b.index, pairs);
                });
            }
        }
    }
}

void BroadPhaseGrid::findPairs(const std::vector<BroadPhaseProxy>& proxies, const LayerMatrix& layers,
                               std::vector<std::uint64_t>& pairs) {
    pairs.clear();
    fine_.members.clear();
    coarse_.members.clear();
    layerCounts_.fill(0);
    const std::uint32_t count = static_cast<std::uint32_t>(proxies.size());

    double radiusSum = 0.0;
    std::uint32_t usableCount = 0;
    for (const BroadPhaseProxy& p : proxies) {
        if (!usable(p)) continue;
        radiusSum += p.radius;
        ++usableCount;
        if (p.layer >= 0 && p.layer < LayerMatrix::kLayers) ++layerCounts_[p.layer];
    }
    const float fineCell = usableCount ? std::max(4.0f * static_cast<float>(radiusSum / usableCount), 1e-3f) : 1.0f;
    chooseSeekers(layers);

    float largestRadius = 0.0f;
    std::uint32_t fineLayers = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const BroadPhaseProxy& p = proxies[i];
        if (!usable(p)) continue;
        if (2.0f * p.radius <= fineCell) {
            fine_.members.push_back(i);
            if (p.layer >= 0 && p.layer < LayerMatrix::kLayers) fineLayers |= 1u << p.layer;
        } else {
            coarse_.members.push_back(i);
            largestRadius = std::max(largestRadius, p.radius);
        }
    }
    fine_.build(proxies, fineCell);
    coarse_.build(proxies, 2.0f * largestRadius);

    pairsWithin(fine_, layers, pairs);
    pairsWithin(coarse_, layers, pairs);

    // Large against small, from the large side: the fine cells within reach of each large volume.
    for (const Packed& large : coarse_.packed) {
        bool meetsFine = false;
        for (int l = 0; l < LayerMatrix::kLayers && !meetsFine; ++l) meetsFine = (fineLayers >> l & 1u) && layers.meets(large.layer, l);
        if (!meetsFine) continue;
        fine_.forEachNear(large.x, large.z, large.radius + 0.5f * fine_.cellSize, [&](std::uint32_t k) {
            const Packed& small = fine_.packed[k];
            if (layers.meets(large.layer, small.layer) && overlap(large, small)) addPair(large.index, small.index, pairs);
        });
    }
}

}  // namespace engine
