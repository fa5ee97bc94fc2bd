#include "game/match/MatchPause.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"
#include "engine/core/Log.h"
#include "game/arena/Snake.h"
#include "game/match/PhotonGameManager.h"
#include "game/progress/CoinsManager.h"

void MatchPause::onEnable() {
    const auto self = engine::Ref<MatchPause>::to(*this);
    pauseRequest_ = engine().pauseRequested.subscribe([self] {
        if (self) self->pause();
    });
}

void MatchPause::onDisable() {
    pauseRequest_.reset();
    // Never leave game time held behind: a scene change would carry it into the next match.
    resume();
}

void MatchPause::onDestroy() { resume(); }

void MatchPause::update() {
    // Escape also closes a full-screen advertisement: the press that closed one does not pause as well.
    const bool adWasUp = adWasUp_;
    adWasUp_ = engine().adOverlay().showing();
    if (adWasUp || !engine().input().getButtonDown("Pause")) return;
    if (paused_) {
        resume();
    } else {
        pause();
    }
}

bool MatchPause::mayPause() const {
    if (engine().adOverlay().showing()) return false;
    return !(PhotonGameManager::Instance && PhotonGameManager::Instance->isLoading());
}

void MatchPause::pause() {
    if (paused_ || !mayPause()) return;
    paused_ = true;
    engine().time().holdGameTime();
    overlay->setActive(true);
    engine::log::info("match paused");
}

void MatchPause::resume() {
    if (!paused_) return;
    paused_ = false;
    engine().time().releaseGameTime();
    overlay->setActive(false);
    engine::log::info("match resumed");
}

void MatchPause::leave() {
    resume();
    PhotonGameManager* manager = PhotonGameManager::Instance.get();
    if (!PhotonGameManager::Instance) {
        engine::log::error("MatchPause: no match manager to leave the match through");
        return;
    }
    if (manager->isLeaving() || manager->isLoading()) {
        manager->OnGameOverPlayButton();  // refused there, with the reason in the log
        return;
    }
    // A life left while still alive counts with the points it has now, and its best score is stored and
    // reported (and its run kept in the local leaderboard) as a game over would.
    if (Snake::player && !Snake::player->dieing) {
        manager->coinManage->currentLevelScore = Snake::player->points;
    }
    manager->recordBestScore();
    manager->OnGameOverPlayButton();
}

void MatchPause::expectLinks(engine::LinkList& links) const { links.expect("overlay", overlay); }
