/*
 * Drives an engine through a recorded match by being both its frame tap and its input source.
 * begin() swaps the input over, restores the start state and builds the scene; each step() then
 * applies one frame's changes and runs the engine, whose calls back into this class supply the
 * input, make the presses, take the report and check the hash. Frames hold only changes, so the
 * values carried between them are right only if the frames are played in order, none left out.
 */
#include "game/tools/MatchPlayer.h"

#include "engine/core/Log.h"
#include "engine/services/LocalAdvertisingService.h"
#include "engine/ui/Selectable.h"
#include "game/scenes/DataAssets.h"
#include "game/tools/LifeEnder.h"
#include "game/tools/MatchRecorder.h"
#include "game/tools/MatchReport.h"
#include "game/tools/ObjectPath.h"
#include "game/tools/ReplayStart.h"

std::optional<ReplayFrames> MatchPlayer::framesOf(const ReplayFile& file) {
    auto frames = ReplayFrames::read(file.frames);
    // The first frame is the input before the match; the recording's count must match what is there.
    if (!frames || frames->frames.empty() || frames->frames.size() - 1 != file.frameCount) return std::nullopt;
    return frames;
}

engine::EngineConfig MatchPlayer::configFor(const ReplayFile& file, bool headless) {
    engine::EngineConfig config;
    config.fixedFrameTime = file.fixedFrameTime;
    config.seed = file.seed;
    config.headless = headless;
    // No data folder: the preferences stay in memory and no leaderboard or save file is opened.
    config.dataFolder.clear();
    return config;
}

// The file is held by reference and must outlive this object; the frames are moved in. Each name
// id gets a slot in values_, zero until a frame sets it.
MatchPlayer::MatchPlayer(engine::Engine& engine, DataAssets& assets, const ReplayFile& file, ReplayFrames frames)
    : engine_(engine), assets_(assets), file_(file), frames_(std::move(frames)) {
    for (const ReplayFill& f : frames_.fills) fills_[f.loadNumber] = f.filled;
    values_.assign(frames_.names.size(), 0);
}

MatchPlayer::~MatchPlayer() {
    // A tap that someone else has set meanwhile is left alone. The fill callback captures this
    // object, so it has to go too.
    if (engine_.frameTap() == this) engine_.setFrameTap(nullptr);
    engine_.input().removeSource(*this);
    if (auto* ads = dynamic_cast<engine::LocalAdvertisingService*>(&engine_.advertising()))
        ads->fillFromRecording = nullptr;
}

// The hooks and the restored state have to be in place before the scene is built, so that the
// scene already comes up on the recorded start.
void MatchPlayer::begin() {
    engine_.setFrameTap(this);
    engine::Input& input = engine_.input();
    input.removeSource(engine_.inputDevices());
    input.addSource(*this);
    engine_.ui().setPlayerInputEnabled(false);
    ReplayStart::restore(file_, engine_, assets_);
    if (auto* ads = dynamic_cast<engine::LocalAdvertisingService*>(&engine_.advertising())) {
        ads->fillFromRecording = [this](int loadNumber) -> std::optional<bool> {
            auto it = fills_.find(loadNumber);
            // A load the recording does not list gets no answer, which is not the same as a
            // recorded "not filled".
            if (it == fills_.end()) return std::nullopt;
            return it->second;
        };
    }
    // The input before the match's first frame: set now, it becomes "last frame" when the first one samples.
    applyChanges(frames_.frames.front());
    // Axes can wait: the first sample sets every one of them from values_.
    for (std::size_t id = 0; id < values_.size(); ++id) {
        if (!frames_.isAxis[id]) input.setButton(frames_.names[id], values_[id] != 0);
    }
    input.setPointer(pointerDown_, pointer_);
    engine_.scenes().loadScene(MatchRecorder::kMatchScene);
    // Applied at once, so the scene stands before the first step and the object made below belongs
    // to it and not to the scene being left.
    engine_.scenes().applyPendingChange();
    // What --end-life-at did to the match is no input, so it is done again.
    if (file_.endLifeAt) engine_.createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = *file_.endLifeAt;
}

// Works on its own copy and calls itself for every child, so the keys are removed at any depth,
// inside arrays as well.
nlohmann::json MatchPlayer::gameplayOf(nlohmann::json report) {
    if (report.is_object()) {
        report.erase("wall_seconds");
        report.erase("scenes_visited");
        report.erase("played_at_utc");
        // The player's stored leaderboard holds the run's earlier matches too, which a playback never reads.
        report.erase("leaderboard_top");
    }
    if (report.is_object() || report.is_array()) {
        for (auto& value : report) value = gameplayOf(std::move(value));
    }
    return report;
}

std::vector<std::uint64_t> MatchPlayer::lifeStarts() const {
    // The first life carries no mark in the frames searched here, so 0 is put in by hand: marks on
    // frames 300 and 900 give 0, 300, 900.
    std::vector<std::uint64_t> out{0};
    for (std::size_t i = 1; i < frames_.frames.size(); ++i) {
        if (frames_.frames[i].lifeStarts) out.push_back(i);
    }
    return out;
}

// What the frame does not mention keeps its last value. The pointer is stored in whole steps and
// is scaled back here, the reverse of MatchRecorder::writeInput.
void MatchPlayer::applyChanges(const ReplayFrame& frame) {
    for (const auto& [id, steps] : frame.axes) values_[id] = steps;
    for (const auto& [id, held] : frame.buttons) values_[id] = held ? 1 : 0;
    if (frame.pointerChanged) {
        pointerDown_ = frame.pointerDown;
        pointer_ = glm::vec2(static_cast<float>(frame.pointerX), static_cast<float>(frame.pointerY)) /
                   engine::Input::kPointerSteps;
    }
}

void MatchPlayer::step() {
    if (finished()) return;
    const ReplayFrame& frame = current();
    // Without a fixed frame time the recorded step has to be fed before the engine runs, since
    // this frame's time depends on it.
    if (!file_.fixedFrameTime) engine_.time().feedMeasuredStep(frame.stepMicros);
    if (frame.pauseRequested) engine_.pauseRequested();
    // Asked for before the last frame runs, so that it is a quitting frame in the playback as it
    // was in the recording.
    if (next_ == frameCount() && file_.ending == ReplayFile::Ending::Quit) engine_.quit();
    applyChanges(frame);
    inFrame_ = true;
    engine_.step();
    inFrame_ = false;
    // Moves on only after the engine's step, so every hook called during it reads the same frame
    // through current().
    ++next_;
}

void MatchPlayer::sample(engine::Input& input) {
    for (std::size_t id = 0; id < values_.size(); ++id) {
        const std::string& name = frames_.names[id];
        if (frames_.isAxis[id]) input.setAxis(name, static_cast<float>(values_[id]) / engine::Input::kAxisSteps);
        else input.setButton(name, values_[id] != 0);
    }
    input.setPointer(pointerDown_, pointer_);
}

// Repeats the presses recorded for this point of the frame, in their recorded order. A failed one
// is logged and counts as a difference, but the playback goes on.
void MatchPlayer::press(ReplayPress::Phase phase) {
    if (!inFrame_) return;
    for (const ReplayPress& p : current().presses) {
        if (p.phase != phase) continue;
        engine::GameObject* object = ObjectPath::find(engine_.world(), p.path);
        engine::Selectable* control = object ? object->getComponent<engine::Selectable>() : nullptr;
        if (!control || !engine_.ui().activate(*control)) {
            engine::log::error("replay frame {}: the control {} cannot be pressed", next_, p.path);
            if (!firstDifference_) firstDifference_ = next_;
        }
    }
}

void MatchPlayer::inputHandled() { press(ReplayPress::Phase::Input); }

void MatchPlayer::updatesDone() { press(ReplayPress::Phase::Update); }

void MatchPlayer::beforeRemovals() {
    if (inFrame_ && next_ == frameCount()) report_ = MatchReport::collect(engine_, assets_.statistics, assets_.coins);
}

void MatchPlayer::frameEnded() {
    if (!inFrame_ || !stateHash) return;
    const ReplayFrame& frame = current();
    // Only the first difference is kept and logged, and a failed press counts as one, so a later
    // mismatch adds no line.
    if (frame.hash && stateHash() != *frame.hash && !firstDifference_) {
        firstDifference_ = next_;
        engine::log::error("replay frame {}: the game's state differs from the recording's", next_);
    }
}
