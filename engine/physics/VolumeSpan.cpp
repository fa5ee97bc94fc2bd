/*
 * Passes changes of a span's entries to its physics world, or edits the slot list alone while it
 * has none.
 */
#include "engine/physics/VolumeSpan.h"

#include "engine/core/Engine.h"
#include "engine/physics/TriggerVolume.h"

namespace engine {

VolumeSpan::~VolumeSpan() {
    if (world_) world_->removeSpan(*this);
}

void VolumeSpan::assign(std::size_t k, TriggerVolume* volume) {
    // The span joins the pass of its first volume's engine.
    PhysicsWorld* world = world_ ? world_ : volume ? &volume->engine().physics() : nullptr;
    if (world) {
        world->assign(*this, k, volume);
    } else if (slots_.size() <= k) {
        // With no world yet, a null entry only lengthens the list: k = 3 on an empty span gives
        // four empty slots.
        slots_.resize(k + 1, kNoSlot);
    }
}

void VolumeSpan::truncate(std::size_t entries) {
    if (world_) {
        world_->truncate(*this, entries);
    } else if (slots_.size() > entries) {
        slots_.resize(entries);
    }
}

}  // namespace engine
