/*
 * Sets the alpha of the HUD glow each frame from how far the player's head is from the origin of
 * the ground plane, easing it in across the warning band and setting it to 0 when there is no
 * living player.
 */
#include "game/match/EdgeWarning.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/arena/Population.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"

#include <algorithm>
#include <cmath>

float EdgeWarning::strength(float distanceFromCentre, float arenaRadius) const {
    if (warningDistance <= 0.0f) return distanceFromCentre >= arenaRadius ? 1.0f : 0.0f;
    // With radius 1000 and the default band of 120, a head at 940 gives t = 0.5 and a strength of
    // 0.5; at 970, t = 0.75 gives about 0.84.
    const float t = std::clamp((distanceFromCentre - (arenaRadius - warningDistance)) / warningDistance, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void EdgeWarning::lateUpdate() {
    auto* glow = gameObject().getComponent<engine::Image>();
    if (!glow) return;
    float s = 0.0f;
    if (Snake::player && !Snake::player->dieing && Snake::player->SnakeHead) {
        const glm::vec3 head = Snake::player->SnakeHead->transform().position();
        const float radius = Population::instance ? Population::instance->spawnCircleLenght : fallbackRadius;
        s = strength(std::hypot(head.x, head.z), radius);
    }
    // Close to the edge the glow beats, on the wall clock so a paused match still shows it.
    const float beat = 0.8f + 0.2f * std::sin(static_cast<float>(engine().time().realtimeSinceStartup()) * 9.0f);
    glow->color.a = maxAlpha * s * (s > 0.6f ? beat : 1.0f);
}
