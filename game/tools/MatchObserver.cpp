#include "game/tools/MatchObserver.h"

#include "engine/core/Engine.h"
#include "game/arena/Snake.h"
#include "game/match/PhotonGameManager.h"
#include "game/match/SnakeList.h"
#include "game/progress/CoinsManager.h"
#include "game/tools/MatchReport.h"
#include "game/tools/MatchStatistics.h"

#include <algorithm>

void MatchObserver::watch(MatchStatistics& counters, CoinsManager& record) {
    statistics = &counters;
    coins = &record;
    gamesPlayed_ = record.totalGamesPlayed;
    killsSeen_ = record.totalKills;
}

void MatchObserver::lateUpdate() {
    if (!statistics) return;
    if (coins) {
        statistics->livesStarted += std::max(0, coins->totalGamesPlayed - gamesPlayed_);
        statistics->kills += std::max(0, coins->totalKills - killsSeen_);
        gamesPlayed_ = coins->totalGamesPlayed;
        killsSeen_ = coins->totalKills;
    }
    countDeaths();
    countMeals();
    PhotonGameManager* manager = PhotonGameManager::Instance ? PhotonGameManager::Instance.get() : nullptr;
    const bool gameOver = manager && manager->gameOverCanvas && manager->gameOverCanvas->activeSelf();
    if (gameOver && !gameOverSeen_) ++statistics->gameOvers;
    gameOverSeen_ = gameOver;
    if (manager && manager->playerPlaceAtDeath().place > 0) {
        statistics->playerPlaceAtLastDeath = manager->playerPlaceAtDeath().place;
    }
    const bool respawning = manager && manager->isLoading();
    if (respawning && !respawnSeen_) ++statistics->respawns;
    respawnSeen_ = respawning;
    if (engine().isQuitting() && coins) finalState_ = MatchReport::collect(engine(), *statistics, *coins);
}

void MatchObserver::countDeaths() {
    // A dying snake lives on for at least a second, so a look every few frames sees every death (and spares a
    // search of the scene every frame).
    // Every tenth frame of the run, not of the observer's life: a recorded match played back counts its deaths
    // in the same frames as the run did, whenever the observer was made.
    if (engine().time().frameCount() % 10 != 0 && !engine().isQuitting()) return;
    std::erase_if(dying_, [](const engine::Ref<Snake>& s) { return !s; });
    for (Snake* snake : SnakeList::inScene(engine())) {
        if (!snake->dieing) continue;
        const bool known = std::any_of(dying_.begin(), dying_.end(), [&](const auto& s) { return s.get() == snake; });
        if (known) continue;
        dying_.push_back(engine::Ref<Snake>::to(snake));
        if (snake->isPlayer) {
            ++statistics->deathsPlayer;
            if (PhotonGameManager::Instance && PhotonGameManager::Instance->gameTimeCheck < 0.0f) ++statistics->timeUps;
        } else {
            ++statistics->deathsAi;
        }
    }
}

void MatchObserver::countMeals() {
    if (!Snake::player || Snake::player->dieing) return;
    Snake& player = *Snake::player;
    if (player_.get() != &player) {
        // A new life: its starting points are no meal.
        player_ = Snake::player.link();
        playerPoints_ = std::max(player.points, player.startingPoints);
        return;
    }
    if (player.points > playerPoints_) {
        statistics->itemsEaten += (player.points - playerPoints_) / 30;
        playerPoints_ += (player.points - playerPoints_) / 30 * 30;
    }
}
