#include "game/tools/MatchReport.h"

#include "engine/core/Engine.h"
#include "engine/services/GameServices.h"
#include "game/arena/Piece.h"
#include "game/arena/Snake.h"
#include "game/food/FoodManager.h"
#include "game/match/ArenaStandings.h"
#include "game/match/HighScoreTable.h"
#include "game/match/PhotonGameManager.h"
#include "game/match/SnakeList.h"
#include "game/progress/CoinsManager.h"
#include "game/tools/MatchStatistics.h"

#include <algorithm>
#include <vector>

nlohmann::json MatchReport::standings(engine::Engine& engine) {
    nlohmann::json rows = nlohmann::json::array();
    std::vector<HighScoreTable::HighScoreEntry> entries;
    int place = 0;
    if (const HighScoreTable* table = engine.world().findObjectOfType<HighScoreTable>()) {
        entries = table->entries();
        place = table->playerPlace();
    } else if (PhotonGameManager::Instance) {
        // The HUD, and the table with it, is hidden behind the game over: the arena's standings as it would show them.
        ArenaStandings::collect(engine, entries);
        std::sort(entries.begin(), entries.end(), ArenaStandings::ranksAbove);
        place = ArenaStandings::playerPlace(entries).place;
    }
    auto add = [&](std::size_t k) {
        rows.push_back({{"place", k + 1},
                        {"name", entries[k].name},
                        {"points", entries[k].score},
                        {"is_player", entries[k].isPlayer}});
    };
    // As the table shows them: the six first, then the player's own row when lower down.
    for (std::size_t k = 0; k < entries.size() && k < HighScoreTable::kRows; ++k) add(k);
    if (place > HighScoreTable::kRows && place <= static_cast<int>(entries.size()))
        add(static_cast<std::size_t>(place - 1));
    return rows;
}

nlohmann::json MatchReport::leaderboardTop(engine::Engine& engine) {
    nlohmann::json rows = nlohmann::json::array();
    for (const engine::LeaderboardRun& run : engine.gameServices().topRuns(10)) {
        // played_at_utc is the wall clock's: the one field that differs between a match and its replay.
        rows.push_back({{"score", run.score},
                        {"mode", run.mode},
                        {"life_seconds", run.lifeSeconds},
                        {"played_at_utc", run.playedAtUtc}});
    }
    return rows;
}

nlohmann::json MatchReport::collect(engine::Engine& engine, const MatchStatistics& statistics,
                                    const CoinsManager& coins) {
    int aiAlive = 0;
    for (const Snake* snake : SnakeList::inScene(engine)) {
        if (!snake->isPlayer && !snake->dieing) ++aiAlive;
    }
    int foodPool = 0, foodActive = 0;
    if (FoodManager::instance) {
        for (const auto& item : FoodManager::instance->foodPool) {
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
    report["player_points"] = Snake::player.get() ? Snake::player->points : 0;
    report["player_alive"] = playerAlive;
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
    report["timed_clock_minutes"] = PhotonGameManager::Instance ? PhotonGameManager::Instance->gameTimeCheck : 0.0f;
    // The place at exit while the player lives, else at the last death (0 when there was none).
    report["player_rank"] = playerAlive ? ArenaStandings::playerPlace(engine).place : statistics.playerPlaceAtLastDeath;
    report["standings"] = standings(engine);
    report["leaderboard_top"] = leaderboardTop(engine);
    return report;
}
