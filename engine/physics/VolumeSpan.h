#pragma once
// A run of trigger volumes whose places one mover works out itself, all at once (a body's segments): entry k is
// a volume, and the mover hands over its place in the arena's plane where it computes it, straight into the
// trigger pass's flat array. The pass then reads neither the volumes' transforms nor a copy of their positions,
// and the broad phase reads the run in one pass. Every other change of a volume in a span (radius, layer,
// activity, its transform moved from outside) still reaches the pass as any volume's does, and is read from the
// volume; the mover's next place wins again.
//
// The place handed over is the volume's world centre: a volume with a centre offset, or one of several on its
// object, is not taken (its place is read from its transform as before).
#include "engine/core/Assert.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class TriggerVolume;

class VolumeSpan {
public:
    VolumeSpan() = default;
    VolumeSpan(const VolumeSpan&) = delete;
    VolumeSpan& operator=(const VolumeSpan&) = delete;
    ~VolumeSpan();

    // Entry k is this volume from now on (nullptr: none); the span grows to hold it. A volume belongs to one
    // span entry at a time: taken from wherever it was.
    void assign(std::size_t k, TriggerVolume* volume);
    // Entries from `entries` on are let go (their volumes read from their transforms again).
    void truncate(std::size_t entries);
    std::size_t size() const { return slots_.size(); }

    // The world centre, in the plane, of entry k's volume as the mover has just worked it out.
    void place(std::size_t k, float x, float z) {
        if (!COIL_VERIFY(k < slots_.size(), "place only entries the span holds: assign or grow it first")) return;
        const std::uint32_t slot = slots_[k];
        if (slot != kNoSlot) world_->placeInSpan(slot, x, z);
    }

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = ~0u;
    PhysicsWorld* world_ = nullptr;
    std::vector<std::uint32_t> slots_;  // by entry: the volume's slot in the pass, or kNoSlot
    // What the broad phase may assume of the whole run: every layer and the largest radius any of its volumes
    // has had (kept as an upper bound; it is only ever widened).
    std::uint32_t layers_ = 0;
    float largestRadius_ = 0.0f;
    bool changed_ = true;  // a volume joined, or one was read again, since the last step
};

}  // namespace engine
