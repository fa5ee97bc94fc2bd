/*
 * Adds the match tools to a playback, and at its end saves their report and judges the result. The
 * base class makes the engine and assets first, which the tools are then attached to.
 */
#include "ReplaySession.h"

#include "engine/core/Engine.h"
#include "game/tools/MatchObserver.h"

#include <fmt/format.h>

ReplaySession::ReplaySession(const ReplayFile& file, const ReplayFrames& frames, const LaunchOptions& tools,
                             bool headless)
    : ReplayPlayback(file, frames, headless) {
    tools_ = std::make_unique<MatchTools>(tools, assets());
    tools_->attach(engine());
}

ReplaySession::~ReplaySession() {
    // The player goes before the tools, and both while the base class's engine and assets still
    // exist, which the tools refer to.
    dropPlayer();
    tools_.reset();
}

bool ReplaySession::writeReport() {
    const MatchObserver* observer = engine().world().findObjectOfType<MatchObserver>();
    const bool observed = observer && observer->finalState();
    const nlohmann::json* state = observed ? &*observer->finalState()
                                           : (player().report() ? &*player().report() : nullptr);
    return tools_->writeReport(engine(), state);
}

bool ReplaySession::matchesRecording(std::string& why) const {
    if (player().firstDifference()) {
        why = fmt::format("the playback parted from the recording at frame {} of {}", *player().firstDifference(),
                          player().frameCount());
        return false;
    }
    // Parsed without exceptions: a recorded report that is not valid JSON comes back discarded and
    // counts as a difference, as does a playback without a report.
    const nlohmann::json recorded = nlohmann::json::parse(file().report, nullptr, false);
    if (!player().report() || recorded.is_discarded() ||
        MatchPlayer::gameplayOf(*player().report()) != MatchPlayer::gameplayOf(recorded)) {
        why = "the playback's report differs from the recorded one";
        return false;
    }
    return true;
}
