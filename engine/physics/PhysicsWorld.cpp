#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hooks.h"
#include "engine/physics/TriggerVolume.h"

#include <algorithm>

namespace engine {

void PhysicsWorld::add(TriggerVolume& volume) {
    volume.id_ = nextId_++;
    volume.slot_ = static_cast<int>(volumes_.size());
    volumes_.push_back(&volume);
}

void PhysicsWorld::remove(TriggerVolume& volume) {
    if (volume.slot_ < 0) return;
    volumes_[static_cast<std::size_t>(volume.slot_)] = nullptr;
    volume.slot_ = -1;
    ++free_;
}

void PhysicsWorld::compactVolumes() {
    if (free_ == 0 || free_ * 4 < volumes_.size()) return;
    std::size_t kept = 0;
    for (TriggerVolume* v : volumes_) {
        if (!v) continue;
        v->slot_ = static_cast<int>(kept);
        volumes_[kept++] = v;
    }
    volumes_.resize(kept);
    free_ = 0;
}

void PhysicsWorld::gather() {
    proxies_.clear();
    proxyVolumes_.clear();
    for (TriggerVolume* v : volumes_) {
        if (!v || !v->isActiveAndEnabled()) continue;
        const glm::vec3 c = v->worldCenter();
        proxies_.push_back({c.x, c.y, c.z, v->worldRadius(), v->gameObject().layer()});
        proxyVolumes_.push_back(v);
    }
}

void PhysicsWorld::step() {
    compactVolumes();
    gather();
    grid_.findPairs(proxies_, layers_, rawPairs_);

    contacts_.clear();
    for (std::uint64_t raw : rawPairs_) {
        std::uint32_t i = static_cast<std::uint32_t>(raw >> 32), j = static_cast<std::uint32_t>(raw);
        if (proxyVolumes_[i]->id() > proxyVolumes_[j]->id()) std::swap(i, j);
        const TriggerVolume& a = *proxyVolumes_[i];
        const TriggerVolume& b = *proxyVolumes_[j];
        contacts_.push_back({std::uint64_t(a.id()) << 32 | b.id(), i, j, a.generation(), b.generation()});
    }
    std::sort(contacts_.begin(), contacts_.end());

    // Both lists are sorted by key: one merge tells new pairs from continuing ones.
    next_.clear();
    std::size_t p = 0;
    for (const Contact& c : contacts_) {
        while (p < previous_.size() && previous_[p].key < c.key) ++p;
        const bool continuing = p < previous_.size() && previous_[p].key == c.key &&
                                previous_[p].generationA == c.generationA && previous_[p].generationB == c.generationB;
        TriggerVolume& a = *proxyVolumes_[c.a];
        TriggerVolume& b = *proxyVolumes_[c.b];
        if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) continue;
        // Generations are read again: a handler earlier in the pass may have deactivated and reactivated a side.
        if (a.generation() != c.generationA || b.generation() != c.generationB) continue;
        next_.push_back({c.key, c.generationA, c.generationB});
        dispatch(a, b, !continuing);
        if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) continue;
        dispatch(b, a, !continuing);
    }
    previous_.swap(next_);
}

void PhysicsWorld::dispatch(TriggerVolume& self, TriggerVolume& other, bool entered) {
    GameObject& object = self.gameObject();
    const std::uint32_t hook = entered ? HookTriggerEnter : HookTriggerStay;
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!object.activeInHierarchy() || !other.isActiveAndEnabled()) return;
        Component* c = components[i].get();
        if (!c->isBehaviourComponent()) continue;
        auto* behaviour = static_cast<Behaviour*>(c);
        if (!behaviour->isLive() || !(behaviour->hooksOverridden() & hook)) continue;
        if (entered) {
            behaviour->onTriggerEnter(other);
        } else {
            behaviour->onTriggerStay(other);
        }
    }
}

}  // namespace engine
