#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
bool usable(const BroadPhaseProxy& p) {
    // v − v is 0 for every finite v and NaN otherwise; a NaN anywhere makes the sum unequal to itself.
    const float zero = (p.x - p.x) + (p.y - p.y) + (p.z - p.z) + (p.radius - p.radius);
    return zero == zero;
}
// Cell coordinates saturate far out (a stray volume shares the outermost cells instead of overflowing); a value
// that is not a number goes to the lowest cell, where no pair test passes with it.
std::int32_t cellCoordinate(float v) {
    constexpr float kLimit = 1 << 30;
    // The floor of the clamped value, by truncation and a step down for negative fractions (no library call).
    // Clamped by comparisons that are false for NaN (std::clamp would hand NaN on to the conversion).
    const float above = v > -kLimit ? v : -kLimit;
    const float c = above < kLimit ? above : kLimit;
    const auto t = static_cast<std::int32_t>(c);
    return static_cast<float>(t) > c ? t - 1 : t;
}
bool inLayerSet(std::uint32_t set, std::int32_t layer) {
    return layer >= 0 && layer < LayerMatrix::kLayers && (set >> layer & 1u) != 0;
}
std::uint32_t layerBit(std::int32_t layer) { return layer >= 0 && layer < LayerMatrix::kLayers ? 1u << layer : 0u; }
}  // namespace

BroadPhaseGrid::Cell BroadPhaseGrid::Level::cellOf(float x, float z) const {
    return {cellCoordinate(x * inverseCellSize), cellCoordinate(z * inverseCellSize)};
}

std::uint32_t BroadPhaseGrid::curveBucket(Cell c, std::uint32_t mask) {
    // Cells go in blocks of 4 × 4 whose cells take 16 neighbouring buckets, in Morton order inside the block: a
    // search's few neighbouring cells are then one or a few contiguous reads of the starts and of the members
    // (the resting grid at ten times the snakes is larger than the L2 cache, and a scattered read per cell was
    // most of a head's search). The blocks themselves are hashed, so no layout of the volumes crowds them into
    // few buckets; other cells sharing a bucket are told apart by their cell, as before.
    const auto x = static_cast<std::uint32_t>(c.x), z = static_cast<std::uint32_t>(c.z);
    const std::uint32_t block = (x >> 2) * 73856093u ^ (z >> 2) * 19349663u;
    const std::uint32_t inBlock = (x & 1u) | (z & 1u) << 1 | (x & 2u) << 1 | (z & 2u) << 2;
    return (block << 4 | inBlock) & mask;
}

std::uint32_t BroadPhaseGrid::Level::bucketOf(Cell c) const { return curveBucket(c, bucketMask); }

void BroadPhaseGrid::Level::build(const BroadPhaseProxy* volumes, float size) {
    cellSize = std::max(size, 1e-3f);
    inverseCellSize = 1.0f / cellSize;
    const std::uint32_t count = static_cast<std::uint32_t>(members.size());
    std::uint32_t buckets = 64;
    while (buckets < count) buckets *= 2;
    bucketMask = buckets - 1;
    bucketStart.assign(buckets + 1, 0);
    memberBucket.resize(count);
    memberCell.resize(count);
    largestRadius = 0.0f;
    layerBits = 0;
    for (std::uint32_t m = 0; m < count; ++m) {
        const BroadPhaseProxy& p = volumes[members[m]];
        largestRadius = std::max(largestRadius, p.radius);
        layerBits |= layerBit(p.layer);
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
        const BroadPhaseProxy& p = volumes[members[m]];
        packed[--bucketStart[memberBucket[m]]] = {memberCell[m], p.x, p.z, members[m]};
    }
}

void BroadPhaseGrid::Level::prefetch(float x, float z) const {
#if defined(__GNUC__) || defined(__clang__)
    if (!packed.empty()) __builtin_prefetch(&bucketStart[bucketOf(cellOf(x, z))]);
#else
    (void)x, (void)z;
#endif
}

template <class Visit>
void BroadPhaseGrid::Level::forEachNear(float x, float z, float reach, const Visit& visit) const {
    if (packed.empty()) return;
    // Every caller's pair test has this reach or less, and takes the distance by the same expressions: a member
    // outside it would fail there.
    const float most = reach * reach;
    const auto within = [&](const Packed& p) {
        const float dx = x - p.x, dz = z - p.z;
        return dx * dx + dz * dz < most;
    };
    const Cell lo = cellOf(x - reach, z - reach);
    const Cell hi = cellOf(x + reach, z + reach);
    const std::uint64_t covered = (std::uint64_t(std::int64_t(hi.x) - lo.x) + 1) *
                                  (std::uint64_t(std::int64_t(hi.z) - lo.z) + 1);
    if (covered > packed.size()) {
        for (const Packed& p : packed) {
            if (within(p)) visit(p.index);
        }
        return;
    }
    for (std::int32_t cz = lo.z; cz <= hi.z; ++cz) {
        for (std::int32_t cx = lo.x; cx <= hi.x; ++cx) {
            const Cell c{cx, cz};
            const std::uint32_t b = bucketOf(c);
            for (std::uint32_t k = bucketStart[b]; k < bucketStart[b + 1]; ++k) {
                // Other cells may share the bucket: a member is taken in its own cell only.
                if (packed[k].cell == c && within(packed[k])) visit(packed[k].index);
            }
        }
    }
}

bool BroadPhaseGrid::seeks(std::int32_t layer) const { return inLayerSet(seekingLayers_, layer); }

void BroadPhaseGrid::query(const BroadPhaseProxy& sphere, std::vector<std::uint32_t>& out) const {
    if (!usable(sphere) || !volumes_) return;
    // Queries reach further than pairs (a sensing volume's reach): the sorted small volumes are put into cells
    // several small ones wide, once after each step, and the resting ones are looked up in their coarse copy.
    if (!movingSorted_) {
        // The runs read in place have no list of their own: they join the sorted ones here, for the queries.
        const auto count = static_cast<std::uint32_t>(place_.size());
        for (const BroadPhaseRun& run : runs_) {
            if (!readInPlace(run)) continue;
            for (std::uint32_t k = 0; k < run.count; ++k) {
                const std::uint32_t s = run.slots[k];
                if (s < count && usable(volumes_[s])) moving_.members.push_back(s);
            }
        }
        moving_.build(volumes_, kCoarseCells * cellSize_);
        movingSorted_ = true;
    }
    for (const Level* level : {static_cast<const Level*>(&moving_), &restingCoarse_, &large_}) {
        const bool resting = level == &restingCoarse_;
        level->forEachNear(sphere.x, sphere.z, sphere.radius + level->largestRadius, [&](std::uint32_t i) {
            if (resting && place_[i] != Resting) return;  // moved since the build: found among the sorted ones
            if (overlap(volumes_[i], sphere)) out.push_back(i);
        });
    }
}

void BroadPhaseGrid::chooseSeekers(const LayerMatrix& layers,
                                   const std::array<std::uint32_t, LayerMatrix::kLayers>& counts) {
    // A greedy cover: for every pair of present layers that meet and is not covered yet, the side with fewer
    // volumes seeks (a layer that meets itself always seeks).
    seekingLayers_ = 0;
    for (int a = 0; a < LayerMatrix::kLayers; ++a) {
        if (!counts[a]) continue;
        for (int b = a; b < LayerMatrix::kLayers; ++b) {
            if (!counts[b] || !layers.meets(a, b)) continue;
            if (inLayerSet(seekingLayers_, a) || inLayerSet(seekingLayers_, b)) continue;
            seekingLayers_ |= 1u << (counts[a] <= counts[b] ? a : b);
        }
    }
}

bool BroadPhaseGrid::noteMoves(const std::vector<BroadPhaseProxy>& volumes, const std::vector<std::uint32_t>& moved) {
    bool newLayer = false;
    const auto note = [&](std::uint32_t s) {
        if (movedStamp_[s] == stamp_) return;  // a repeat
        movedStamp_[s] = stamp_;
        const BroadPhaseProxy& p = volumes[s];
        const bool there = usable(p);
        if (place_[s] == Resting) ++restingLeft_;  // its entry in the resting grid is skipped from now on
        if (!there) {
            place_[s] = Nowhere;  // a sorted entry is dropped at the next sort
            return;
        }
        // The seekers were chosen for the layers present at the build: a layer new since then needs a new cover.
        if (layerBit(p.layer) & ~restingLayers_) newLayer = true;
        if (place_[s] != Sorted) sorted_.push_back(s);
        place_[s] = Sorted;
    };
    for (std::uint32_t s : moved) {
        if (s < lastCount_) note(s);
    }
    for (std::uint32_t s = lastCount_; s < volumes.size(); ++s) note(s);
    return newLayer;
}

bool BroadPhaseGrid::markRuns(std::uint32_t count, bool all) {
    std::uint32_t runLayers = 0;
    for (const BroadPhaseRun& run : runs_) {
        runLayers |= run.layers;
        if (!run.changed && !all) continue;  // its slots are marked from before, and none was unmarked
        for (std::uint32_t k = 0; k < run.count; ++k) {
            const std::uint32_t s = run.slots[k];
            if (s >= count) continue;                  // an entry without a volume
            if (place_[s] == Resting) ++restingLeft_;  // its entry in the resting grid is skipped from now on
            place_[s] = InRun;                         // a sorted entry is dropped at the next sort
        }
    }
    return (runLayers & ~restingLayers_) != 0;
}

void BroadPhaseGrid::buildResting(const std::vector<BroadPhaseProxy>& volumes, const LayerMatrix& layers) {
    ++restingBuilds_;
    built_ = true;
    layersAtBuild_ = layers;
    const std::uint32_t count = static_cast<std::uint32_t>(volumes.size());

    std::array<std::uint32_t, LayerMatrix::kLayers> counts{};
    double radiusSum = 0.0;
    std::uint32_t usableCount = 0;
    for (const BroadPhaseProxy& p : volumes) {
        if (!usable(p)) continue;
        radiusSum += p.radius;
        ++usableCount;
        if (layerBit(p.layer)) ++counts[static_cast<std::size_t>(p.layer)];
    }
    cellSize_ = usableCount ? std::max(4.0f * static_cast<float>(radiusSum / usableCount), 1e-3f) : 1.0f;
    chooseSeekers(layers, counts);
    restingLayers_ = 0;
    for (int l = 0; l < LayerMatrix::kLayers; ++l) restingLayers_ |= counts[static_cast<std::size_t>(l)] ? 1u << l : 0u;
    // A run may claim more layers than its volumes have: taken as seen, so that they ask for no build again.
    for (const BroadPhaseRun& run : runs_) restingLayers_ |= run.layers;

    // What moved in this call is sorted with the moving ones; the rest, if small, rests.
    sorted_.clear();
    resting_.members.clear();
    resting_.seekers.clear();
    restingSmallLayers_ = 0;
    for (std::uint32_t s = 0; s < count; ++s) {
        const BroadPhaseProxy& p = volumes[s];
        if (place_[s] == InRun) continue;  // never rests: its place may change in any call
        if (!usable(p)) {
            place_[s] = Nowhere;
        } else if (movedStamp_[s] != stamp_ && 2.0f * p.radius <= cellSize_) {
            place_[s] = Resting;
            resting_.members.push_back(s);
            restingSmallLayers_ |= layerBit(p.layer);
            if (seeks(p.layer)) resting_.seekers.push_back(s);
        } else {
            place_[s] = Sorted;
            sorted_.push_back(s);
        }
    }
    resting_.build(volumes.data(), cellSize_);
    restingCoarse_.members = resting_.members;
    restingCoarse_.build(volumes.data(), kCoarseCells * cellSize_);
    restingPairs_.clear();
    pairsWithin(resting_, volumes.data(), layers, restingPairs_);
    restingLeft_ = 0;
}

void BroadPhaseGrid::sortMoving(const std::vector<BroadPhaseProxy>& volumes) {
    moving_.members.clear();
    moving_.seekers.clear();
    large_.members.clear();
    large_.seekers.clear();
    stillSorted_ = 0;
    float largestRadius = 0.0f;
    // Returns whether the volume is small.
    const auto sort = [&](std::uint32_t s) {
        const BroadPhaseProxy& p = volumes[s];
        const bool seeker = seeks(p.layer);
        if (2.0f * p.radius <= cellSize_) {
            moving_.members.push_back(s);
            if (seeker) moving_.seekers.push_back(s);
            return true;
        }
        large_.members.push_back(s);
        if (seeker) large_.seekers.push_back(s);
        largestRadius = std::max(largestRadius, p.radius);
        return false;
    };
    std::size_t kept = 0;
    for (std::uint32_t s : sorted_) {
        if (place_[s] != Sorted) continue;  // gone since it was sorted last
        sorted_[kept++] = s;
        if (sort(s) && movedStamp_[s] != stamp_) ++stillSorted_;
    }
    sorted_.resize(kept);
    const auto count = static_cast<std::uint32_t>(volumes.size());
    for (const BroadPhaseRun& run : runs_) {
        if (readInPlace(run)) continue;
        for (std::uint32_t k = 0; k < run.count; ++k) {
            const std::uint32_t s = run.slots[k];
            if (s < count && usable(volumes[s])) sort(s);
        }
    }
    // The pairs need no cells of the small sorted volumes (they look up the seekers instead): a query sorts them.
    movingSorted_ = false;
    large_.build(volumes.data(), 2.0f * largestRadius);
}

void BroadPhaseGrid::pairsWithin(const Level& level, const BroadPhaseProxy* volumes, const LayerMatrix& layers,
                                 std::vector<std::uint64_t>& pairs) const {
    // Every member is at most half a cell in radius, so partners sit within the 3×3 cells around it; only the
    // cells its radius and the level's largest reach are looked at (mostly 2×2). When both sides seek, the pair
    // is reported from the one with the lower index.
    for (std::uint32_t i : level.seekers) {
        const BroadPhaseProxy& a = volumes[i];
        if (!(layers.meeting(a.layer) & level.layerBits)) continue;  // the sensing volumes among the large ones
        level.forEachNear(a.x, a.z, a.radius + level.largestRadius, [&](std::uint32_t j) {
            const BroadPhaseProxy& b = volumes[j];
            if (j == i || (j < i && seeks(b.layer))) return;
            if (layers.meets(a.layer, b.layer) && overlap(a, b)) addPair(i, j, pairs);
        });
    }
}

void BroadPhaseGrid::pairsAcross(const Level& from, const Level& to, const BroadPhaseProxy* volumes,
                                 const LayerMatrix& layers, std::vector<std::uint64_t>& pairs) const {
    // From the sorted side every seeker reports; from the resting side only pairs whose sorted member does not
    // seek (the others were reported from there). The seeker's cells are taken in the searched level's cells.
    const bool fromResting = &from == &resting_;
    const std::size_t n = from.seekers.size();
    for (std::size_t k = 0; k < n; ++k) {
        // A search is a few dependent reads of a table larger than the cache: asking for a later seeker's
        // buckets now lets its misses overlap this one's.
        if (k + kAhead < n) {
            const BroadPhaseProxy& later = volumes[from.seekers[k + kAhead]];
            to.prefetch(later.x, later.z);
        }
        const std::uint32_t i = from.seekers[k];
        if (fromResting && place_[i] != Resting) continue;
        const BroadPhaseProxy& a = volumes[i];
        if (!(layers.meeting(a.layer) & to.layerBits)) continue;
        to.forEachNear(a.x, a.z, a.radius + to.largestRadius, [&](std::uint32_t j) {
            const BroadPhaseProxy& b = volumes[j];
            if (fromResting ? seeks(b.layer) : place_[j] != Resting) return;
            if (layers.meets(a.layer, b.layer) && overlap(a, b)) addPair(i, j, pairs);
        });
    }
}

void BroadPhaseGrid::largeWithResting(const BroadPhaseProxy* volumes, const LayerMatrix& layers,
                                      std::vector<std::uint64_t>& pairs) const {
    // The coarse copy's cells are several small cells wide: a large volume covers a few of them instead of
    // scores of mostly empty small cells. Any cell size finds the same pairs: the reach is what counts.
    const std::size_t n = large_.packed.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) restingCoarse_.prefetch(large_.packed[k + kAhead].x, large_.packed[k + kAhead].z);
        const Packed& entry = large_.packed[k];
        const BroadPhaseProxy& large = volumes[entry.index];
        if (!(layers.meeting(large.layer) & restingSmallLayers_)) continue;
        restingCoarse_.forEachNear(large.x, large.z, large.radius + restingCoarse_.largestRadius, [&](std::uint32_t j) {
            if (place_[j] != Resting) return;
            const BroadPhaseProxy& b = volumes[j];
            if (layers.meets(large.layer, b.layer) && overlap(large, b)) addPair(entry.index, j, pairs);
        });
    }
}

void BroadPhaseGrid::seekersWithMoving(const BroadPhaseProxy* volumes, const LayerMatrix& layers,
                                       std::vector<std::uint64_t>& pairs) {
    const auto count = static_cast<std::uint32_t>(place_.size());
    bool inPlace = false;
    for (const BroadPhaseRun& run : runs_) inPlace = inPlace || (run.count && readInPlace(run));
    if (moving_.members.empty() && !inPlace) return;
    // The volumes that look for the small sorted ones: every large volume (large against small is always
    // found), the small sorted seekers and the resting seekers. Few, so they go into a small table instead of
    // the many small volumes going into a big one.
    lookers_.clear();
    std::uint32_t coverLayers = 0;
    float largest = 0.0f;
    const auto consider = [&](std::uint32_t i) {
        coverLayers |= layerBit(volumes[i].layer);
        largest = std::max(largest, volumes[i].radius);
        lookers_.push_back({volumes[i], i, {}, {}});
    };
    for (std::uint32_t i : large_.members) consider(i);
    for (std::uint32_t i : moving_.seekers) consider(i);
    for (std::uint32_t i : resting_.seekers) {
        if (place_[i] == Resting) consider(i);
    }
    std::uint32_t looking = 0;  // the small layers that meet some of them
    for (int b = 0; b < LayerMatrix::kLayers; ++b) {
        if (coverLayers >> b & 1u) looking |= layers.meeting(b);
    }
    if (!looking) return;

    // Each is listed in every cell its reach (its radius and the widest small one's) touches: with cells at
    // least twice the largest radius, at most three a side.
    coverCellSize_ = std::max(2.0f * largest, cellSize_);
    const float inverse = 1.0f / coverCellSize_;
    const float smallReach = 0.5f * cellSize_;
    std::size_t listings = 0;
    for (Looker& l : lookers_) {
        const float reach = l.volume.radius + smallReach;
        l.lo = {cellCoordinate((l.volume.x - reach) * inverse), cellCoordinate((l.volume.z - reach) * inverse)};
        l.hi = {cellCoordinate((l.volume.x + reach) * inverse), cellCoordinate((l.volume.z + reach) * inverse)};
        listings += std::size_t(l.hi.x - l.lo.x + 1) * std::size_t(l.hi.z - l.lo.z + 1);
    }
    std::uint32_t buckets = 64;
    while (buckets < 2 * listings) buckets *= 2;
    coverMask_ = buckets - 1;
    const auto bucketOf = [&](Cell c) { return curveBucket(c, coverMask_); };
    // A counting sort straight from the lookers' cells (no list of the listings first: each step's writes to a
    // fresh list missed the cache once a line).
    const auto forEachListing = [&](const auto& visit) {
        for (std::uint32_t k = 0; k < lookers_.size(); ++k) {
            const Looker& l = lookers_[k];
            for (std::int32_t cz = l.lo.z; cz <= l.hi.z; ++cz) {
                for (std::int32_t cx = l.lo.x; cx <= l.hi.x; ++cx) visit(Cell{cx, cz}, k);
            }
        }
    };
    coverStart_.assign(buckets + 1, 0);
    forEachListing([&](Cell c, std::uint32_t) { ++coverStart_[bucketOf(c)]; });
    std::uint32_t total = 0;
    for (std::uint32_t b = 0; b <= buckets; ++b) {
        total += coverStart_[b];
        coverStart_[b] = total;
    }
    covers_.resize(listings);
    // Filled from each bucket's end: the order inside a bucket is of no matter (the pairs are a set).
    forEachListing([&](Cell c, std::uint32_t k) { covers_[--coverStart_[bucketOf(c)]] = {c, k}; });

    // Every small sorted volume looks in the one cell it is in. A pair is reported once: with a large partner
    // only from here; with a resting seeker from here unless this one seeks too (its search of the resting grid
    // finds it); of two sorted seekers, from the lower index's look.
    const auto look = [&](std::uint32_t j, const BroadPhaseProxy& b) {
        const bool bSeeks = seeks(b.layer);
        const Cell c{cellCoordinate(b.x * inverse), cellCoordinate(b.z * inverse)};
        const std::uint32_t bucket = bucketOf(c);
        for (std::uint32_t k = coverStart_[bucket]; k < coverStart_[bucket + 1]; ++k) {
            if (!(covers_[k].cell == c)) continue;
            const Looker& l = lookers_[covers_[k].looker];
            const std::uint32_t i = l.index;
            if (i == j) continue;
            const BroadPhaseProxy& a = l.volume;
            const Place where = static_cast<Place>(place_[i]);
            const bool large = 2.0f * a.radius > cellSize_;
            if (!large) {
                // A small sorted seeker against another: once, from the lower index. A resting seeker against a
                // sorted seeker: that one's search of the resting grid reports it.
                if (bSeeks && (where == Resting || j > i)) continue;
            }
            if (layers.meets(a.layer, b.layer) && overlap(a, b)) addPair(i, j, pairs);
        }
    };
    for (std::uint32_t j : moving_.members) {
        const BroadPhaseProxy& b = volumes[j];
        if (inLayerSet(looking, b.layer)) look(j, b);
    }
    // The runs read in place, straight from their slots (most of a match's volumes). None of them seeks or is
    // large, and none is listed in a cell, so a pair found here is found only here. A body lies mostly far from
    // every head and sensing volume, and near few: for a chunk of a run, the volumes listed in the cells of its
    // box of centres (every centre's cell lies among them) are taken once each, those whose reach misses the box
    // are dropped, and the chunk is tested against the few left. A body beside its own head meets two or three
    // of them; looking each of its volumes up in its cell cost a probe of the table apiece.
    const std::uint32_t* const start = coverStart_.data();
    const Cover* const listed = covers_.data();
    const auto lookUp = [&](std::uint32_t j) {
        const BroadPhaseProxy& b = volumes[j];
        const Cell c{cellCoordinate(b.x * inverse), cellCoordinate(b.z * inverse)};
        const std::uint32_t bucket = bucketOf(c);
        for (std::uint32_t e = start[bucket]; e < start[bucket + 1]; ++e) {
            if (!(listed[e].cell == c)) continue;
            const Looker& l = lookers_[listed[e].looker];
            if (layers.meets(l.volume.layer, b.layer) && overlap(l.volume, b)) addPair(l.index, j, pairs);
        }
    };
    constexpr std::uint32_t kChunk = 16;
    constexpr float kFar = std::numeric_limits<float>::infinity();
    for (const BroadPhaseRun& run : runs_) {
        if (!readInPlace(run) || !(run.layers & looking)) continue;
        for (std::uint32_t first = 0; first < run.count; first += kChunk) {
            const std::uint32_t last = std::min(first + kChunk, run.count);
            // The box of the chunk's places. A place that is not a number is left out: the comparisons are
            // false for it, and it finds no pair.
            float x0 = kFar, x1 = -kFar, z0 = kFar, z1 = -kFar;
            for (std::uint32_t k = first; k < last; ++k) {
                const std::uint32_t j = run.slots[k];
                if (j >= count) continue;
                const float x = volumes[j].x, z = volumes[j].z;
                x0 = x < x0 ? x : x0;
                x1 = x > x1 ? x : x1;
                z0 = z < z0 ? z : z0;
                z1 = z > z1 ? z : z1;
            }
            if (!(x0 <= x1 && z0 <= z1)) continue;
            const Cell lo{cellCoordinate(x0 * inverse), cellCoordinate(z0 * inverse)};
            const Cell hi{cellCoordinate(x1 * inverse), cellCoordinate(z1 * inverse)};
            // A chunk spread over many cells (its volumes far apart) is looked up volume by volume.
            if ((std::int64_t(hi.x) - lo.x + 1) * (std::int64_t(hi.z) - lo.z + 1) > 9) {
                for (std::uint32_t k = first; k < last; ++k) {
                    if (run.slots[k] < count) lookUp(run.slots[k]);
                }
                continue;
            }
            for (std::int32_t cz = lo.z; cz <= hi.z; ++cz) {
                for (std::int32_t cx = lo.x; cx <= hi.x; ++cx) {
                    const Cell c{cx, cz};
                    const std::uint32_t bucket = bucketOf(c);
                    for (std::uint32_t e = start[bucket]; e < start[bucket + 1]; ++e) {
                        if (!(listed[e].cell == c)) continue;
                        const Looker& l = lookers_[listed[e].looker];
                        const std::uint32_t i = l.index;
                        const BroadPhaseProxy& a = l.volume;
                        // Listed in several of the box's cells, it is taken in the corner one of those.
                        if (!(Cell{std::max(lo.x, l.lo.x), std::max(lo.z, l.lo.z)} == c)) continue;
                        // The gap from its centre to the box is no longer than to any centre in it (rounding is
                        // monotonic), so a gap beyond its radius and the run's largest misses them all.
                        const float gapX = std::max(std::max(x0 - a.x, a.x - x1), 0.0f);
                        const float gapZ = std::max(std::max(z0 - a.z, a.z - z1), 0.0f);
                        const float most = a.radius + run.largestRadius;
                        if (gapX * gapX + gapZ * gapZ >= most * most) continue;
                        for (std::uint32_t k = first; k < last; ++k) {
                            const std::uint32_t j = run.slots[k];
                            if (j >= count) continue;
                            // A volume taking no part has no layer (its mover may still write its place).
                            const BroadPhaseProxy& b = volumes[j];
                            if (layers.meets(a.layer, b.layer) && overlap(a, b)) addPair(i, j, pairs);
                        }
                    }
                }
            }
        }
    }
}

void BroadPhaseGrid::findPairs(const std::vector<BroadPhaseProxy>& volumes, const LayerMatrix& layers,
                               std::vector<std::uint64_t>& pairs) {
    // Everything anew: the cells are sized for this call's volumes and nothing rests.
    built_ = false;
    lastCount_ = 0;
    findPairs(volumes, none_, layers, pairs);
}

void BroadPhaseGrid::findPairs(const std::vector<BroadPhaseProxy>& volumes, const std::vector<BroadPhaseRun>& runs,
                               const LayerMatrix& layers, std::vector<std::uint64_t>& pairs) {
    built_ = false;
    lastCount_ = 0;
    findPairs(volumes, none_, layers, pairs, runs);
}

void BroadPhaseGrid::findPairs(const std::vector<BroadPhaseProxy>& volumes, const std::vector<std::uint32_t>& moved,
                               const LayerMatrix& layers, std::vector<std::uint64_t>& pairs,
                               const std::vector<BroadPhaseRun>& runs) {
    pairs.clear();
    runs_.assign(runs.begin(), runs.end());
    volumes_ = volumes.data();
    const auto count = static_cast<std::uint32_t>(volumes.size());
    if (count < lastCount_) {
        built_ = false;  // renumbered: nothing kept holds
        lastCount_ = 0;
    }
    const bool reset = !built_;
    if (reset) {
        std::fill(place_.begin(), place_.end(), Nowhere);
        sorted_.clear();
        restingLayers_ = 0;
    }
    place_.resize(count, Nowhere);
    movedStamp_.resize(count, 0);
    if (++stamp_ == 0) {  // wrapped: old stamps could pass for this call's
        std::fill(movedStamp_.begin(), movedStamp_.end(), 0);
        stamp_ = 1;
    }
    bool newLayer = noteMoves(volumes, moved);
    newLayer = markRuns(count, reset) || newLayer;
    lastCount_ = count;
    // Building the resting grid costs about one step of sorting everything: worth it once a sixteenth of the
    // volumes lie still outside it or have left it.
    if (!built_ || newLayer || !(layers == layersAtBuild_) || restingLeft_ + stillSorted_ > 64 + count / 16) {
        buildResting(volumes, layers);
    }
    sortMoving(volumes);

    const BroadPhaseProxy* v = volumes.data();
    pairsWithin(large_, v, layers, pairs);
    pairsAcross(moving_, resting_, v, layers, pairs);
    for (std::uint64_t key : restingPairs_) {
        if (place_[key >> 32] == Resting && place_[key & 0xffffffffu] == Resting) pairs.push_back(key);
    }
    seekersWithMoving(v, layers, pairs);
    largeWithResting(v, layers, pairs);
}

}  // namespace engine
