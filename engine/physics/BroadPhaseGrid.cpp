#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// A level never spans more cells than this per side; a wider spread gets bigger cells (still correct, as cells only
// need to be at least a diameter wide), so a stray volume far away cannot make the count arrays huge.
constexpr std::int32_t kMaxCellsPerSide = 1 << 14;
}  // namespace

std::int32_t BroadPhaseGrid::Level::columnOf(float x) const {
    const float c = std::floor((x - originX) * inverseCellSize);
    return static_cast<std::int32_t>(std::clamp(c, -1.0f, static_cast<float>(columns)));
}

std::int32_t BroadPhaseGrid::Level::rowOf(float z) const {
    const float r = std::floor((z - originZ) * inverseCellSize);
    return static_cast<std::int32_t>(std::clamp(r, -1.0f, static_cast<float>(rows)));
}

void BroadPhaseGrid::Level::build(const std::vector<BroadPhaseProxy>& proxies, float size) {
    const std::uint32_t count = static_cast<std::uint32_t>(members.size());
    packed.resize(count);
    if (count == 0) {
        columns = rows = 0;
        rowStart.assign(1, 0);
        return;
    }
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (std::uint32_t i : members) {
        minX = std::min(minX, proxies[i].x);
        maxX = std::max(maxX, proxies[i].x);
        minZ = std::min(minZ, proxies[i].z);
        maxZ = std::max(maxZ, proxies[i].z);
    }
    const float spread = std::max(maxX - minX, maxZ - minZ);
    cellSize = std::max({size, 1e-3f, spread / static_cast<float>(kMaxCellsPerSide - 1)});
    inverseCellSize = 1.0f / cellSize;
    originX = minX;
    originZ = minZ;
    columns = static_cast<std::int32_t>((maxX - minX) * inverseCellSize) + 1;
    rows = static_cast<std::int32_t>((maxZ - minZ) * inverseCellSize) + 1;

    unsorted.resize(count);
    for (std::uint32_t m = 0; m < count; ++m) {
        const std::uint32_t i = members[m];
        const BroadPhaseProxy& p = proxies[i];
        unsorted[m] = {p.x, p.y, p.z, p.radius, p.layer, i, columnOf(p.x), rowOf(p.z)};
    }
    // Two stable counting sorts: by column, then by row, which leaves every row ordered by column.
    byColumn.resize(count);
    counts.assign(static_cast<std::size_t>(columns) + 1, 0);
    for (const Packed& p : unsorted) ++counts[static_cast<std::size_t>(p.column) + 1];
    for (std::int32_t c = 0; c < columns; ++c) counts[c + 1] += counts[c];
    for (const Packed& p : unsorted) byColumn[counts[p.column]++] = p;

    rowStart.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (const Packed& p : byColumn) ++rowStart[static_cast<std::size_t>(p.row) + 1];
    for (std::int32_t r = 0; r < rows; ++r) rowStart[r + 1] += rowStart[r];
    counts.assign(rowStart.begin(), rowStart.end() - 1);
    for (const Packed& p : byColumn) packed[counts[p.row]++] = p;
}

template <class Visit>
void BroadPhaseGrid::Level::forEachNear(float x, float z, float reach, const Visit& visit) const {
    if (packed.empty()) return;
    const std::int32_t firstRow = std::max(rowOf(z - reach), 0), lastRow = std::min(rowOf(z + reach), rows - 1);
    const std::int32_t firstColumn = columnOf(x - reach), lastColumn = columnOf(x + reach);
    for (std::int32_t r = firstRow; r <= lastRow; ++r) {
        const auto begin = packed.begin() + rowStart[r], end = packed.begin() + rowStart[r + 1];
        auto it = std::lower_bound(begin, end, firstColumn,
                                   [](const Packed& p, std::int32_t column) { return p.column < column; });
        for (; it != end && it->column <= lastColumn; ++it) visit(static_cast<std::uint32_t>(it - packed.begin()));
    }
}

void BroadPhaseGrid::query(const BroadPhaseProxy& sphere, std::vector<std::uint32_t>& out) const {
    if (!std::isfinite(sphere.x) || !std::isfinite(sphere.z)) return;
    const Packed probe{sphere.x, sphere.y, sphere.z, sphere.radius, sphere.layer, 0, 0, 0};
    for (const Level* level : {&fine_, &coarse_}) {
        level->forEachNear(sphere.x, sphere.z, sphere.radius + 0.5f * level->cellSize, [&](std::uint32_t k) {
            if (overlap(level->packed[k], probe)) out.push_back(level->packed[k].index);
        });
    }
}

void BroadPhaseGrid::pairsWithin(const Level& level, const LayerMatrix& layers,
                                 std::vector<std::uint64_t>& pairs) const {
    // Every member is at most half a cell in radius, so partners sit in neighbouring cells: later in its own row
    // (columns up to one more), or in the next row (columns one less to one more). Each pair is seen once.
    const std::vector<Packed>& packed = level.packed;
    auto test = [&](const Packed& a, const Packed& b) {
        if (layers.meets(a.layer, b.layer) && overlap(a, b)) addPair(a.index, b.index, pairs);
    };
    for (std::int32_t r = 0; r < level.rows; ++r) {
        const std::uint32_t begin = level.rowStart[r], end = level.rowStart[r + 1];
        const std::uint32_t nextEnd = r + 1 < level.rows ? level.rowStart[r + 2] : end;
        std::uint32_t window = end;  // first member of the next row not left of the current one's neighbourhood
        for (std::uint32_t k = begin; k < end; ++k) {
            const Packed& a = packed[k];
            for (std::uint32_t j = k + 1; j < end && packed[j].column <= a.column + 1; ++j) test(a, packed[j]);
            while (window < nextEnd && packed[window].column < a.column - 1) ++window;
            for (std::uint32_t j = window; j < nextEnd && packed[j].column <= a.column + 1; ++j) test(a, packed[j]);
        }
    }
}

void BroadPhaseGrid::findPairs(const std::vector<BroadPhaseProxy>& proxies, const LayerMatrix& layers,
                               std::vector<std::uint64_t>& pairs) {
    pairs.clear();
    fine_.members.clear();
    coarse_.members.clear();
    const std::uint32_t count = static_cast<std::uint32_t>(proxies.size());

    double radiusSum = 0.0;
    std::uint32_t usable = 0;
    for (const BroadPhaseProxy& p : proxies) {
        if (std::isfinite(p.x) && std::isfinite(p.z) && std::isfinite(p.y) && std::isfinite(p.radius)) {
            radiusSum += p.radius;
            ++usable;
        }
    }
    const float fineCell = usable ? std::max(4.0f * static_cast<float>(radiusSum / usable), 1e-3f) : 1.0f;

    float largestRadius = 0.0f;
    for (std::uint32_t i = 0; i < count; ++i) {
        const BroadPhaseProxy& p = proxies[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.z) || !std::isfinite(p.y) || !std::isfinite(p.radius)) continue;
        if (2.0f * p.radius <= fineCell) {
            fine_.members.push_back(i);
        } else {
            coarse_.members.push_back(i);
            largestRadius = std::max(largestRadius, p.radius);
        }
    }
    fine_.build(proxies, fineCell);
    coarse_.build(proxies, 2.0f * largestRadius);

    pairsWithin(fine_, layers, pairs);
    pairsWithin(coarse_, layers, pairs);

    // Large against small: the fine rows within reach of each large volume.
    for (const Packed& large : coarse_.packed) {
        fine_.forEachNear(large.x, large.z, large.radius + 0.5f * fine_.cellSize, [&](std::uint32_t k) {
            const Packed& small = fine_.packed[k];
            if (layers.meets(large.layer, small.layer) && overlap(large, small)) addPair(large.index, small.index, pairs);
        });
    }
}

}  // namespace engine
