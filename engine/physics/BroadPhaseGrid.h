#pragma once
// The broad phase: uniform grids over the x–z plane, rebuilt from scratch every step by one counting sort of the
// volumes into hashed cells (no per-step allocation once warmed up, cost linear in the number of volumes).
//
// Two levels: the many small volumes (segments, heads, food) in cells of a few mean diameters, and the few large
// ones (sensing volumes, the magnet field) in a coarser grid of their own; each large volume also looks at the fine
// cells its bounds cover.
//
// Most volumes never meet their neighbours (bodies never meet bodies or food), so pairs are searched only from the
// volumes of a small set of "seeking" layers: a cover of the layer matrix (every meeting pair of layers has a
// seeking side) chosen so that as few volumes as possible seek. A seeker looks at the 3×3 cells around it.
// Contacts are decided in the arena's plane: the pair test compares x and z only, so a volume's height (its
// drawing depth: a long body's tail sits lower than its neck) never keeps two volumes apart.
#include "engine/physics/LayerMatrix.h"

#include <array>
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

    // After findPairs: every volume of that call overlapping this disc in the plane (any layer), appended to out
    // as indices.
    void query(const BroadPhaseProxy& sphere, std::vector<std::uint32_t>& out) const;

    float cellSize() const { return fine_.cellSize; }

private:
    struct Cell {
        std::int32_t x, z;
        bool operator==(const Cell&) const = default;
    };
    // A volume as a level keeps it: copied next to its cell mates so that a cell is one contiguous run.
    struct Packed {
        float x, y, z, radius;
        std::int32_t layer;
        std::uint32_t index;  // into the caller's proxies
        Cell cell;
    };

    struct Level {
        float cellSize = 1.0f;
        float inverseCellSize = 1.0f;
        std::uint32_t bucketMask = 0;
        std::vector<std::uint32_t> members;      // proxy indices, in the caller's order
        std::vector<std::uint32_t> memberBucket;  // scratch: bucket of each member
        std::vector<Cell> memberCell;             // scratch: cell of each member
        std::vector<std::uint32_t> bucketStart;  // one more than buckets
        std::vector<Packed> packed;              // the members ordered by bucket

        Cell cellOf(float x, float z) const;
        std::uint32_t bucketOf(Cell c) const;
        void build(const std::vector<BroadPhaseProxy>& proxies, float size);
        // Positions in packed of the members in cell c.
        template <class Visit>
        void forEachIn(Cell c, const Visit& visit) const;
        // Positions in packed of members whose cells lie within reach of (x, z); all of them when that is cheaper.
        template <class Visit>
        void forEachNear(float x, float z, float reach, const Visit& visit) const;
    };

    static bool overlap(const Packed& a, const Packed& b) {
        const float dx = a.x - b.x, dz = a.z - b.z, reach = a.radius + b.radius;
        return dx * dx + dz * dz < reach * reach;
    }
    static void addPair(std::uint32_t i, std::uint32_t j, std::vector<std::uint64_t>& pairs) {
        pairs.push_back(i < j ? (std::uint64_t(i) << 32 | j) : (std::uint64_t(j) << 32 | i));
    }
    void chooseSeekers(const LayerMatrix& layers);
    void pairsWithin(const Level& level, const LayerMatrix& layers, std::vector<std::uint64_t>& pairs) const;

    Level fine_;
    Level coarse_;
    std::array<std::uint32_t, LayerMatrix::kLayers> layerCounts_{};
    std::uint32_t seekingLayers_ = 0;  // bit per layer
};

}  // namespace engine
