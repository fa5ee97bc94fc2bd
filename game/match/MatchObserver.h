#pragma once
// Watches the matches of a run and counts into MatchStatistics: every snake whose death sequence begins (the
// player's and the computer-driven ones), the player's meals (points gained, 30 each), lives and kills from the
// progress record, game-over screens and respawns. It only reads the game's state, once per frame after every
// update; it survives scene changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

class CoinsManager;
class Snake;
struct MatchStatistics;

class MatchObserver : public engine::Behaviour {
public:
    // Starts counting into statistics, with the record's lives and kills as they stand now as the base.
    void watch(MatchStatistics& statistics, CoinsManager& coins);
    void lateUpdate() override;

private:
    void countDeaths();
    void countMeals();

    MatchStatistics* statistics = nullptr;
    CoinsManager* coins = nullptr;
    std::vector<engine::Ref<Snake>> dying_;
    engine::Ref<Snake> player_;
    int playerPoints_ = 0;
    int gamesPlayed_ = 0;
    int killsSeen_ = 0;
    bool gameOverSeen_ = false;
    bool respawnSeen_ = false;
};
