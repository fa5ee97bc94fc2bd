#pragma once
// Watches the matches of a run and counts into MatchStatistics: every snake whose death sequence begins (the
// player's and the computer-driven ones), the player's meals (points gained, 30 each), lives and kills from the
// progress record, game-over screens and respawns. It only reads the game's state, once per frame after every
// update; it survives scene changes. In the frame the program quits it also takes the report's look at the game,
// before the quit hooks clear the arena.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <optional>

#include <vector>

class CoinsManager;
class Snake;
struct MatchStatistics;

class MatchObserver : public engine::Behaviour {
public:
    // Starts counting into statistics, with the record's lives and kills as they stand now as the base.
    void watch(MatchStatistics& statistics, CoinsManager& coins);
    void lateUpdate() override;

    // The game as it stood in the last frame (MatchReport::collect), once the program has asked to quit.
    const std::optional<nlohmann::json>& finalState() const { return finalState_; }

private:
    void countDeaths();
    void countMeals();

    MatchStatistics* statistics = nullptr;
    CoinsManager* coins = nullptr;
    std::vector<engine::Ref<Snake>> dying_;
    std::optional<nlohmann::json> finalState_;
    engine::Ref<Snake> player_;
    int playerPoints_ = 0;
    int gamesPlayed_ = 0;
    int killsSeen_ = 0;
    bool gameOverSeen_ = false;
    bool respawnSeen_ = false;
};
