#pragma once
// The broad phase: uniform grids over the x–z plane, rebuilt from scratch every step (no per-step allocation once
// warmed up, cost linear in the number of volumes). Each level sorts its volumes by cell, row by row, with two
// counting-sort passes (column, then row), so a cell and its row neighbours are one contiguous run and pair finding
// is a sweep over adjacent rows.
// Two levels: the many small volumes (segments, heads, food) in cells of a few mean diameters, and the few large
// ones (sensing volumes, the magnet field) in a coarser grid of their own; a large volume also sweeps the fine
// rows its bounds cover. Heights are compared exactly: the pair test is a 3-D sphere test.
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
    // Volumes with a coordinate that is not finite take no part.
    void findPairs(const std::vector<BroadPhaseProxy>& proxies, const LayerMatrix& layers,
                   std::vector<std::uint64_t>& pairs);

    // After findPairs: every volume of that call overlapping this sphere (any layer), appended to out as indices.
    void query(const BroadPhaseProxy& sphere, std::vector<std::uint32_t>& out) const;

    float cellSize() const { return fine_.cellSize; }

private:
    // A volume as a level keeps it: copied next to its row and cell mates.
    struct Packed {
        float x, y, z, radius;
        std::int32_t layer;
        std::uint32_t index;  // into the caller's proxies
        std::int32_t column;  // cell column from the level's origin
        std::int32_t row;
    };

    struct Level {
        float cellSize = 1.0f;
        float inverseCellSize = 1.0f;
        float originX = 0.0f, originZ = 0.0f;
        std::int32_t columns = 0, rows = 0;
        std::vector<std::uint32_t> members;    // proxy indices, in the caller's order
        std::vector<Packed> unsorted;          // scratch: members with their cells
        std::vector<Packed> byColumn;          // scratch: after the first pass
        std::vector<std::uint32_t> counts;     // scratch
        std::vector<std::uint32_t> rowStart;   // rows + 1 offsets into packed
        std::vector<Packed> packed;            // members sorted by (row, column)

        void build(const std::vector<BroadPhaseProxy>& proxies, float size);
        std::int32_t columnOf(float x) const;
        std::int32_t rowOf(float z) const;
        // Positions in packed of members whose cells lie within reach of (x, z).
        template <class Visit>
        void forEachNear(float x, float z, float reach, const Visit& visit) const;
    };

    static bool overlap(const Packed& a, const Packed& b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, reach = a.radius + b.radius;
        return dx * dx + dy * dy + dz * dz < reach * reach;
    }
    static void addPair(std::uint32_t i, std::uint32_t j, std::vector<std::uint64_t>& pairs) {
        pairs.push_back(i < j ? (std::uint64_t(i) << 32 | j) : (std::uint64_t(j) << 32 | i));
    }
    void pairsWithin(const Level& level, const LayerMatrix& layers, std::vector<std::uint64_t>& pairs) const;

    Level fine_;
    Level coarse_;
};

}  // namespace engine
