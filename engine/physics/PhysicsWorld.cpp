#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hooks.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/physics/VolumeSpan.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// A place with a value that is not finite takes no part in the broad phase. The radius says so, not the
// coordinates: a span's mover writes the coordinates of its volumes whether they take part or not.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr BroadPhaseProxy kNowhere{kNaN, 0.0f, kNaN, kNaN, -1};
constexpr std::uint32_t kNoSlot = ~0u;

std::uint32_t layerBit(int layer) { return layer >= 0 && layer < LayerMatrix::kLayers ? 1u << layer : 0u; }
}  // namespace

PhysicsWorld::~PhysicsWorld() {
    for (VolumeSpan* span : spans_) span->world_ = nullptr;
    for (TriggerVolume* v : volumes_) {
        if (v) v->span_ = nullptr;
    }
}

bool PhysicsWorld::placeable(const TriggerVolume& volume) const {
    const auto slot = static_cast<std::uint32_t>(volume.slot_);
    return volume.transform().watchToken() == slot && nextOnObject_[slot] < 0 && volume.center() == glm::vec3(0.0f);
}

void PhysicsWorld::assign(VolumeSpan& span, std::size_t entry, TriggerVolume* volume) {
    if (span.world_ != this) {
        span.world_ = this;
        spans_.push_back(&span);
        runs_.reserve(spans_.capacity());
    }
    if (span.slots_.size() <= entry) span.slots_.resize(entry + 1, kNoSlot);
    span.changed_ = true;
    const std::uint32_t old = span.slots_[entry];
    if (old != kNoSlot) {
        if (volume && volumes_[old] == volume) return;
        leaveSpan(*volumes_[old]);
    }
    if (!volume || volume->slot_ < 0 || !placeable(*volume)) return;
    if (volume->span_) leaveSpan(*volume);
    const auto slot = static_cast<std::uint32_t>(volume->slot_);
    volume->span_ = &span;
    volume->spanEntry_ = static_cast<std::uint32_t>(entry);
    span.slots_[entry] = slot;
    watch_.placesAllowed[slot] = TransformWatch::kPlacedElsewhere;
    // Read once more at the next step (that also widens the span's bounds), then placed by the mover only.
    volume->transform().noteWatchedChange();
}

void PhysicsWorld::truncate(VolumeSpan& span, std::size_t entries) {
    for (std::size_t k = entries; k < span.slots_.size(); ++k) {
        if (span.slots_[k] != kNoSlot) leaveSpan(*volumes_[span.slots_[k]]);
    }
    if (span.slots_.size() > entries) span.slots_.resize(entries);
}

void PhysicsWorld::removeSpan(VolumeSpan& span) {
    truncate(span, 0);
    spans_.erase(std::remove(spans_.begin(), spans_.end(), &span), spans_.end());
    span.world_ = nullptr;
}

void PhysicsWorld::leaveSpan(TriggerVolume& volume) {
    volume.span_->slots_[volume.spanEntry_] = kNoSlot;
    volume.span_ = nullptr;
    const auto slot = static_cast<std::uint32_t>(volume.slot_);
    // Taken again from its transform at the next step, which lists it as moved for the broad phase (a slot
    // leaving the runs must be).
    watch_.placesAllowed[slot] = 0;
    volume.transform().noteWatchedChange();
}

void PhysicsWorld::add(TriggerVolume& volume) {
    const auto slot = static_cast<std::uint32_t>(volumes_.size());
    volume.id_ = nextId_++;
    volume.slot_ = static_cast<int>(slot);
    volumes_.push_back(&volume);
    places_.push_back(kNowhere);
    ids_.push_back(volume.id_);
    generations_.push_back(volume.generation_);
    nextOnObject_.push_back(-1);
    active_.push_back(0);
    watch_.resize(volumes_.size());
    // Every transform is noted at most twice per step and every slot taken at most twice (a change, a removal):
    // room kept ahead so that a step never allocates.
    if (watch_.notes.capacity() < 2 * volumes_.size()) watch_.notes.reserve(4 * volumes_.size());
    if (moved_.capacity() < 2 * volumes_.size()) moved_.reserve(4 * volumes_.size());
    watch(volume);
    volume.transform().noteWatchedChange();  // taken at the next step, after the object's set-up
}

void PhysicsWorld::watch(TriggerVolume& volume) {
    Transform& t = volume.transform();
    const auto slot = static_cast<std::uint32_t>(volume.slot_);
    if (!t.watched()) {
        t.setWatch(&watch_, slot);
        return;
    }
    // Another volume of the object holds the transform's note: this one joins its chain, and the chain is read
    // from the transform on every change (a position handed over fits one volume at the origin only).
    const std::uint32_t head = t.watchToken();
    nextOnObject_[slot] = nextOnObject_[head];
    nextOnObject_[head] = static_cast<std::int32_t>(slot);
    watch_.placesAllowed[head] = 0;
}

void PhysicsWorld::remove(TriggerVolume& volume) {
    if (volume.slot_ < 0) return;
    const auto slot = static_cast<std::uint32_t>(volume.slot_);
    if (volume.span_) {
        volume.span_->slots_[volume.spanEntry_] = kNoSlot;
        volume.span_ = nullptr;
    }
    Transform& t = volume.transform();
    const std::uint32_t head = t.watchToken();
    if (head == slot) {
        const std::int32_t next = nextOnObject_[slot];
        if (next < 0) {
            t.setWatch(nullptr, 0);
        } else {
            // A note waiting under the old slot is skipped: the chain is noted again under its new head.
            t.setWatch(&watch_, static_cast<std::uint32_t>(next));
            t.noteWatchedChange();
        }
    } else {
        std::uint32_t before = head;
        while (nextOnObject_[before] >= 0 && static_cast<std::uint32_t>(nextOnObject_[before]) != slot) {
            before = static_cast<std::uint32_t>(nextOnObject_[before]);
        }
        nextOnObject_[before] = nextOnObject_[slot];
    }
    nextOnObject_[slot] = -1;
    volumes_[slot] = nullptr;
    places_[slot] = kNowhere;
    active_[slot] = 0;
    watch_.placesAllowed[slot] = 0;
    moved_.push_back(slot);
    volume.slot_ = -1;
    ++free_;
}

void PhysicsWorld::changed(TriggerVolume& volume) {
    if (volume.slot_ >= 0) volume.transform().noteWatchedChange();
}

bool PhysicsWorld::compactVolumes() {
    if (free_ == 0 || free_ * 4 < volumes_.size()) return false;
    std::size_t kept = 0;
    for (TriggerVolume* v : volumes_) {
        if (!v) continue;
        v->slot_ = static_cast<int>(kept);
        v->transform().setWatch(nullptr, 0);
        volumes_[kept++] = v;
    }
    volumes_.resize(kept);
    places_.resize(kept);
    ids_.resize(kept);
    generations_.resize(kept);
    nextOnObject_.assign(kept, -1);
    active_.resize(kept);
    free_ = 0;
    // Slots are numbered anew: every transform is watched under its new slot and every volume taken again.
    watch_.notes.clear();
    watch_.noted.assign(kept, TransformWatch::None);
    watch_.placesAllowed.assign(kept, 0);
    watch_.places.resize(kept);
    moved_.clear();
    for (std::size_t s = 0; s < kept; ++s) {
        TriggerVolume& v = *volumes_[s];
        ids_[s] = v.id_;
        watch(v);
        if (v.span_) v.span_->slots_[v.spanEntry_] = static_cast<std::uint32_t>(s);
    }
    for (std::size_t s = 0; s < kept; ++s) refresh(static_cast<std::uint32_t>(s));
    return true;
}

void PhysicsWorld::refresh(std::uint32_t slot) {
    TriggerVolume& v = *volumes_[slot];
    // Reading the world values lets the transform note its next change again, whether the volume takes part or
    // not.
    const float radius = v.worldRadius();
    generations_[slot] = v.generation();
    active_[slot] = v.isActiveAndEnabled() ? 1 : 0;
    if (active_[slot]) {
        const glm::vec3 c = v.worldCenter();
        places_[slot] = {c.x, c.y, c.z, radius, v.gameObject().layer()};
    } else {
        places_[slot] = kNowhere;
    }
    // A lone volume at its object's origin may take a handed-over position as its place, or be placed by its
    // span's mover.
    if (v.transform().watchToken() == slot) {
        const bool lone = placeable(v);
        if (v.span_ && !lone) {
            // Given a centre offset or a second volume: its mover's places no longer fit. No note is made here
            // (the notes are being read); it is listed as moved below, which the broad phase needs.
            v.span_->slots_[v.spanEntry_] = kNoSlot;
            v.span_ = nullptr;
        }
        watch_.placesAllowed[slot] = v.span_ ? TransformWatch::kPlacedElsewhere : lone ? 1 : 0;
    }
    if (v.span_) v.span_->changed_ = true;  // listed as moved: the broad phase takes it out of its run for now
    if (v.span_ && active_[slot]) {
        v.span_->layers_ |= layerBit(places_[slot].layer);
        v.span_->largestRadius_ = std::max(v.span_->largestRadius_, radius);
    }
    moved_.push_back(slot);
}

void PhysicsWorld::gather() {
    // Handed-over positions first: a note that the values must be read again, made after one of them, wins.
    for (std::uint32_t note : watch_.notes) {
        if (!(note & TransformWatch::kPlaced)) continue;
        const std::uint32_t slot = note & ~TransformWatch::kPlaced;
        if (slot >= volumes_.size() || watch_.noted[slot] != TransformWatch::Placed) continue;
        watch_.noted[slot] = TransformWatch::None;
        if (!volumes_[slot]) continue;
        if (active_[slot]) {
            const glm::vec3& p = watch_.places[slot];
            places_[slot].x = p.x;
            places_[slot].y = p.y;
            places_[slot].z = p.z;
        }
        moved_.push_back(slot);
    }
    for (std::uint32_t head : watch_.notes) {
        if (head & TransformWatch::kPlaced) continue;
        if (head >= volumes_.size() || watch_.noted[head] != TransformWatch::Stale) continue;
        watch_.noted[head] = TransformWatch::None;
        // A removed head's note: its chain, if any, was noted again under its new head.
        if (!volumes_[head] || volumes_[head]->transform().watchToken() != head) continue;
        for (std::int32_t s = static_cast<std::int32_t>(head); s >= 0; s = nextOnObject_[static_cast<std::size_t>(s)]) {
            refresh(static_cast<std::uint32_t>(s));
        }
    }
    watch_.notes.clear();
}

void PhysicsWorld::step() {
    const bool renumbered = compactVolumes();
    gather();
    runs_.clear();
    for (VolumeSpan* span : spans_) {
        runs_.push_back({span->slots_.data(), static_cast<std::uint32_t>(span->slots_.size()), span->layers_,
                         span->largestRadius_, span->changed_});
        span->changed_ = false;
    }
    if (renumbered) {
        grid_.findPairs(places_, runs_, layers_, rawPairs_);
    } else {
        grid_.findPairs(places_, moved_, layers_, rawPairs_, runs_);
    }
    moved_.clear();

    contacts_.clear();
    for (std::uint64_t raw : rawPairs_) {
        std::uint32_t i = static_cast<std::uint32_t>(raw >> 32), j = static_cast<std::uint32_t>(raw);
        if (ids_[i] > ids_[j]) std::swap(i, j);
        contacts_.push_back({std::uint64_t(ids_[i]) << 32 | ids_[j], i, j, generations_[i], generations_[j]});
    }
    std::sort(contacts_.begin(), contacts_.end());

    // Both lists are sorted by key: one merge tells new pairs from continuing ones.
    next_.clear();
    std::size_t p = 0;
    for (const Contact& c : contacts_) {
        while (p < previous_.size() && previous_[p].key < c.key) ++p;
        const bool continuing = p < previous_.size() && previous_[p].key == c.key &&
                                previous_[p].generationA == c.generationA && previous_[p].generationB == c.generationB;
        // A handler earlier in the pass may have removed a side.
        TriggerVolume* va = volumes_[c.a];
        TriggerVolume* vb = volumes_[c.b];
        if (!va || !vb) continue;
        TriggerVolume& a = *va;
        TriggerVolume& b = *vb;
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
