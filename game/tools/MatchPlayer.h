#pragma once
// Plays a recorded match back in a fresh engine: gives it the state the match started from, builds the match
// scene, and then, frame by frame, the recorded wall-clock steps, the input as the game saw it, the pauses,
// the presses of controls at the point of the frame where they were made, and the advertising stand-in's
// decisions. The player's own devices and the UI's pointer and keys are cut off meanwhile; the engine keeps its
// preferences in memory, so nothing of the player's data is read or written.
//
// Use: an engine made with the file's seed and frame time (configFor) and no data folder, the game's scenes
// registered with the assets, then begin(), then step() until finished().
#include "engine/core/Engine.h"
#include "engine/core/FrameTap.h"
#include "engine/input/Input.h"
#include "game/tools/ReplayFile.h"
#include "game/tools/ReplayFrames.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

struct DataAssets;

class MatchPlayer : public engine::FrameTap, public engine::InputSource {
public:
    // The frames of the file, or nullopt when its frame stream is damaged.
    static std::optional<ReplayFrames> framesOf(const ReplayFile& file);
    static engine::EngineConfig configFor(const ReplayFile& file, bool headless = true);

    MatchPlayer(engine::Engine& engine, DataAssets& assets, const ReplayFile& file, ReplayFrames frames);
    ~MatchPlayer() override;
    MatchPlayer(const MatchPlayer&) = delete;
    MatchPlayer& operator=(const MatchPlayer&) = delete;

    // Sets the engine up and builds the match scene as it was at the recording's start.
    void begin();
    // Plays the next recorded frame.
    void step();
    bool finished() const { return next_ > frameCount(); }
    std::uint64_t frameCount() const { return frames_.frames.empty() ? 0 : frames_.frames.size() - 1; }
    // Frames played so far.
    std::uint64_t framesPlayed() const { return next_ - 1; }
    // The frames where a new life began (the viewer marks them on its bar).
    std::vector<std::uint64_t> lifeStarts() const;

    // Compared with the recording's hashes at every frame that has one (none: nothing is compared).
    std::function<std::uint64_t()> stateHash;
    // The first frame whose state differed from the recording's, and the first press that found no control.
    const std::optional<std::uint64_t>& firstDifference() const { return firstDifference_; }
    // The report at the last frame, taken as the recorder took it (MatchReport::collect).
    const std::optional<nlohmann::json>& report() const { return report_; }

    // A report with what is no part of play left out: the wall-clock seconds a run took, the scenes before the
    // match, the UTC times at which scores were made (a playback makes them again, at its own time), and the
    // stored leaderboard's best runs (they include the run's earlier matches, which a playback never reads).
    static nlohmann::json gameplayOf(nlohmann::json report);

    // --- the engine's calls ---
    void sample(engine::Input& input) override;
    void inputHandled() override;
    void updatesDone() override;
    void beforeRemovals() override;
    void frameEnded() override;

private:
    const ReplayFrame& current() const { return frames_.frames[static_cast<std::size_t>(next_)]; }
    void applyChanges(const ReplayFrame& frame);
    void press(ReplayPress::Phase phase);

    engine::Engine& engine_;
    DataAssets& assets_;
    const ReplayFile& file_;
    ReplayFrames frames_;
    std::unordered_map<int, bool> fills_;
    std::vector<std::int32_t> values_;  // by name id
    bool pointerDown_ = false;
    glm::vec2 pointer_{0.0f};
    std::uint64_t next_ = 1;
    bool inFrame_ = false;
    std::optional<std::uint64_t> firstDifference_;
    std::optional<nlohmann::json> report_;
};
