#include "ReplaySession.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/AdvertisementView.h"
#include "game/tools/MatchObserver.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HomeScene.h"
#include "game/tools/GameStateHash.h"

#include <fmt/format.h>

ReplaySession::ReplaySession(const ReplayFile& file, const ReplayFrames& frames, const LaunchOptions& tools,
                             bool headless)
    : file_(file) {
    GameScenes::releaseStatics();
    engine_ = std::make_unique<engine::Engine>(MatchPlayer::configFor(file, headless));
    GameScenes::registerAll(*engine_, assets_);
    // Leaving the match ends the playback: the menu (which would store records) is never built.
    engine_->scenes().registerScene(HomeScene::kBuildIndex, HomeScene::kName, [](engine::Engine&) {});
    engine_->deployment() = file.deployment;
    GameArt::install(*engine_);
    engine::AdvertisementView::install(*engine_);
    player_ = std::make_unique<MatchPlayer>(*engine_, assets_, file, frames);
    player_->stateHash = [this] { return GameStateHash::of(*engine_, assets_); };
    player_->begin();
    tools_ = std::make_unique<MatchTools>(tools, assets_);
    tools_->attach(*engine_);
}

ReplaySession::~ReplaySession() {
    player_.reset();
    tools_.reset();
    engine_.reset();
    GameScenes::releaseStatics();
}

bool ReplaySession::writeReport() {
    const MatchObserver* observer = engine_->world().findObjectOfType<MatchObserver>();
    const bool observed = observer && observer->finalState();
    const nlohmann::json* state = observed ? &*observer->finalState() : (player_->report() ? &*player_->report() : nullptr);
    return tools_->writeReport(*engine_, state);
}

bool ReplaySession::matchesRecording(std::string& why) const {
    if (player_->firstDifference()) {
        why = fmt::format("the playback parted from the recording at frame {} of {}", *player_->firstDifference(),
                          player_->frameCount());
        return false;
    }
    const nlohmann::json recorded = nlohmann::json::parse(file_.report, nullptr, false);
    if (!player_->report() || recorded.is_discarded() ||
        MatchPlayer::gameplayOf(*player_->report()) != MatchPlayer::gameplayOf(recorded)) {
        why = "the playback's report differs from the recorded one";
        return false;
    }
    return true;
}
