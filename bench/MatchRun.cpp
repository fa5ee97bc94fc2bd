#include "MatchRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/arena/Population.h"
#include "game/arena/Snake.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"
#include "game/food/GroupedFood.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/Autopilot.h"

#include <cmath>

namespace bench {

namespace {

engine::EngineConfig configFor(std::uint64_t seed) {
    engine::EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.seed = seed;
    return config;
}

// Keeps every snake at a set length after the game's own update: the score that asks for that length, the
// missing segments added at once (a replacement snake grows to it in its first frame), and the player protected
// as the defender booster does, so that no life ends during a measurement.
class LengthHolder : public engine::Behaviour {
public:
    int entries = 0;
    int playerDeaths = 0;
    void lateUpdate() override {
        for (const auto& root : engine().world().roots()) {
            if (!root || !root->activeInHierarchy()) continue;
            Snake* snake = root->getComponent<Snake>();
            if (!snake || snake->dieing || snake->snakePieces.empty()) continue;
            snake->points = entries * 30;
            if (snake->isPlayer) snake->isDefending = false;
            for (int guard = 0; static_cast<int>(snake->snakePieces.size()) != entries && guard < entries; ++guard) {
                snake->ControlSnakeLenght();
            }
        }
    }
};

// Counts the player's deaths (the flag a death sets), whatever the shape.
class DeathWatch : public engine::Behaviour {
public:
    int deaths = 0;
    void update() override {
        const bool dying = Snake::player && Snake::player->dieing;
        if (dying && !wasDying_) ++deaths;
        wasDying_ = dying;
    }

private:
    bool wasDying_ = false;
};

}  // namespace

MatchRun::MatchRun(const MatchShape& shape) : engine_(configFor(shape.seed)) {
    GameScenes::releaseStatics();
    engine::log::setStderrEnabled(false);
    GameArt::install(engine_);
    GameScenes::registerAll(engine_, assets_);
    engine_.scenes().switchTo(GameScene::kBuildIndex);
    // Built but not started: the population fills the arena and the producer the food on the first frame.
    if (Population::instance) {
        Population& population = *Population::instance;
        const int k = shape.populationFactor;
        population.small *= k;
        population.medium *= k;
        population.big *= k;
        population.spawnCircleLenght *= std::sqrt(static_cast<float>(k));
        if (FoodManager::instance) {
            FoodManager& foods = *FoodManager::instance;
            const int rounds = shape.foodRounds ? shape.foodRounds : foods.foodQuantityInitial + 1;
            foods.foodQuantityInitial = rounds * k - 1;
            foods.boosterQuantityInitial = (foods.boosterQuantityInitial + 1) * k - 1;
        }
    }
    engine::GameObject& pilot = engine_.createObject("Autopilot");
    pilot.addComponent<Autopilot>();
    pilot.addComponent<DeathWatch>();
    if (shape.heldEntries > 0) pilot.addComponent<LengthHolder>().entries = shape.heldEntries;
    engine_.step();
}

MatchRun::~MatchRun() {
    GameScenes::releaseStatics();
    engine::log::setStderrEnabled(true);
}

void MatchRun::frames(int n) { engine_.runFrames(n); }

std::uint64_t MatchRun::snakeEntries() const {
    std::uint64_t n = 0;
    for (const auto& root : engine_.world().roots()) {
        if (!root || !root->activeInHierarchy()) continue;
        if (const Snake* snake = root->getComponent<Snake>()) n += snake->snakePieces.size();
    }
    return n;
}

std::uint64_t MatchRun::foodItems() const {
    if (!FoodManager::instance) return 0;
    std::uint64_t n = 0;
    for (const auto& entry : FoodManager::instance->foodPool) {
        if (!entry || !entry->activeInHierarchy()) continue;
        if (const auto* group = entry->getComponent<GroupedFood>()) {
            for (const auto& member : group->spritesFood) n += member && member->activeInHierarchy() ? 1 : 0;
        } else {
            ++n;
        }
    }
    return n;
}

int MatchRun::snakes() const {
    int n = 0;
    for (const auto& root : engine_.world().roots()) {
        if (root && root->activeInHierarchy() && root->getComponent<Snake>()) ++n;
    }
    return n;
}

int MatchRun::playerDeaths() const {
    for (const auto& root : engine_.world().roots()) {
        if (!root) continue;
        if (const auto* watch = root->getComponent<DeathWatch>()) return watch->deaths;
    }
    return 0;
}

}  // namespace bench
