#pragma once
// The trigger pass, once per physics step: find every pair of active volumes whose layers meet and that overlap
// in the x–z plane (heights only order the drawing), compare with the last step's pairs, and raise trigger enter
// (new pair) or trigger stay (continuing pair) on both sides, to every live behaviour of each side's object.
//
// Dispatch happens after all pairs are found, in a stable order (by the volumes' creation order). A handler may
// retag, deactivate or remove objects and every later call sees it: a side that is no longer active gets no
// more calls in the pass, and a pair with an inactive side is skipped.
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/LayerMatrix.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class TriggerVolume;

class PhysicsWorld {
public:
    LayerMatrix& layers() { return layers_; }

    void step();

    std::size_t volumeCount() const { return volumes_.size() - free_; }
    // Pairs found in the last step (for tests and benchmarks).
    std::size_t pairCount() const { return previous_.size(); }

    // --- called by TriggerVolume ---
    void add(TriggerVolume& volume);
    void remove(TriggerVolume& volume);

private:
    struct Contact {
        std::uint64_t key;  // lower volume id << 32 | higher volume id
        std::uint32_t a, b;  // proxy indices, a holds the lower id
        std::uint32_t generationA, generationB;
        bool operator<(const Contact& other) const { return key < other.key; }
    };
    struct Remembered {
        std::uint64_t key;
        std::uint32_t generationA, generationB;
    };

    void gather();
    void dispatch(TriggerVolume& self, TriggerVolume& other, bool entered);
    void compactVolumes();

    LayerMatrix layers_;
    BroadPhaseGrid grid_;
    std::vector<TriggerVolume*> volumes_;  // by slot; nullptr where removed
    std::size_t free_ = 0;
    std::uint32_t nextId_ = 1;

    std::vector<BroadPhaseProxy> proxies_;
    std::vector<TriggerVolume*> proxyVolumes_;
    std::vector<std::uint64_t> rawPairs_;
    std::vector<Contact> contacts_;
    std::vector<Remembered> previous_;
    std::vector<Remembered> next_;
};

}  // namespace engine
