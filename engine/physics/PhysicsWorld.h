#pragma once
// The trigger pass, once per physics step: find every pair of active volumes whose layers meet and that overlap
// in the x–z plane (heights only order the drawing), compare with the last step's pairs, and raise trigger enter
// (new pair) or trigger stay (continuing pair) on both sides, to every live behaviour of each side's object.
//
// Dispatch happens after all pairs are found, in a stable order (by the volumes' creation order). A handler may
// retag, deactivate or remove objects and every later call sees it: a side that is no longer active gets no
// more calls in the pass, and a pair with an inactive side is skipped.
//
// Each volume's place, radius and layer are kept in one flat array by slot and taken again only for the volumes
// whose transform, layer, radius or activity changed since the last step (the transform tells: it notes the
// volume's slot once per change), so food at rest costs nothing to gather. Volumes whose mover hands over their
// places (engine/physics/VolumeSpan.h) are not read at all to be moved: the mover writes the flat array.
#include "engine/core/TransformWatch.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/LayerMatrix.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class TriggerVolume;
class VolumeSpan;

class PhysicsWorld {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    LayerMatrix& layers() { return layers_; }

    void step();

    std::size_t volumeCount() const { return volumes_.size() - free_; }
    // Pairs found in the last step (for tests and benchmarks).
    std::size_t pairCount() const { return previous_.size(); }

    // --- called by TriggerVolume ---
    void add(TriggerVolume& volume);
    void remove(TriggerVolume& volume);
    // Its place, radius, layer or activity changed.
    void changed(TriggerVolume& volume);

    // --- called by VolumeSpan ---
    void placeInSpan(std::uint32_t slot, float x, float z) {
        // The record's radius and layer say whether it takes part: an inactive volume's place may be written too.
        places_[slot].x = x;
        places_[slot].z = z;
    }
    void assign(VolumeSpan& span, std::size_t entry, TriggerVolume* volume);
    void truncate(VolumeSpan& span, std::size_t entries);
    void removeSpan(VolumeSpan& span);

private:
    struct Contact {
        std::uint64_t key;   // lower volume id << 32 | higher volume id
        std::uint32_t a, b;  // proxy indices, a holds the lower id
        std::uint32_t generationA, generationB;
        bool operator<(const Contact& other) const { return key < other.key; }
    };
    struct Remembered {
        std::uint64_t key;
        std::uint32_t generationA, generationB;
    };

    void gather();
    void refresh(std::uint32_t slot);
    void watch(TriggerVolume& volume);
    void dispatch(TriggerVolume& self, TriggerVolume& other, bool entered);
    bool compactVolumes();
    // Whether a mover may hand over this volume's place: a lone volume at its object's origin.
    bool placeable(const TriggerVolume& volume) const;
    // Out of its span: read from its transform from the next step on.
    void leaveSpan(TriggerVolume& volume);

    LayerMatrix layers_;
    BroadPhaseGrid grid_;
    // By slot; a removed volume leaves a null and a place that takes no part.
    std::vector<TriggerVolume*> volumes_;
    std::vector<BroadPhaseProxy> places_;  // not finite where the volume takes no part
    std::vector<std::uint32_t> ids_;
    std::vector<std::uint32_t> generations_;
    std::vector<std::int32_t> nextOnObject_;  // the next volume on the same object's transform, or -1
    std::size_t free_ = 0;
    std::uint32_t nextId_ = 1;

    std::vector<std::uint8_t> active_;  // by slot: takes part (as last read)
    TransformWatch watch_;              // tokens are slots: the first volume of each object
    std::vector<std::uint32_t> moved_;  // slots taken again in this step
    std::vector<std::uint64_t> rawPairs_;
    std::vector<Contact> contacts_;
    std::vector<Remembered> previous_;
    std::vector<Remembered> next_;
    std::vector<VolumeSpan*> spans_;
    std::vector<BroadPhaseRun> runs_;  // one per span, for the broad phase
};

}  // namespace engine
