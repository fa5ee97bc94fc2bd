/*
 * Picks where a respawned snake starts, once, in the first late update. lateUpdate scores the
 * snake's present place and a number of random ones with clearance, keeps the highest score and
 * shifts the snake's pieces by one common offset. clearance reads the other snakes' pieces, heads
 * and points as they stand at that moment, so those snakes must already be placed.
 */
#include "game/match/RespawnSpot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/arena/Population.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/progress/CoinsManager.h"

#include <algorithm>
#include <limits>

namespace {
// A snake's head is where its body will be in the next seconds: it counts this much of a unit per point,
// up to a limit (a 6,000-point snake keeps others 120 units from its head).
constexpr float kHeadReachPerPoint = 0.02f;
constexpr float kHeadReachLimit = 120.0f;
}  // namespace

// Takes the smallest margin over the other active snakes, measured flat in x and z. With none it
// stays at the largest float, which no candidate can beat, so the snake keeps its place.
float RespawnSpot::clearance(glm::vec3 place) const {
    float nearest = std::numeric_limits<float>::max();
    const Snake* own = snake.get();
    for (Snake* other : engine().world().findObjectsOfType<Snake>()) {
        if (other == own || !other->gameObject().activeInHierarchy()) continue;
        for (const auto& part : other->snakePieces) {
            if (!part || !part->activeInHierarchy()) continue;
            const glm::vec3 at = part->transform().position();
            nearest = std::min(nearest, glm::length(glm::vec2(at.x - place.x, at.z - place.z)) - safeRadius);
        }
        // At the default radius, a head 150 units away with 3,000 points gives 150 - 60 - 60 = 30,
        // where a plain piece at that distance gives 90.
        if (other->SnakeHead) {
            const glm::vec3 head = other->SnakeHead->transform().position();
            const float reach = std::min(kHeadReachLimit, kHeadReachPerPoint * static_cast<float>(other->points));
            nearest = std::min(nearest,
                               glm::length(glm::vec2(head.x - place.x, head.z - place.z)) - safeRadius - reach);
        }
    }
    return nearest;
}

void RespawnSpot::expectLinks(engine::LinkList& links) const {
    links.expect("snake", snake);
    links.expect("records", records);
}

void RespawnSpot::lateUpdate() {
    if (placed_) return;
    // Set before the score test, so a first life is not looked at again either.
    placed_ = true;
    if (records->gameOverScore == 0) return;  // a first life
    const float arena = Population::instance ? Population::instance->spawnCircleLenght : 500.0f;
    engine::Random& random = engine().random();
    // The present place is the one to beat: a candidate replaces it only with a strictly larger
    // clearance, and copies its height.
    glm::vec3 best = snake->SnakeHead->transform().position();
    float bestClearance = clearance(best);
    for (int i = 0; i < candidates; ++i) {
        const glm::vec2 c = random.insideUnitCircle() * (arena * withinShareOfArena);
        const glm::vec3 place{c.x, best.y, c.y};
        const float clear = clearance(place);
        if (clear > bestClearance) {
            bestClearance = clear;
            best = place;
        }
    }
    // The whole snake moves: its head and whatever body it has yet, as one.
    const glm::vec3 from = snake->SnakeHead->transform().position();
    for (const auto& part : snake->snakePieces) {
        if (part) part->transform().setPosition(part->transform().position() + (best - from));
    }
    engine::log::info("respawn: the new life starts at ({:.0f}, {:.0f}), {:.0f} units clear of every snake", best.x,
                      best.z, bestClearance + safeRadius);
}
