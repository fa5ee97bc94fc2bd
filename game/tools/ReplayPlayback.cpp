/*
 * Builds one playback's engine and match player in the order they depend on each other, and takes
 * them down in reverse. The file is held by reference and must outlive the playback.
 */
#include "game/tools/ReplayPlayback.h"

#include "engine/core/Engine.h"
#include "engine/ui/AdvertisementView.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HomeScene.h"
#include "game/tools/GameStateHash.h"

ReplayPlayback::ReplayPlayback(const ReplayFile& file, const ReplayFrames& frames, bool headless) : file_(file) {
    GameScenes::releaseStatics();
    engine_ = std::make_unique<engine::Engine>(MatchPlayer::configFor(file, headless));
    // Before the menu's registration, whose empty builder is to take the place of the real one.
    GameScenes::registerAll(*engine_, assets_);
    // Leaving the match ends the playback: the menu (which would store records) is never built.
    engine_->scenes().registerScene(HomeScene::kBuildIndex, HomeScene::kName, [](engine::Engine&) {});
    engine_->deployment() = file.deployment;
    GameArt::install(*engine_);
    engine::AdvertisementView::install(*engine_);
    player_ = std::make_unique<MatchPlayer>(*engine_, assets_, file, frames);
    player_->stateHash = [this] { return GameStateHash::of(*engine_, assets_); };
    player_->begin();
}

ReplayPlayback::~ReplayPlayback() {
    // The player refers to the engine, so it goes first; a subclass may have dropped it already,
    // which does no harm.
    player_.reset();
    engine_.reset();
    GameScenes::releaseStatics();
}
