/*
 * Gathers a run's closing figures into one flat JSON object. Arena figures are counted from the
 * live scene at the moment of the call, while deaths, kills and respawns come ready-made from the
 * run's counters and lifetime totals from the progress record. A missing food manager, player or
 * match manager yields zeros or false, so the keys are the same in every report.
 */
#include "game/match/MatchReport.h"

#include "engine/core/Engine.h"
#include "game/arena/Piece.h"
#include "game/arena/Snake.h"
#include "game/food/FoodManager.h"
#include "game/match/MatchStatistics.h"
#include "game/match/PhotonGameManager.h"
#include "game/match/SnakeList.h"
#include "game/progress/CoinsManager.h"

nlohmann::json MatchReport::collect(engine::Engine& engine, const MatchStatistics& statistics,
                                    const CoinsManager& coins) {
    int aiAlive = 0;
    for (const Snake* snake : SnakeList::inScene(engine)) {
        if (!snake->isPlayer && !snake->dieing) ++aiAlive;
    }
    int foodPool = 0, foodActive = 0;
    if (FoodManager::instance) {
        for (const auto& item : FoodManager::instance->foodPool) {
            // Empty references in the pool are skipped, so food_pool counts existing items and
            // food_active can't exceed it.
            if (!item) continue;
            ++foodPool;
            if (item->activeInHierarchy()) ++foodActive;
        }
    }
    const bool playerAlive = Snake::player && !Snake::player->dieing;
    nlohmann::json report;
    report["scene"] = engine.scenes().activeScene().name;
    report["ai_snakes_alive"] = aiAlive;
    report["segments_total"] = engine.world().findObjectsOfType<Piece>().size();
    report["food_pool"] = foodPool;
    report["food_active"] = foodActive;
    // get() still reaches the player's record once its snake has been removed, so the final points
    // are reported although player_alive is already false.
    report["player_points"] = Snake::player.get() ? Snake::player->points : 0;
    report["player_alive"] = playerAlive;
    // Any multiplier other than exactly 1 counts, a slower one too, but only while the player
    // lives.
    report["player_sprinting"] = playerAlive && Snake::player.get() && Snake::player->speedMultiplier != 1.0f;
    report["lives_started"] = statistics.livesStarted;
    report["kills"] = statistics.kills;
    report["deaths_player"] = statistics.deathsPlayer;
    report["deaths_ai"] = statistics.deathsAi;
    report["deaths_time_up"] = statistics.timeUps;
    report["items_eaten"] = statistics.itemsEaten;
    report["game_overs"] = statistics.gameOvers;
    report["respawns"] = statistics.respawns;
    report["coins_balance"] = coins.persistantCoins;
    // The progress record's lifetime figures, as loaded from the store and grown since.
    report["games_played_total"] = coins.totalGamesPlayed;
    report["kills_total"] = coins.totalKills;
    report["play_time_total"] = coins.totalPlayTime;
    report["days_passed"] = coins.daysPassed;
    // Outside timed mode the manager leaves this at 0, the same figure as without a manager.
    report["timed_clock_minutes"] = PhotonGameManager::Instance ? PhotonGameManager::Instance->gameTimeCheck : 0.0f;
    return report;
}
