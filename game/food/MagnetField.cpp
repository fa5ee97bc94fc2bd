#include "game/food/MagnetField.h"

#include "engine/core/Engine.h"
#include "engine/physics/TriggerVolume.h"

#include <algorithm>

namespace {
// Room for every item a field at work meets in one go, so the list does not grow during a match.
constexpr std::size_t kExpectedPulls = 64;
const glm::vec3 kBelow(0.0f, 1.0f, 0.0f);
}  // namespace

void MagnetField::awake() { pulls_.reserve(kExpectedPulls); }

void MagnetField::onTriggerEnter(engine::TriggerVolume& other) {
    if (other.gameObject().compareTag("Food")) moveFood(other);
}

void MagnetField::moveFood(engine::TriggerVolume& other) {
    Pull pull{other.gameObject().ref(), 0.0f, kPullSeconds, other.gameObject().transform().position()};
    if (step(pull)) pulls_.push_back(std::move(pull));
}

void MagnetField::update() {
    // In place and in order: when two pulls move one item, the later one has the last word, as it had when
    // both were started.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pulls_.size(); ++i) {
        if (!step(pulls_[i])) continue;
        if (kept != i) pulls_[kept] = std::move(pulls_[i]);
        ++kept;
    }
    pulls_.erase(pulls_.begin() + static_cast<std::ptrdiff_t>(kept), pulls_.end());
}

bool MagnetField::step(Pull& pull) {
    if (!(pull.progress <= 1.0f)) return false;
    pull.progress += engine().time().deltaTime() / pull.duration;
    if (!pull.other) return false;  // the item was removed from the scene
    const glm::vec3 end = transform().position() - kBelow;
    pull.other->transform().setPosition(glm::mix(pull.start, end, std::clamp(pull.progress, 0.0f, 1.0f)));
    return true;
}

void MagnetField::onDisable() { pulls_.clear(); }
