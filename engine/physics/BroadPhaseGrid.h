#pragma once
// The broad phase: uniform grids over the x–z plane, rebuilt from scratch every step by a counting sort of
// the volumes into hashed cells (no per-step allocation once warmed up, cost linear in the number of volumes).
// Two levels: the many small volumes (segments, heads, food) in cells of a few mean diameters, and the few
// large ones (sensing volumes, the magnet field) in a coarser grid of their own; a large volume also queries
// the fine cells its bounds cover. Heights are compared exactly: the pair test is a 3-D sphere test.
#include "engine/physics/LayerMatrix.h"

#include <cstdint>
#include <vector>

namespace engine {

struct BroadPhaseProxy {
    float x, y, z, radius;
    int layer;
};

class BroadPhaseGrid {
public:
    // Finds every overlapping pair whose layers meet, as keys (lower index << 32 | higher index), unordered.
    void findPairs(const std::vector<BroadPhaseProxy>& proxies, const LayerMatrix& layers,
                   std::vector<std::uint64_t>& pairs);

    float cellSize() const { return fine_.cellSize; }

private:
    struct Cell {
        std::int32_t x, z;
        bool operator==(const Cell&) const = default;
    };
    // One grid: its members counting-sorted by hashed cell.
    struct Level {
        float cellSize = 1.0f;
        float inverseCellSize = 1.0f;
        std::uint32_t bucketMask = 0;
        std::vector<std::uint32_t> members;
        std::vector<Cell> cells;                 // cell of each member, by member position
        std::vector<std::uint32_t> bucketStart;  // one more than buckets
        std::vector<std::uint32_t> sorted;       // member positions ordered by bucket

        Cell cellOf(float x, float z) const;
        std::uint32_t bucketOf(Cell c) const;
        void build(const std::vector<BroadPhaseProxy>& proxies, float size);
        template <class Visit>
        void forEachIn(Cell c, const Visit& visit) const;
    };

    void testPair(std::uint32_t i, std::uint32_t j, const std::vector<BroadPhaseProxy>& proxies,
                  const LayerMatrix& layers, std::vector<std::uint64_t>& pairs) const;
    void pairsWithin(const Level& level, const std::vector<BroadPhaseProxy>& proxies, const LayerMatrix& layers,
                     std::vector<std::uint64_t>& pairs) const;

    Level fine_;
    Level coarse_;
};

}  // namespace engine
