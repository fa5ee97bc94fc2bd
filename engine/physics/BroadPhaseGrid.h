#pragma once
// The broad phase: uniform grids over the x–z plane, filled by counting sorts of volume indices into hashed cells
// (no per-step allocation once warmed up, cost linear in the number of volumes that move).
//
// The caller keeps every volume in one flat array by slot and says which slots changed since the last call.
// Small volumes that lie still (food at rest) stay in a grid of their own, built again only when enough of them
// have moved or gone; everything else is sorted into a fresh grid each step. A resting volume that moves leaves
// its grid at once (marked, skipped by every search) and is sorted with the moving ones until the next build.
//
// Two sizes: the many small volumes (segments, heads, food) in cells of a few mean diameters, and the few large
// ones (sensing volumes, the magnet field) in a coarser grid, built each step.
//
// Most volumes never meet their neighbours (bodies never meet bodies or food), so pairs are searched only from the
// volumes of a small set of "seeking" layers: a cover of the layer matrix (every meeting pair of layers has a
// seeking side) chosen so that as few volumes as possible seek. The seekers and the large volumes are few: each
// step they are listed in the coarse cells their reach covers, and every small moving volume looks up the one
// cell it is in (the many are not sorted at all). Against the resting grid a small seeker looks at the cells its
// radius and the grid's largest reach (at most 3×3, mostly 2×2), a large volume at the cells of the grid's coarse
// copy. Cells are placed in their tables in small blocks along a curve, so neighbouring cells are neighbours in
// memory too.
// Volumes whose places their movers write without telling (a body's segments) come as runs of slots: they never
// rest, and a run whose volumes neither seek nor are large is read once per step, in chunks: the few seekers
// listed where a chunk lies are tested against it, with no list of the run's volumes made.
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

// Slots of the caller's volumes whose places may change in any call without being listed as moved (a mover
// writes them straight into the caller's array). A slot is in at most one run; kNoSlot entries are skipped.
struct BroadPhaseRun {
    static constexpr std::uint32_t kNoSlot = ~0u;
    const std::uint32_t* slots = nullptr;
    std::uint32_t count = 0;
    std::uint32_t layers = 0;    // a bit for every layer its volumes have (more bits are safe, fewer are not)
    float largestRadius = 0.0f;  // at least its largest volume's radius
    // Slots joined it, or one of its slots is listed as moved, since the last call (only such runs are read
    // before the resting grid's upkeep).
    bool changed = true;
};

class BroadPhaseGrid {
public:
    // Finds every overlapping pair whose layers meet, as keys (lower index << 32 | higher index), unordered.
    // Volumes with a coordinate that is not finite take no part. Every volume counts as moved.
    void findPairs(const std::vector<BroadPhaseProxy>& volumes, const LayerMatrix& layers,
                   std::vector<std::uint64_t>& pairs);

    // The same pairs, for volumes kept by the caller between calls: moved holds the slots whose values changed
    // since the last call (repeats allowed); slots past the last call's count are new. A caller that renumbers
    // its slots must call the form above. A slot that leaves the runs must be listed as moved in that call.
    void findPairs(const std::vector<BroadPhaseProxy>& volumes, const std::vector<std::uint32_t>& moved,
                   const LayerMatrix& layers, std::vector<std::uint64_t>& pairs,
                   const std::vector<BroadPhaseRun>& runs = {});
    // Everything anew, with runs.
    void findPairs(const std::vector<BroadPhaseProxy>& volumes, const std::vector<BroadPhaseRun>& runs,
                   const LayerMatrix& layers, std::vector<std::uint64_t>& pairs);

    // After findPairs, while its volumes are unchanged: every volume of that call overlapping this disc in the
    // plane (any layer), appended to out as indices.
    void query(const BroadPhaseProxy& sphere, std::vector<std::uint32_t>& out) const;

    float cellSize() const { return cellSize_; }
    // Times the resting grid was built (for tests and benchmarks).
    std::uint64_t restingBuilds() const { return restingBuilds_; }

private:
    struct Cell {
        std::int32_t x, z;
        bool operator==(const Cell&) const = default;
    };
    // A member as a level keeps it: its cell next to its cell mates, so that a cell is one contiguous run, and
    // its place at the build, so that a search passes over the members out of its reach without reading them.
    struct Packed {
        Cell cell;
        float x, z;
        std::uint32_t index;  // into the caller's volumes
    };

    // A cell's bucket in a table of mask + 1.
    static std::uint32_t curveBucket(Cell c, std::uint32_t mask);

    struct Level {
        float cellSize = 1.0f;
        float inverseCellSize = 1.0f;
        float largestRadius = 0.0f;   // of its members at the build: a search reaches this far past its own radius
        std::uint32_t layerBits = 0;  // of its members at the build, a bit each
        std::uint32_t bucketMask = 0;
        std::vector<std::uint32_t> members;       // volume indices, in the caller's order
        std::vector<std::uint32_t> memberBucket;  // scratch: bucket of each member
        std::vector<Cell> memberCell;             // scratch: cell of each member
        std::vector<std::uint32_t> bucketStart;   // one more than buckets
        std::vector<Packed> packed;               // the members ordered by bucket
        std::vector<std::uint32_t> seekers;       // the members of seeking layers, as volume indices

        Cell cellOf(float x, float z) const;
        std::uint32_t bucketOf(Cell c) const;
        void build(const BroadPhaseProxy* volumes, float size);
        // Asks the memory for the starts of the buckets around (x, z), ahead of a search there.
        void prefetch(float x, float z) const;
        // The members whose places at the build lie within reach of (x, z), as volume indices. A member that
        // has moved since may be left out: the callers skip those anyway.
        template <class Visit>
        void forEachNear(float x, float z, float reach, const Visit& visit) const;
    };

    // Where a volume is kept.
    enum Place : std::uint8_t { Nowhere, Resting, Sorted, InRun };

    static bool overlap(const BroadPhaseProxy& a, const BroadPhaseProxy& b) {
        const float dx = a.x - b.x, dz = a.z - b.z, reach = a.radius + b.radius;
        return dx * dx + dz * dz < reach * reach;
    }
    static void addPair(std::uint32_t i, std::uint32_t j, std::vector<std::uint64_t>& pairs) {
        pairs.push_back(i < j ? (std::uint64_t(i) << 32 | j) : (std::uint64_t(j) << 32 | i));
    }
    bool seeks(std::int32_t layer) const;
    void chooseSeekers(const LayerMatrix& layers, const std::array<std::uint32_t, LayerMatrix::kLayers>& counts);
    bool noteMoves(const std::vector<BroadPhaseProxy>& volumes, const std::vector<std::uint32_t>& moved);
    // Marks the slots of the changed runs, of all after a reset (the resting grid skips them from now on); true
    // if the runs bring a layer not seen at the build.
    bool markRuns(std::uint32_t count, bool all);
    void buildResting(const std::vector<BroadPhaseProxy>& volumes, const LayerMatrix& layers);
    void sortMoving(const std::vector<BroadPhaseProxy>& volumes);
    // A run is read in place when none of its volumes seeks or is large; else its volumes join the sorted ones.
    bool readInPlace(const BroadPhaseRun& run) const {
        return (run.layers & seekingLayers_) == 0 && 2.0f * run.largestRadius <= cellSize_;
    }
    // Pairs among the members of one level, each seeker looking at the 3×3 cells around it.
    void pairsWithin(const Level& level, const BroadPhaseProxy* volumes, const LayerMatrix& layers,
                     std::vector<std::uint64_t>& pairs) const;
    // Pairs of the seekers of one small level with the members of the other.
    void pairsAcross(const Level& from, const Level& to, const BroadPhaseProxy* volumes, const LayerMatrix& layers,
                     std::vector<std::uint64_t>& pairs) const;
    // Large against small, from the large side, over the resting grid's coarse copy.
    void largeWithResting(const BroadPhaseProxy* volumes, const LayerMatrix& layers,
                          std::vector<std::uint64_t>& pairs) const;
    // Pairs of the small sorted volumes with the few that look for them (the large ones, the seekers): those
    // are listed in every coarse cell their reach covers, and each small sorted volume looks up the one cell it
    // is in.
    void seekersWithMoving(const BroadPhaseProxy* volumes, const LayerMatrix& layers,
                           std::vector<std::uint64_t>& pairs);

    static constexpr float kCoarseCells = 4.0f;  // a coarse cell's side, in small cells
    static constexpr std::size_t kAhead = 4;     // seekers between a prefetch and its search
    float cellSize_ = 1.0f;
    // Small volumes outside the resting grid: listed every step, sorted into cells only for a query.
    mutable Level moving_;
    mutable bool movingSorted_ = false;
    Level resting_;        // small volumes that lay still when it was built
    Level large_;          // the large volumes, sorted every step
    Level restingCoarse_;  // the resting grid's members again in cells of several, for the large volumes

    // The large volumes and the seekers, each copied once with the cells its reach covers, and listed in those
    // cells, sorted by bucket: the many that look one up read it from the dense list.
    struct Looker {
        BroadPhaseProxy volume;
        std::uint32_t index;
        Cell lo, hi;
    };
    struct Cover {
        Cell cell;
        std::uint32_t looker;  // into lookers_
    };
    float coverCellSize_ = 1.0f;
    std::uint32_t coverMask_ = 0;
    std::vector<Looker> lookers_;
    std::vector<Cover> covers_;
    std::vector<std::uint32_t> coverStart_;
    std::vector<std::uint8_t> place_;          // by volume
    std::vector<std::uint32_t> movedStamp_;    // by volume: the call in which it last moved
    std::vector<std::uint32_t> sorted_;        // volumes kept Sorted
    std::vector<std::uint64_t> restingPairs_;  // pairs among the resting grid's members when it was built
    std::uint32_t stamp_ = 0;
    std::uint32_t lastCount_ = 0;
    std::uint32_t restingLeft_ = 0;    // resting members that have moved since the build
    std::uint32_t restingLayers_ = 0;  // layers present at the build (bit per layer)
    std::uint32_t seekingLayers_ = 0;  // bit per layer, chosen at the build
    std::uint32_t stillSorted_ = 0;    // small sorted volumes that did not move in the last call
    LayerMatrix layersAtBuild_;
    bool built_ = false;
    std::uint64_t restingBuilds_ = 0;
    std::uint32_t restingSmallLayers_ = 0;  // layers of the resting grid's members at the build
    const std::vector<std::uint32_t> none_;
    std::vector<BroadPhaseRun> runs_;           // the last call's
    const BroadPhaseProxy* volumes_ = nullptr;  // the last call's, for query
};

}  // namespace engine
